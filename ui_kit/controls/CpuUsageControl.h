#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// The footer's processing-load readout in percent.
class CpuUsageControl : public juce::Component
{
public:
    CpuUsageControl();
    ~CpuUsageControl() override;

    // Non-finite and negative loads read 0; the display stops at 999.9.
    void setCpuPercent (float value);
    float getCpuPercent() const noexcept { return cpuPercent; }

    juce::String getLabelText() const;
    juce::String getValueText() const;
    juce::String getDisplayText() const;
    juce::Rectangle<int> getPreferredBounds() const;

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    float cpuPercent = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CpuUsageControl)
};
} // namespace harrowvane::ui_velmar::controls
