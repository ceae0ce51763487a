#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
// Defined here rather than beside the processor so that the core never includes the editor.
juce::AudioProcessorEditor* BrackenmoorProcessor::createEditor()
{
    return new BrackenmoorEditor (*this);
}
} // namespace harrowvane::brackenmoor
