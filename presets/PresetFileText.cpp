/*
 * Serialises a parameter tree into the text of a preset file, with the preset's name, description
 * and creation time as attributes on the root element.
 */
#include "presets/PresetFileText.h"

namespace harrowvane::ui::presets
{
juce::String createPresetFileText (const juce::ValueTree& parameterTree,
                                   const juce::String& name,
                                   const juce::String& description,
                                   juce::Time created)
{
    auto parameters = parameterTree.createXml();

    if (parameters == nullptr)
        return {};

    juce::XmlElement root ("BrackenmoorPreset");
    root.setAttribute ("name", name);
    root.setAttribute ("description", description);
    // Passing true selects the ISO 8601 form with dashes and colons.
    root.setAttribute ("created", created.toISO8601 (true));
    // release hands the child to root, which deletes it when root goes out of scope at the end of
    // this function.
    root.addChildElement (parameters.release());

    return root.toString();
}
} // namespace harrowvane::ui::presets
