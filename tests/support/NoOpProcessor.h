#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace harrowvane::testing
{
// The audio processor every test fixture starts from: it processes nothing, has no editor and
// one program, and keeps no state unless a fixture overrides the two state calls.
class NoOpProcessor : public juce::AudioProcessor
{
public:
    NoOpProcessor() = default;
    explicit NoOpProcessor (const BusesProperties& ioLayouts) : juce::AudioProcessor (ioLayouts) {}

    const juce::String getName() const override { return "Fixture"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace harrowvane::testing
