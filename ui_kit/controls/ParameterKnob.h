#pragma once

#include "ui_kit/controls/KnobControl.h"
#include "ui_kit/controls/ParameterBinding.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace harrowvane::ui_velmar::controls
{
/** A knob bound to a parameter, both ways. The knob shows the parameter's normalised value and a
    text for it, whoever moved it; the knob's drag is the parameter's gesture; a double click puts
    the parameter back to its default as one gesture. It takes the knob's four callbacks and gives
    them back empty when it goes, so the knob may outlive it; one binding per knob at a time.
    Message thread only. */
class ParameterKnob
{
public:
    /** The text the knob shows for a normalised value. */
    using ValueText = std::function<juce::String (float normalised)>;

    /** Binds the knob and shows the parameter's current value at once. Without a text function
        the knob shows the parameter's own text. */
    ParameterKnob (KnobControl& knob, juce::RangedAudioParameter& parameter, ValueText valueText = {});
    ~ParameterKnob();

    /** What a double click does: the default's value and text on the knob, then the default on
        the parameter in one complete gesture (none when it is there already). */
    void resetToDefault();

    /** Shows the text again for the parameter's current value, for a text that depends on more
        than that value. */
    void refreshValueText();

    KnobControl& getKnob() const noexcept { return knob; }
    juce::RangedAudioParameter& getParameter() const noexcept { return parameter; }

private:
    void show (float normalised);

    KnobControl& knob;
    juce::RangedAudioParameter& parameter;
    ValueText text;
    ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterKnob)
};
} // namespace harrowvane::ui_velmar::controls
