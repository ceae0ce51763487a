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
        latencyMs = clamped;
        repaint();
    }
}

juce::String LatencyControl::getValueText() const { return juce::String (latencyMs, 1) + " ms"; }
} // namespace harrowvane::ui_velmar::controls
