/*
 * Moves text between the framework's strings and the host's C buffers: copyUtf8 truncates outgoing
 * text and always terminates it, and stringFromHost accepts incoming text only when it is
 * well-formed UTF-8.
 */
#include "plugin/clap/ClapText.h"

#include "core/BoundedTreeReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace harrowvane::brackenmoor::clap
{
void copyUtf8 (const juce::String& text, char* buffer, std::uint32_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return;

    const auto* utf8 = text.toRawUTF8();
    auto length = std::strlen (utf8);

    if (length >= capacity)
    {
        // With capacity 4, three bytes fit before the terminator; a continuation byte at index 3
        // moves the cut back to before its character's lead byte.
        length = capacity - 1;

        // Never cut a multi-byte character in half.
        while (length > 0 && (static_cast<unsigned char> (utf8[length]) & 0xc0) == 0x80)
            --length;
    }

    std::memcpy (buffer, utf8, length);
    buffer[length] = 0;
}

std::optional<juce::String> stringFromHost (const char* text, std::size_t maxBytes)
{
    if (text == nullptr)
        return std::nullopt;

    const auto length = strnlen (text, maxBytes);

    if (! isWellFormedUtf8 (text, length))
        return std::nullopt;

    return juce::String::fromUTF8 (text, (int) std::min<std::size_t> (length, (std::size_t) std::numeric_limits<int>::max()));
}
} // namespace harrowvane::brackenmoor::clap
