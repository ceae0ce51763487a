#include "platform/InstalledMemory.h"

#include <unistd.h>

namespace harrowvane::platform
{
std::uint64_t installedMemoryBytes() noexcept
{
    const auto pages = ::sysconf (_SC_PHYS_PAGES);
    const auto pageSize = ::sysconf (_SC_PAGE_SIZE);

    if (pages <= 0 || pageSize <= 0)
        return 0;

    return static_cast<std::uint64_t> (pages) * static_cast<std::uint64_t> (pageSize);
}
} // namespace harrowvane::platform
