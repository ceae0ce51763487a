#include "editor/ControlArea.h"

#include "ui_kit/style/Theme.h"

namespace harrowvane::brackenmoor
{
BrackenmoorEditor::ControlArea::ControlArea (const juce::String& titleToUse, int accentRoleToUse,
                                             const juce::String& freqLabel, const juce::String& gainLabel,
                                             const juce::String& bandwidthLabel)
    : title (titleToUse),
      accentRole (accentRoleToUse),
      onOffButton (ui_velmar::style::accentColor (accentRoleToUse))
{
    const juce::String labels[] { freqLabel, gainLabel, bandwidthLabel };
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i].setLabel (labels[i]);
        knobs[i].setAccentRole (accentRole);
        knobs[i].setLayoutMode (1);
        addAndMakeVisible (knobs[i]);
    }
    addAndMakeVisible (onOffButton);
}

BrackenmoorEditor::ControlArea::~ControlArea() = default;

void BrackenmoorEditor::ControlArea::setAccentRole (int) {}

juce::Colour BrackenmoorEditor::ControlArea::getAccentColour() const
{
    return ui_velmar::style::accentColor (accentRole);
}

BrackenmoorEditor::KnobControl& BrackenmoorEditor::ControlArea::knob (int index)
{
    return knobs[(size_t) juce::jlimit (0, 2, index)];
}

void BrackenmoorEditor::ControlArea::paint (juce::Graphics&) {}

void BrackenmoorEditor::ControlArea::resized() {}
} // namespace harrowvane::brackenmoor
