#include "ui_kit/status/CpuUsageControl.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
CpuUsageControl::CpuUsageControl() : StatusReadoutControl (style::cpuUsageTokens(), "CPU:") {}

void CpuUsageControl::setCpuPercent (float value)
{
    const auto clamped = (! std::isfinite (value) || value < 0.0f) ? 0.0f : juce::jmin (value, 999.9f);
    if (clamped != cpuPercent)
    {
        // The figure shows one decimal: a change below that leaves the text as it was.
        const auto before = getValueText();
        cpuPercent = clamped;
        if (getValueText() != before)
            repaint();
    }
}

juce::String CpuUsageControl::getValueText() const { return juce::String (cpuPercent, 1) + "%"; }
} // namespace harrowvane::ui_velmar::controls
