#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace harrowvane::testing
{
/** Every gesture edge and value change of the parameters it listens to, in the order they
    happen, as "begin <id>", "set <id>" and "end <id>" (a parameter without an id by its index). */
class ParameterLog : private juce::AudioProcessorParameter::Listener
{
public:
    /** Listens to every parameter of the processor. */
    explicit ParameterLog (juce::AudioProcessor& processor);
    /** Listens to one parameter. */
    explicit ParameterLog (juce::AudioProcessorParameter& parameter);
    ~ParameterLog() override;

    ParameterLog (const ParameterLog&) = delete;
    ParameterLog& operator= (const ParameterLog&) = delete;

    /** Gestures begun and not yet ended. */
    int openGestures() const;

    /** The number of events of one kind: "begin", "set" or "end". */
    int count (const juce::String& kind) const;

    /** The events without their ids, in order: "begin", "set", "end". */
    juce::StringArray kinds() const;

    std::vector<juce::String> events;

private:
    void parameterValueChanged (int index, float) override;
    void parameterGestureChanged (int index, bool starting) override;
    juce::String idOf (int index) const;

    std::vector<juce::AudioProcessorParameter*> parameters;
};
} // namespace harrowvane::testing
