#include "core/BrackenmoorProcessor.h"

namespace harrowvane::brackenmoor
{
// Defined here rather than beside the processor so that the core never includes the editor.
juce::AudioProcessorEditor* BrackenmoorProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
} // namespace harrowvane::brackenmoor
