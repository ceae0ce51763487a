#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace harrowvane::ui::presets
{
/** The text of a preset file: a "BrackenmoorPreset" element with the attributes "name",
    "description" and "created" (ISO 8601 local time) around the parameter tree's XML, in the
    framework's default text format (declaration, CR LF, attributes wrapped after 60 bytes).
    Empty when the tree yields no XML. */
juce::String createPresetFileText (const juce::ValueTree& parameterTree,
                                   const juce::String& name,
                                   const juce::String& description,
                                   juce::Time created);
} // namespace harrowvane::ui::presets
