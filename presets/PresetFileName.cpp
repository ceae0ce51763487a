#include "presets/PresetFileName.h"

#include "presets/UnicodeLetterOrDigit.h"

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

    return trimSpaces (capToBytes (kept, maxPresetFileStemBytes));
}

juce::File presetFileFor (const juce::File& folder, const juce::String& name)
{
    // A child of the empty File would land at the filesystem root.
    if (folder.getFullPathName().isEmpty())
        return {};

    return folder.getChildFile (sanitisePresetFileName (name) + presetFileExtension);
}
} // namespace harrowvane::ui::presets
