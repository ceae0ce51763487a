#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace harrowvane::testing
{
// One parameter of the fixture processor; build with the static makers.
struct FixtureParameter
{
    enum class Kind
    {
        boolean,
        floating,
        choice
    };

    static FixtureParameter boolean (const juce::String& id, bool defaultValue = false);
    static FixtureParameter floating (const juce::String& id, float minimum = 0.0f, float maximum = 1.0f,
                                      float defaultValue = 0.0f);
    static FixtureParameter choice (const juce::String& id, const juce::StringArray& choices, int defaultIndex = 0);

    Kind kind = Kind::floating;
    juce::String id;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;   // plain value: 0/1 for bool, the index for a choice
    juce::StringArray choices;
};

// A bare audio processor with a parameter tree that a test configures, for controls that
// bind to parameters by id. It processes nothing and has no editor.
class FixtureProcessor : public juce::AudioProcessor
{
public:
    explicit FixtureProcessor (const std::vector<FixtureParameter>& parameters);
    ~FixtureProcessor() override;

    juce::AudioProcessorValueTreeState& state() { return *apvts; }
    juce::UndoManager& undo() { return undoManager; }

    // Null when the id names no parameter.
    juce::RangedAudioParameter* parameter (const juce::String& id);

    float normalisedValue (const juce::String& id);
    // Sets the normalised value the way a host or an attachment does (listeners are told).
    void setNormalisedValue (const juce::String& id, float value);

    // Per-parameter counts of gesture begin/end seen by the processor's listeners.
    int gestureBeginCount (const juce::String& id) const;
    int gestureEndCount (const juce::String& id) const;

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

private:
    class GestureCounter;

    juce::UndoManager undoManager;
    std::unique_ptr<juce::AudioProcessorValueTreeState> apvts;
    std::unique_ptr<GestureCounter> gestures;
};
} // namespace harrowvane::testing
