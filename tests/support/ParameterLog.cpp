/*
 * Records parameter callbacks as text events and counts them by their leading word. The
 * constructors register the log on each parameter they keep, and the destructor removes it from
 * that same list. Each callback appends "set", "begin" or "end" followed by the parameter's id,
 * which is looked up by index.
 */
#include "support/ParameterLog.h"

namespace harrowvane::testing
{
ParameterLog::ParameterLog (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        parameters.push_back (parameter);
        parameter->addListener (this);
    }
}

ParameterLog::ParameterLog (juce::AudioProcessorParameter& parameter)
    : parameters { &parameter }
{
    parameter.addListener (this);
}

ParameterLog::~ParameterLog()
{
    for (auto* parameter : parameters)
        parameter->removeListener (this);
}

int ParameterLog::openGestures() const
{
    // Negative when more ends than begins have been seen.
    return count ("begin") - count ("end");
}

int ParameterLog::count (const juce::String& kind) const
{
    int n = 0;
    for (const auto& event : events)
        n += event.upToFirstOccurrenceOf (" ", false, false) == kind ? 1 : 0;
    return n;
}

juce::StringArray ParameterLog::kinds() const
{
    juce::StringArray result;
    for (const auto& event : events)
        result.add (event.upToFirstOccurrenceOf (" ", false, false));
    return result;
}

void ParameterLog::parameterValueChanged (int index, float)
{
    events.push_back ("set " + idOf (index));
}

void ParameterLog::parameterGestureChanged (int index, bool starting)
{
    events.push_back ((starting ? "begin " : "end ") + idOf (index));
}

juce::String ParameterLog::idOf (int index) const
{
    for (auto* parameter : parameters)
        if (parameter->getParameterIndex() == index)
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                return withId->paramID;
    // Falls back to the index as text when no kept parameter with that index has an id.
    return juce::String (index);
}
} // namespace harrowvane::testing
