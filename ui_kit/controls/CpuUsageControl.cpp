/*
 * A token-sized readout of a CPU percentage, painted by paintStatusReadout with the cpu-usage
 * tokens and the component's own enablement.
 */
#include "ui_kit/controls/CpuUsageControl.h"

#include "ui_kit/controls/StatusReadoutPainter.h"
#include "ui_kit/style/Theme.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
CpuUsageControl::CpuUsageControl()
{
    const auto& tokens = style::cpuUsageTokens();
    setSize (tokens.width, tokens.height);
}

CpuUsageControl::~CpuUsageControl() = default;

void CpuUsageControl::setCpuPercent (float value)
{
    // NaN, infinities and negatives show as 0, and values cap at 999.9; 12.34 displays as 12.3%
    // with one decimal.
    const auto clamped = (! std::isfinite (value) || value < 0.0f) ? 0.0f : juce::jmin (value, 999.9f);
    // Repaints only when the shown value changes.
    if (clamped != cpuPercent)
    {
        cpuPercent = clamped;
        repaint();
    }
}

juce::String CpuUsageControl::getLabelText() const { return "CPU:"; }
juce::String CpuUsageControl::getValueText() const { return juce::String (cpuPercent, 1) + "%"; }
juce::String CpuUsageControl::getDisplayText() const { return getLabelText() + "\n" + getValueText(); }

juce::Rectangle<int> CpuUsageControl::getPreferredBounds() const
{
    const auto& tokens = style::cpuUsageTokens();
    return { 0, 0, tokens.width, tokens.height };
}

void CpuUsageControl::paint (juce::Graphics& g)
{
    paintStatusReadout (g, getLocalBounds(), style::cpuUsageTokens(), getLabelText(), getValueText(), isEnabled());
}

// Clicks on the readout do nothing.
void CpuUsageControl::mouseUp (const juce::MouseEvent&) {}
} // namespace harrowvane::ui_velmar::controls
