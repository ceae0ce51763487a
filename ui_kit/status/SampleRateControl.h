#pragma once

#include "ui_kit/status/StatusReadoutControl.h"

namespace harrowvane::ui_velmar::controls
{
// The footer's sample-rate readout in kHz.
class SampleRateControl : public StatusReadoutControl
{
public:
    SampleRateControl();

    // Rates that are not finite or not positive read 48 kHz; others stay within 1 kHz to 384 kHz.
    void setSampleRate (double value);
    double getSampleRate() const noexcept { return sampleRate; }

    juce::String getValueText() const override;

private:
    double sampleRate = 48000.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleRateControl)
};
} // namespace harrowvane::ui_velmar::controls
