#include "editor/BrackenmoorEditor.h"

#include "core/GainLaw.h"

#include <cmath>
#include <functional>

namespace harrowvane::brackenmoor
{
namespace
{
using KnobControl = BrackenmoorEditor::KnobControl;

// The text a knob shows for a normalised value.
using ValueText = std::function<juce::String (float normalised)>;

/** Binds a knob to a parameter: the attachment moves the knob (and its text) whenever the value
    changes, the knob's drag becomes the parameter's gesture. The current value arrives at once.
    An id that names no parameter leaves the knob unbound. */
void bindKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
               std::unique_ptr<ui_velmar::controls::ParameterAttachment>& attachment, const juce::String& parameterId,
               std::function<void (float normalised)> showValue)
{
    auto* parameter = state.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    // The attachment speaks in the parameter's own range; the knob in 0..1.
    attachment = std::make_unique<ui_velmar::controls::ParameterAttachment> (
        *parameter,
        [parameter, show = std::move (showValue)] (float value) { show (parameter->convertTo0to1 (value)); },
        nullptr);

    auto* bound = attachment.get();
    knob.onDragStart = [bound] { bound->beginGesture(); };
    knob.onValueChange = [bound, parameter] (float normalised) {
        bound->setValueAsPartOfGesture (parameter->convertFrom0to1 (normalised));
    };
    knob.onDragEnd = [bound] { bound->endGesture(); };

    attachment->sendInitialUpdate();
}

void bindKnobWithText (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                       std::unique_ptr<ui_velmar::controls::ParameterAttachment>& attachment, const juce::String& parameterId,
                       ValueText text)
{
    bindKnob (state, knob, attachment, parameterId, [&knob, text = std::move (text)] (float normalised) {
        knob.setValue (normalised);
        knob.setValueText (text (normalised));
    });
}

juce::String shelfGainText (float normalised)
{
    // Rounded first, so that a hair below 0 dB reads 0.0 dB rather than -0.0 dB.
    const auto db = std::round (normalizedToGainDb (normalised) * 10.0f) / 10.0f;
    return juce::String (db == 0.0f ? 0.0f : db, 1) + " dB";
}
} // namespace

void BrackenmoorEditor::attachKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                                    std::unique_ptr<ui_velmar::controls::ParameterAttachment>& attachment, const juce::String& parameterId)
{
    auto* parameter = state.getParameter (parameterId);
    bindKnobWithText (state, knob, attachment, parameterId,
                      [parameter] (float normalised) { return parameter->getText (normalised, 0); });
}

void BrackenmoorEditor::attachShelfGainKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                                             std::unique_ptr<ui_velmar::controls::ParameterAttachment>& attachment, const juce::String& parameterId)
{
    bindKnobWithText (state, knob, attachment, parameterId, shelfGainText);
}

void BrackenmoorEditor::attachBandwidthKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                                             std::unique_ptr<ui_velmar::controls::ParameterAttachment>& attachment, const juce::String& parameterId,
                                             int section)
{
    bindKnob (state, knob, attachment, parameterId, [this, &knob, section] (float normalised) {
        knob.setValue (normalised);
        updateBandwidthText (section);
    });
}

void BrackenmoorEditor::attachCharacterKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                                             std::unique_ptr<ui_velmar::controls::ParameterAttachment>& attachment, const juce::String& parameterId)
{
    attachKnob (state, knob, attachment, parameterId);
}
} // namespace harrowvane::brackenmoor
