/*
 * Builds a stereo-in, stereo-out processor whose parameters come from a list of FixtureParameter
 * descriptions, and counts gesture begins and ends per parameter id. The static makers fill in a
 * description. makeLayout turns each description into a bool, float or choice parameter. The
 * constructor hands that layout to a value tree state tied to the processor's undo manager. A
 * private listener, registered in the constructor and removed in the destructor, tallies gesture
 * edges in two maps keyed by parameter id, and the count getters read those maps.
 */
#include "support/FixtureProcessor.h"

#include <map>

namespace harrowvane::testing
{
FixtureParameter FixtureParameter::boolean (const juce::String& id, bool defaultValue)
{
    FixtureParameter p;
    p.kind = Kind::boolean;
    p.id = id;
    // Stored as 1 or 0 so that makeLayout can read it back against its 0.5 threshold.
    p.defaultValue = defaultValue ? 1.0f : 0.0f;
    return p;
}

FixtureParameter FixtureParameter::floating (const juce::String& id, float minimum, float maximum, float defaultValue)
{
    FixtureParameter p;
    p.kind = Kind::floating;
    p.id = id;
    p.minimum = minimum;
    p.maximum = maximum;
    p.defaultValue = defaultValue;
    return p;
}

FixtureParameter FixtureParameter::choice (const juce::String& id, const juce::StringArray& choices, int defaultIndex)
{
    FixtureParameter p;
    p.kind = Kind::choice;
    p.id = id;
    p.choices = choices;
    // Kept as a plain float index, which makeLayout rounds back, so 2 becomes index 2.
    p.defaultValue = (float) defaultIndex;
    return p;
}

class FixtureProcessor::GestureCounter : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor* p, int index) override
    {
        // A parameter without an id counts under the empty string, and operator[] creates a
        // missing entry at zero before incrementing it.
        ++begins[idOf (p, index)];
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor* p, int index) override
    {
        ++ends[idOf (p, index)];
    }

    static int countFor (const std::map<juce::String, int>& counts, const juce::String& id)
    {
        const auto it = counts.find (id);
        // An id that was never seen reports 0 without being inserted into the map.
        return it == counts.end() ? 0 : it->second;
    }

    std::map<juce::String, int> begins, ends;

private:
    static juce::String idOf (juce::AudioProcessor* p, int index)
    {
        // Looks the parameter up by the index the callback reports, and only parameters that carry
        // an id yield one.
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p->getParameters()[index]))
            return withId->getParameterID();
        return {};
    }
};

namespace
{
juce::AudioProcessorValueTreeState::ParameterLayout makeLayout (const std::vector<FixtureParameter>& parameters)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& p : parameters)
    {
        // Every parameter gets version 1 and also uses its id as its display name.
        const juce::ParameterID pid { p.id, 1 };
        switch (p.kind)
        {
            case FixtureParameter::Kind::boolean:
                // A default at or above 0.5 starts switched on.
                layout.add (std::make_unique<juce::AudioParameterBool> (pid, p.id, p.defaultValue >= 0.5f));
                break;
            case FixtureParameter::Kind::floating:
                // The range has no step or skew, so the value is continuous between minimum and
                // maximum.
                layout.add (std::make_unique<juce::AudioParameterFloat> (
                    pid, p.id, juce::NormalisableRange<float> (p.minimum, p.maximum), p.defaultValue));
                break;
            case FixtureParameter::Kind::choice:
                layout.add (std::make_unique<juce::AudioParameterChoice> (pid, p.id, p.choices,
                                                                          juce::roundToInt (p.defaultValue)));
                break;
        }
    }
    return layout;
}
} // namespace

FixtureProcessor::FixtureProcessor (const std::vector<FixtureParameter>& parameters)
    : NoOpProcessor (BusesProperties()
                         .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                         .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      gestures (std::make_unique<GestureCounter>())
{
    // Built in the body, after every member including the undo manager is initialised; the tree
    // adds the layout's parameters to this processor, which is where parameter() later finds them.
    apvts = std::make_unique<juce::AudioProcessorValueTreeState> (*this, &undoManager, "FixtureParams",
                                                                  makeLayout (parameters));
    // The counter hears gesture edges for every parameter of the processor and is removed in the
    // destructor while it is still alive.
    addListener (gestures.get());
}

FixtureProcessor::~FixtureProcessor()
{
    removeListener (gestures.get());
}

juce::RangedAudioParameter* FixtureProcessor::parameter (const juce::String& id)
{
    return apvts->getParameter (id);
}

float FixtureProcessor::normalisedValue (const juce::String& id)
{
    // An unknown id reads as 0 instead of failing.
    if (auto* p = parameter (id))
        return p->getValue();
    return 0.0f;
}

void FixtureProcessor::setNormalisedValue (const juce::String& id, float value)
{
    // An unknown id is silently ignored, and the value is expected in the normalised 0 to 1 range.
    if (auto* p = parameter (id))
        p->setValueNotifyingHost (value);
}

int FixtureProcessor::gestureBeginCount (const juce::String& id) const
{
    // Reads the counter's map, so an id with no gestures gives 0.
    return GestureCounter::countFor (gestures->begins, id);
}

int FixtureProcessor::gestureEndCount (const juce::String& id) const
{
    return GestureCounter::countFor (gestures->ends, id);
}
} // namespace harrowvane::testing
