#pragma once

#include "ui_kit/status/StatusReadoutControl.h"

namespace harrowvane::ui_velmar::controls
{
// The footer's processing-load readout in percent.
class CpuUsageControl : public StatusReadoutControl
{
public:
    CpuUsageControl();

    // Non-finite and negative loads read 0; the display stops at 999.9.
    void setCpuPercent (float value);
    float getCpuPercent() const noexcept { return cpuPercent; }

    juce::String getValueText() const override;

private:
    float cpuPercent = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CpuUsageControl)
};
} // namespace harrowvane::ui_velmar::controls
