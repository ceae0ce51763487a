#include "presets/PresetFileName.h"

#include "presets/UnicodeLetterOrDigit.h"

#include <cstdint>

namespace harrowvane::ui::presets
{
namespace
{
juce::String trimSpaces (const juce::String& text)
{
    // After sanitising, a space is the only whitespace left; trimming just spaces keeps the
    // result independent of the locale's idea of whitespace.
    return text.trimCharactersAtStart (" ").trimCharactersAtEnd (" ");
}

juce::String capToBytes (const juce::String& text, int maxBytes)
{
    if (static_cast<int> (text.getNumBytesAsUTF8()) <= maxBytes)
        return text;

    juce::String result;
    int bytes = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const auto size = static_cast<int> (juce::CharPointer_UTF8::getBytesRequiredFor (c));

        if (bytes + size > maxBytes)
            break;

        result += c;
        bytes += size;
    }

    return result;
}

// FNV-1a over the UTF-8 bytes, folded to 32 bits: fixed on every platform and run, unlike
// std::hash, so a name finds its file again after a restart.
juce::String shortHashOf (const juce::String& text)
{
    std::uint64_t hash = 14695981039346656037ull;

    for (auto p = text.toRawUTF8(); *p != 0; ++p)
    {
        hash ^= (std::uint8_t) *p;
        hash *= 1099511628211ull;
    }

    return juce::String::toHexString ((juce::int64) ((hash ^ (hash >> 32)) & 0xffffffffull)).paddedLeft ('0', cutStemHashDigits);
}
} // namespace

juce::String sanitisePresetFileName (const juce::String& name)
{
    juce::String kept;
    kept.preallocateBytes (name.getNumBytesAsUTF8());

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        kept += (isUnicodeLetterOrDigit (c) || c == ' ' || c == '-' || c == '_') ? c : juce::juce_wchar ('_');
    }

    kept = trimSpaces (kept);

    if (kept.isEmpty())
        return "preset";

    if (static_cast<int> (kept.getNumBytesAsUTF8()) <= maxPresetFileStemBytes)
        return kept;

    // Two long names that differ only after the cut would otherwise share one file, and saving
    // one would replace the other: the cut stem ends in a hash of the whole stem.
    const auto room = maxPresetFileStemBytes - 1 - cutStemHashDigits;
    return trimSpaces (capToBytes (kept, room)) + "_" + shortHashOf (kept);
}

juce::String limitPresetName (const juce::String& name)
{
    return name.length() <= maxPresetNameLength ? name : name.substring (0, maxPresetNameLength);
}

juce::File presetFileFor (const juce::File& folder, const juce::String& name)
{
    // A child of the empty File would land at the filesystem root.
    if (folder.getFullPathName().isEmpty())
        return {};

    return folder.getChildFile (sanitisePresetFileName (name) + presetFileExtension);
}
} // namespace harrowvane::ui::presets
