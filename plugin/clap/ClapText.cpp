#include "plugin/clap/ClapText.h"

#include <cstring>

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
} // namespace harrowvane::brackenmoor::clap
