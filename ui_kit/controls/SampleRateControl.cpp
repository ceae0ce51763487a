/*
 * Shows a clamped sample rate as a label over a value in kHz, sized and painted with the
 * sample-rate readout tokens.
 */
#include "ui_kit/controls/SampleRateControl.h"

#include "ui_kit/controls/StatusReadoutPainter.h"
#include "ui_kit/style/Theme.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
SampleRateControl::SampleRateControl()
{
    const auto& tokens = style::sampleRateTokens();
    setSize (tokens.width, tokens.height);
}

SampleRateControl::~SampleRateControl() = default;

void SampleRateControl::setSampleRate (double value)
{
    auto clamped = value;
    // Worked cases: 0 or NaN gives 48000, 500 gives 1000, and 768000 gives 384000.
    if (! std::isfinite (value) || value <= 0.0)
        clamped = 48000.0;
    else if (value < 1000.0)
        clamped = 1000.0;
    else
        clamped = juce::jmin (value, 384000.0);

    // Repaints only when the clamped rate changed.
    if (clamped != sampleRate)
    {
        sampleRate = clamped;
        repaint();
    }
}

juce::String SampleRateControl::getLabelText() const { return "SR"; }
// With one decimal, 44100 reads 44.1 kHz and 96000 reads 96.0 kHz.
juce::String SampleRateControl::getValueText() const { return juce::String (sampleRate / 1000.0, 1) + " kHz"; }
juce::String SampleRateControl::getDisplayText() const { return getLabelText() + "\n" + getValueText(); }

juce::Rectangle<int> SampleRateControl::getPreferredBounds() const
{
    const auto& tokens = style::sampleRateTokens();
    return { 0, 0, tokens.width, tokens.height };
}

void SampleRateControl::paint (juce::Graphics& g)
{
    // The disabled look follows the component's enabled state.
    paintStatusReadout (g, getLocalBounds(), style::sampleRateTokens(), getLabelText(), getValueText(), isEnabled());
}

// A click on the readout does nothing.
void SampleRateControl::mouseUp (const juce::MouseEvent&) {}
} // namespace harrowvane::ui_velmar::controls
