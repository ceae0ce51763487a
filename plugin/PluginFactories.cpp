#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"

// The two functions that put the layers together into the plug-in. The core declares both and
// never includes the editor; defining them here keeps the editor out of whatever links the core
// alone.

namespace harrowvane::brackenmoor
{
juce::AudioProcessorEditor* BrackenmoorProcessor::createEditor()
{
    return new BrackenmoorEditor (*this);
}
} // namespace harrowvane::brackenmoor

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new harrowvane::brackenmoor::BrackenmoorProcessor();
}
