#include "core/BrackenmoorProcessor.h"

namespace harrowvane::brackenmoor
{
BrackenmoorProcessor::BrackenmoorProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}
} // namespace harrowvane::brackenmoor

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new harrowvane::brackenmoor::BrackenmoorProcessor();
}
