#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
void BrackenmoorEditor::attachKnob (juce::AudioProcessorValueTreeState&, KnobControl&,
                                    std::unique_ptr<juce::ParameterAttachment>&, const juce::String&)
{
}

void BrackenmoorEditor::attachShelfGainKnob (juce::AudioProcessorValueTreeState&, KnobControl&,
                                             std::unique_ptr<juce::ParameterAttachment>&, const juce::String&)
{
}

void BrackenmoorEditor::attachBandwidthKnob (juce::AudioProcessorValueTreeState&, KnobControl&,
                                             std::unique_ptr<juce::ParameterAttachment>&, const juce::String&, int)
{
}

void BrackenmoorEditor::attachCharacterKnob (juce::AudioProcessorValueTreeState&, KnobControl&,
                                             std::unique_ptr<juce::ParameterAttachment>&, const juce::String&)
{
}
} // namespace harrowvane::brackenmoor
