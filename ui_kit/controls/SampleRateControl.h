#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// The footer's sample-rate readout in kHz.
class SampleRateControl : public juce::Component
{
public:
    SampleRateControl();
    ~SampleRateControl() override;

    // Rates that are not finite or not positive read 48 kHz; others stay within 1 kHz to 384 kHz.
    void setSampleRate (double value);
    double getSampleRate() const noexcept { return sampleRate; }

    juce::String getLabelText() const;
    juce::String getValueText() const;
    juce::String getDisplayText() const;
    juce::Rectangle<int> getPreferredBounds() const;

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    double sampleRate = 48000.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleRateControl)
};
} // namespace harrowvane::ui_velmar::controls
