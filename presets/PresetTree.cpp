/*
 * Decodes a preset's base64 state text through the bounded XML reader into a ValueTree whose type
 * is checked, and applyPresetTree applies that tree through the gate; any failed step yields an
 * invalid tree.
 */
#include "presets/PresetTree.h"

#include "core/ParameterTreeApply.h"
#include "presets/PresetXmlReader.h"

namespace harrowvane::ui::presets
{
juce::ValueTree decodePresetTree (const Preset& preset)
{
    if (preset.stateText.empty())
        return {};

    juce::MemoryBlock bytes;

    if (! bytes.fromBase64Encoding (juce::String::fromUTF8 (preset.stateText.c_str())))
        return {};

    // parsePresetXml gives null for oversize or structurally refused text before the parser runs.
    const auto xml = parsePresetXml (presetTextFromBytes (bytes));

    if (xml == nullptr)
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid() || ! tree.getType().toString().equalsIgnoreCase ("BrackenmoorParams"))
        return {};

    return tree;
}

bool applyPresetTree (juce::AudioProcessorValueTreeState& state,
                      const juce::ValueTree& defaultState,
                      const Preset& preset,
                      brackenmoor::ParameterApplyGate& gate)
{
    const auto tree = decodePresetTree (preset);

    // Returning here leaves every parameter untouched.
    if (! tree.isValid())
        return false;

    return brackenmoor::applyParameterTree (state, defaultState, tree, gate);
}
} // namespace harrowvane::ui::presets
