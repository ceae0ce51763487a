#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::ui::presets
{
/** The extension of preset files, with its dot. */
inline constexpr const char* presetFileExtension = ".brackpreset";

/** Longest file-name stem in UTF-8 bytes. Leaves room under the usual 255-byte name limit for
    the extension and the hidden temporary file written beside the target. */
inline constexpr int maxPresetFileStemBytes = 150;

/** The file-name stem of a preset name: letters and digits (any script), space, "-" and "_" are
    kept, every other code point becomes "_"; the result is trimmed, "preset" when empty, and cut
    at a character boundary to maxPresetFileStemBytes. */
juce::String sanitisePresetFileName (const juce::String& name);

/** The file in folder that a preset of this name is saved to; an empty File when folder is. */
juce::File presetFileFor (const juce::File& folder, const juce::String& name);
} // namespace harrowvane::ui::presets
