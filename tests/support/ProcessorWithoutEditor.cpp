#include "core/BrackenmoorProcessor.h"

// The suites that link the core without the editor (the core's and the presets') stand in for
// the plug-in's editor factory: their processors open no editor.
juce::AudioProcessorEditor* harrowvane::brackenmoor::BrackenmoorProcessor::createEditor()
{
    return nullptr;
}
