#pragma once

#include "support/NoOpProcessor.h"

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
    float defaultValue = 0.0f; // plain value: 0/1 for bool, the index for a choice
    juce::StringArray choices;
};

// A bare audio processor with a parameter tree that a test configures, for controls that
// bind to parameters by id. It processes nothing and has no editor.
class FixtureProcessor : public NoOpProcessor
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

private:
    class GestureCounter;

    juce::UndoManager undoManager;
    std::unique_ptr<juce::AudioProcessorValueTreeState> apvts;
    std::unique_ptr<GestureCounter> gestures;
};
} // namespace harrowvane::testing
