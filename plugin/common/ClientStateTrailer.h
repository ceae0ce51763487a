#pragma once

#include <cstddef>
#include <optional>

namespace harrowvane::brackenmoor
{
// The framework's VST3 client appends a trailer to the processor's state block: a zero, a small
// value tree holding its host bypass, the tree's size (64 bits, little-endian) and the marker
// "JUCEPrivateData". Both clients meet such blocks in host state, which is outside input.
struct ClientStateTrailer
{
    static constexpr const char* marker = "JUCEPrivateData";

    // The size of the processor's own block: the whole size when there is no trailer, the size
    // before the trailer when there is one, nothing when the trailer's recorded size cannot fit
    // in the data.
    static std::optional<std::size_t> processorBlockSize (const void* data, std::size_t size);
};
} // namespace harrowvane::brackenmoor
