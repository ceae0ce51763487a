/*
 * Wires a knob's four callbacks to a ParameterAttachment, so that drags become the parameter's
 * gesture. Parameter changes come back through the attachment's callback as a denormalised value,
 * which is converted to 0..1 for the knob.
 */
#include "ui_kit/controls/ParameterKnob.h"

namespace harrowvane::ui_velmar::controls
{
ParameterKnob::ParameterKnob (KnobControl& knobToBind, juce::RangedAudioParameter& parameterToBind, ValueText valueText)
    : knob (knobToBind),
      parameter (parameterToBind),
      text (valueText != nullptr ? std::move (valueText)
                                 : ValueText ([&parameterToBind] (float normalised) { return parameterToBind.getText (normalised, 0); })),
      attachment (
          parameterToBind, [this] (float value) { show (parameter.convertTo0to1 (value)); }, nullptr)
{
    knob.onDragStart = [this] { attachment.beginGesture(); };
    knob.onValueChange = [this] (float normalised) {
        knob.setValueText (text (normalised));
        attachment.setValueAsPartOfGesture (parameter.convertFrom0to1 (normalised));
    };
    knob.onDragEnd = [this] { attachment.endGesture(); };
    knob.onDoubleClick = [this] { resetToDefault(); };

    // This runs last, after the callbacks are set, so the knob shows the current value and text at
    // once.
    attachment.sendInitialUpdate();
}

ParameterKnob::~ParameterKnob()
{
    // Clearing the callbacks means a knob that outlives this binding never calls into it.
    knob.onDragStart = nullptr;
    knob.onValueChange = nullptr;
    knob.onDragEnd = nullptr;
    knob.onDoubleClick = nullptr;
}

void ParameterKnob::resetToDefault()
{
    const auto defaultValue = parameter.getDefaultValue();
    // The knob shows the default before the gesture, even when the parameter already holds it and
    // no gesture follows.
    show (defaultValue);
    attachment.setValueAsCompleteGesture (parameter.convertFrom0to1 (defaultValue));
}

void ParameterKnob::refreshValueText()
{
    knob.setValueText (text (parameter.getValue()));
}

void ParameterKnob::show (float normalised)
{
    knob.setValue (normalised);
    knob.setValueText (text (normalised));
}
} // namespace harrowvane::ui_velmar::controls
