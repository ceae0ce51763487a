#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::ui::presets
{
/** The extension of preset files, with its dot. */
inline constexpr const char* presetFileExtension = ".brackpreset";

/** Longest file-name stem in UTF-8 bytes. Leaves room under the usual 255-byte name limit for
    the extension and the hidden temporary file written beside the target. */
inline constexpr int maxPresetFileStemBytes = 150;

/** Hex digits of the hash that ends a cut stem. */
inline constexpr int cutStemHashDigits = 8;

/** Longest preset name written to a file, in characters (code points). A name is read back on
    every scan of the folder, so one huge name would slow every scan. */
inline constexpr int maxPresetNameLength = 256;

/** The file-name stem of a preset name: letters and digits (any script), space, "-" and "_" are
    kept, every other code point becomes "_"; the result is trimmed and "preset" when empty. A
    stem longer than maxPresetFileStemBytes is cut at a character boundary and ends in "_" and
    eight hex digits of a hash of the whole stem, so that long names differing after the cut keep
    files of their own; stems within the limit are unchanged. */
juce::String sanitisePresetFileName (const juce::String& name);

/** The name as a preset file stores it: at most maxPresetNameLength characters, the rest cut at
    a character boundary. */
juce::String limitPresetName (const juce::String& name);

/** The file in folder that a preset of this name is saved to; an empty File when folder is. */
juce::File presetFileFor (const juce::File& folder, const juce::String& name);
} // namespace harrowvane::ui::presets
