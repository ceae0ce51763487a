/*
 * Keeps a sample rate in hertz, clamped on entry, and shows it as kilohertz with one decimal in
 * the shared readout frame. A repaint follows only a changed value.
 */
#include "ui_kit/status/SampleRateControl.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
SampleRateControl::SampleRateControl() : StatusReadoutControl (style::sampleRateTokens(), "SR") {}

void SampleRateControl::setSampleRate (double value)
{
    auto clamped = value;
    if (! std::isfinite (value) || value <= 0.0)
        clamped = 48000.0;
    else if (value < 1000.0)
        clamped = 1000.0;
    else
        clamped = juce::jmin (value, 384000.0);

    if (clamped != sampleRate)
    {
        sampleRate = clamped;
        repaint();
    }
}

// One decimal place: 44100 shows as "44.1 kHz" and the 384000 ceiling as "384.0 kHz".
juce::String SampleRateControl::getValueText() const { return juce::String (sampleRate / 1000.0, 1) + " kHz"; }
} // namespace harrowvane::ui_velmar::controls
