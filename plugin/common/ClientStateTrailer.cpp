#include "plugin/common/ClientStateTrailer.h"

#include <cstdint>
#include <cstring>

namespace harrowvane::brackenmoor
{
std::optional<std::size_t> ClientStateTrailer::processorBlockSize (const void* data, std::size_t size)
{
    const auto markerSize = std::strlen (marker);
    constexpr auto sizeField = sizeof (std::uint64_t);

    if (data == nullptr || size < markerSize + sizeField)
        return size;

    auto* bytes = static_cast<const unsigned char*> (data);

    if (std::memcmp (bytes + size - markerSize, marker, markerSize) != 0)
        return size;

    std::uint64_t treeSize = 0;

    for (std::size_t i = 0; i < sizeField; ++i)
        treeSize |= (std::uint64_t) bytes[size - markerSize - sizeField + i] << (8 * i);

    // Marker, size field, the tree and the zero in front of it must all lie inside the data.
    const auto fixedPart = (std::uint64_t) (markerSize + 2 * sizeField);

    if ((std::uint64_t) size < fixedPart || treeSize > (std::uint64_t) size - fixedPart)
        return std::nullopt;

    return size - (std::size_t) (treeSize + fixedPart);
}
} // namespace harrowvane::brackenmoor
