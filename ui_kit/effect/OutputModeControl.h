#pragma once

#include "ui_kit/controls/KnobControl.h"

namespace harrowvane::ui_velmar::controls
{
// A footer readout: a recessed box with "OUT:" over the output mode's name, and a small knob
// beside it that the owner may show or hide. It only displays what it is told.
class OutputModeControl : public juce::Component
{
public:
    OutputModeControl();
    ~OutputModeControl() override;

    // 0 Mono, 1 Stereo, 2 Multi; any other mode shows no mode text.
    void setMode (int newMode);
    int getMode() const noexcept { return mode; }

    void setKnobVisible (bool shouldBeVisible);
    KnobControl& getKnob() noexcept { return knob; }

    juce::String getModeText() const;
    static juce::String modeName (int mode);
    static juce::String getCaptionText();
    // The caption and the mode text on two lines.
    juce::String getDisplayText() const;
    static juce::Rectangle<int> getDefaultBounds();

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int mode = 1;
    KnobControl knob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputModeControl)
};
} // namespace harrowvane::ui_velmar::controls
