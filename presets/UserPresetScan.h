#pragma once

#include "presets/Preset.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace harrowvane::ui::presets
{
/** Appends one user preset per valid ".brackpreset" file directly in folder (hidden files
    included, sub-folders not), sorted by file name ignoring letter case, and appends each
    preset's file to files at the same time, so files[i] stays the file of presets[i]. Files
    that are too large, nest too deep, do not parse or have another root element are skipped.
    Nothing is added when folder is empty or missing. */
void scanUserPresets (const juce::File& folder, std::vector<Preset>& presets, std::vector<juce::File>& files);

/** The user preset a file holds, when the file is one; used by the scan. */
bool readUserPreset (const juce::File& file, Preset& preset);
} // namespace harrowvane::ui::presets
