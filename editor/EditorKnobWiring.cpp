#include "editor/BrackenmoorEditor.h"

#include "core/GainLaw.h"
#include "editor/ChannelLinkTables.h"

#include <cmath>

namespace harrowvane::brackenmoor
{
namespace
{
using KnobControl = BrackenmoorEditor::KnobControl;
using ParameterKnob = BrackenmoorEditor::ParameterKnob;

/** Binds the knob in the slot, replacing an earlier binding; an index the state has no parameter
    for leaves the knob as it is. */
void bindKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob, std::unique_ptr<ParameterKnob>& binding,
               ParameterIndex index, ParameterKnob::ValueText text = {})
{
    if (auto* parameter = state.getParameter (parameterId (index)))
    {
        binding.reset(); // the earlier binding lets go of the knob's callbacks first
        binding = std::make_unique<ParameterKnob> (knob, *parameter, std::move (text));
    }
}

juce::String shelfGainText (float normalised)
{
    // Rounded first, so that a hair below 0 dB reads 0.0 dB rather than -0.0 dB.
    const auto db = std::round (normalizedToGainDb (normalised) * 10.0f) / 10.0f;
    return juce::String (db == 0.0f ? 0.0f : db, 1) + " dB";
}
} // namespace

void BrackenmoorEditor::attachKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                                    std::unique_ptr<ParameterKnob>& binding, ParameterIndex parameter)
{
    bindKnob (state, knob, binding, parameter);
}

void BrackenmoorEditor::attachShelfGainKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                                             std::unique_ptr<ParameterKnob>& binding, ParameterIndex parameter)
{
    bindKnob (state, knob, binding, parameter, shelfGainText);
}

void BrackenmoorEditor::attachBandwidthKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                                             std::unique_ptr<ParameterKnob>& binding, ParameterIndex parameter, int section)
{
    // While the band's BROAD switch is on the readout is the effective Q, so the text depends on
    // that switch as well: updateBandwidthText shows it again when the switch moves.
    auto* broad = section >= 0 && section < (int) channellink::broadSwitches.size()
        ? state.getRawParameterValue (parameterId (channellink::broadSwitches[(size_t) section]))
        : nullptr;
    auto* bandwidth = state.getParameter (parameterId (parameter));
    bindKnob (state, knob, binding, parameter, [broad, bandwidth] (float normalised) {
        return broad != nullptr && broad->load() >= 0.5f ? channellink::broadBandwidthText (normalised)
                                                         : bandwidth->getText (normalised, 0);
    });
}

void BrackenmoorEditor::attachCharacterKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                                             std::unique_ptr<ParameterKnob>& binding, ParameterIndex parameter)
{
    attachKnob (state, knob, binding, parameter);
}
} // namespace harrowvane::brackenmoor
