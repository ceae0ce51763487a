#pragma once

#include <cstdint>

namespace harrowvane::platform
{
/** The machine's installed physical memory in bytes, or 0 when it cannot be read. */
std::uint64_t installedMemoryBytes() noexcept;
} // namespace harrowvane::platform
