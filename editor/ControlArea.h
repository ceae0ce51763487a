#pragma once

#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
/** One band section: a title, FREQ, GAIN and BW knobs and an on/off button. */
class BrackenmoorEditor::ControlArea : public juce::Component
{
public:
    ControlArea (const juce::String& titleToUse, int accentRoleToUse, const juce::String& freqLabel,
                 const juce::String& gainLabel, const juce::String& bandwidthLabel);
    ~ControlArea() override;

    void setAccentRole (int role);
    juce::Colour getAccentColour() const;
    // 0 FREQ, 1 GAIN, 2 BW.
    KnobControl& knob (int index);
    OnOffButton& enableButton() noexcept { return onOffButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::String title;
    int accentRole;
    std::array<KnobControl, 3> knobs;
    OnOffButton onOffButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlArea)
};
} // namespace harrowvane::brackenmoor
