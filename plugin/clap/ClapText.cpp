#include "plugin/clap/ClapText.h"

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
        length = capacity - 1;

        // Never cut a multi-byte character in half.
        while (length > 0 && (static_cast<unsigned char> (utf8[length]) & 0xc0) == 0x80)
            --length;
    }

    std::memcpy (buffer, utf8, length);
    buffer[length] = 0;
}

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
