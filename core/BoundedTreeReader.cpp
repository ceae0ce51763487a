#include "core/BoundedTreeReader.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace harrowvane::brackenmoor
{
namespace
{
// Value markers of the framework's streamed var format.
enum : std::uint8_t
{
    markerInt = 1,
    markerBoolTrue = 2,
    markerBoolFalse = 3,
    markerDouble = 4,
    markerString = 5,
    markerInt64 = 6,
    markerArray = 7,
    markerBinary = 8
};

/** Walks the bytes the way the framework's reader would, without building anything. */
class StreamCheck
{
public:
    StreamCheck (const std::uint8_t* bytes, std::size_t size) noexcept : data (bytes), end (size) {}

    bool checkTree (int depth) noexcept
    {
        if (depth > BoundedTreeLimits::maxDepth || ++nodes > BoundedTreeLimits::maxNodes)
            return false;

        if (! skipName())
            return false;

        int numProperties = 0;
        if (! readCount (numProperties) || numProperties > BoundedTreeLimits::maxPropertiesPerNode)
            return false;

        properties += numProperties;
        if (properties > BoundedTreeLimits::maxProperties || ! countValues (numProperties))
            return false;

        for (int i = 0; i < numProperties; ++i)
        {
            if (! skipName() || ! checkValue (depth))
                return false;
        }

        int numChildren = 0;
        if (! readCount (numChildren))
            return false;

        for (int i = 0; i < numChildren; ++i)
            if (! checkTree (depth + 1))
                return false;

        return true;
    }

private:
    std::size_t remaining() const noexcept { return end - pos; }

    bool skip (std::size_t numBytes) noexcept
    {
        if (numBytes > remaining())
            return false;

        pos += numBytes;
        return true;
    }

    bool readByte (std::uint8_t& byte) noexcept
    {
        if (remaining() < 1)
            return false;

        byte = data[pos++];
        return true;
    }

    /** A null-terminated string; the terminator must be there. */
    bool skipString (std::size_t& length) noexcept
    {
        const auto* start = data + pos;
        const auto* terminator = static_cast<const std::uint8_t*> (std::memchr (start, 0, remaining()));
        if (terminator == nullptr)
            return false;

        length = static_cast<std::size_t> (terminator - start);
        pos += length + 1;
        return true;
    }

    /** A tree type or property name: not empty, and text that reads back as written. */
    bool skipName() noexcept
    {
        const auto* start = data + pos;
        std::size_t length = 0;
        return skipString (length) && length > 0
            && isWellFormedUtf8 (reinterpret_cast<const char*> (start), length);
    }

    /** The framework's compressed int: a size byte (sign in the top bit, 0..4 bytes) and the
        little-endian magnitude. Only magnitudes an int holds are accepted. */
    bool readCompressedInt (int& value) noexcept
    {
        std::uint8_t sizeByte = 0;
        if (! readByte (sizeByte))
            return false;

        const auto numBytes = static_cast<std::size_t> (sizeByte & 0x7f);
        if (numBytes > 4 || numBytes > remaining())
            return false;

        std::uint32_t magnitude = 0;
        for (std::size_t i = 0; i < numBytes; ++i)
            magnitude |= static_cast<std::uint32_t> (data[pos + i]) << (8 * i);
        pos += numBytes;

        if (magnitude > static_cast<std::uint32_t> (std::numeric_limits<int>::max()))
            return false;

        value = (sizeByte & 0x80) != 0 ? -static_cast<int> (magnitude) : static_cast<int> (magnitude);
        return true;
    }

    /** A count of items that each take at least one byte: never negative, never more than the
        bytes left, so that nothing is reserved or looped over beyond what the data can hold. */
    bool readCount (int& count) noexcept
    {
        return readCompressedInt (count) && count >= 0 && static_cast<std::size_t> (count) <= remaining();
    }

    /** Property values and array elements in the whole stream. */
    bool countValues (int count) noexcept
    {
        values += count;
        return values <= BoundedTreeLimits::maxValues;
    }

    bool checkValue (int depth) noexcept
    {
        int numBytes = 0;
        if (! readCompressedInt (numBytes) || numBytes < 0)
            return false;

        if (numBytes == 0)
            return true;

        std::uint8_t marker = 0;
        if (! readByte (marker))
            return false;

        const auto payload = static_cast<std::size_t> (numBytes - 1);

        switch (marker)
        {
            case markerInt: return skip (4);
            case markerInt64: return skip (8);
            case markerDouble: return skip (8);
            case markerBoolTrue: return true;
            case markerBoolFalse: return true;

            case markerString:
                // Written with its terminator; without one, text decoding could run past it.
                return payload > 0 && payload <= remaining() && data[pos + payload - 1] == 0 && skip (payload);

            case markerBinary:
                return skip (payload);

            case markerArray:
            {
                if (depth + 1 > BoundedTreeLimits::maxDepth)
                    return false;

                // Each element may take a single byte of data but costs the reader a whole value.
                int numElements = 0;
                if (! readCount (numElements) || numElements > BoundedTreeLimits::maxArrayElements || ! countValues (numElements))
                    return false;

                for (int i = 0; i < numElements; ++i)
                    if (! checkValue (depth + 1))
                        return false;

                return true;
            }

            default:
                return skip (payload);
        }
    }

    const std::uint8_t* data;
    std::size_t end;
    std::size_t pos = 0;
    int nodes = 0;
    int properties = 0;
    int values = 0;
};
} // namespace

bool isWellFormedUtf8 (const char* bytes, std::size_t length) noexcept
{
    const auto* b = reinterpret_cast<const unsigned char*> (bytes);
    std::size_t i = 0;

    while (i < length)
    {
        const auto lead = b[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The allowed range of the second byte narrows for some leads, which rules out
        // overlong forms, surrogates and values past U+10FFFF.
        std::size_t extra = 0;
        unsigned char low = 0x80, high = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead == 0xe0)
            extra = 2, low = 0xa0;
        else if (lead == 0xed)
            extra = 2, high = 0x9f;
        else if (lead >= 0xe1 && lead <= 0xef)
            extra = 2;
        else if (lead == 0xf0)
            extra = 3, low = 0x90;
        else if (lead >= 0xf1 && lead <= 0xf3)
            extra = 3;
        else if (lead == 0xf4)
            extra = 3, high = 0x8f;
        else
            return false;

        if (length - i <= extra)
            return false;

        if (b[i + 1] < low || b[i + 1] > high)
            return false;

        for (std::size_t k = 2; k <= extra; ++k)
            if ((b[i + k] & 0xc0) != 0x80)
                return false;

        i += extra + 1;
    }

    return true;
}

bool isBoundedTreeStream (const void* data, std::size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return false;

    StreamCheck check (static_cast<const std::uint8_t*> (data), numBytes);
    return check.checkTree (0);
}

juce::ValueTree readBoundedValueTree (const void* data, std::size_t numBytes)
{
    if (! isBoundedTreeStream (data, numBytes))
        return {};

    try
    {
        juce::MemoryInputStream input (data, numBytes, false);
        return juce::ValueTree::readFromStream (input);
    }
    catch (...)
    {
        return {};
    }
}
} // namespace harrowvane::brackenmoor
