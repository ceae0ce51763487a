/*
 * Holds a latency in milliseconds, clamped to 0..999.9, and repaints only when the clamped value
 * changes. Drawing goes through the shared status readout painter with the theme's latency tokens,
 * passing the label, the value text and the enabled state.
 */
#include "ui_kit/controls/LatencyControl.h"

#include "ui_kit/controls/StatusReadoutPainter.h"
#include "ui_kit/style/Theme.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
LatencyControl::LatencyControl()
{
    const auto& tokens = style::latencyTokens();
    setSize (tokens.width, tokens.height);
}

LatencyControl::~LatencyControl() = default;

void LatencyControl::setLatencyMs (float value)
{
    const auto clamped = (! std::isfinite (value) || value < 0.0f) ? 0.0f : juce::jmin (value, 999.9f);
    if (clamped != latencyMs)
    {
        latencyMs = clamped;
        repaint();
    }
}

juce::String LatencyControl::getLabelText() const { return "LATENCY"; }
// One decimal place: 12.34 shows "12.3 ms", and the clamped maximum shows "999.9 ms".
juce::String LatencyControl::getValueText() const { return juce::String (latencyMs, 1) + " ms"; }
juce::String LatencyControl::getDisplayText() const { return getLabelText() + "\n" + getValueText(); }

juce::Rectangle<int> LatencyControl::getPreferredBounds() const
{
    const auto& tokens = style::latencyTokens();
    return { 0, 0, tokens.width, tokens.height };
}

void LatencyControl::paint (juce::Graphics& g)
{
    paintStatusReadout (g, getLocalBounds(), style::latencyTokens(), getLabelText(), getValueText(), isEnabled());
}

void LatencyControl::mouseUp (const juce::MouseEvent&) {}
} // namespace harrowvane::ui_velmar::controls
