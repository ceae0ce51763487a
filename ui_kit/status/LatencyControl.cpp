#include "ui_kit/status/LatencyControl.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
LatencyControl::LatencyControl() : StatusReadoutControl (style::latencyTokens(), "LATENCY") {}

void LatencyControl::setLatencyMs (float value)
{
    const auto clamped = (! std::isfinite (value) || value < 0.0f) ? 0.0f : juce::jmin (value, 999.9f);
    if (clamped != latencyMs)
    {
        // The figure shows one decimal: a change below that leaves the text as it was.
        const auto before = getValueText();
        latencyMs = clamped;
        if (getValueText() != before)
            repaint();
    }
}

juce::String LatencyControl::getValueText() const { return juce::String (latencyMs, 1) + " ms"; }
} // namespace harrowvane::ui_velmar::controls
