#pragma once

#include "ui_kit/status/StatusReadoutControl.h"

namespace harrowvane::ui_velmar::controls
{
// The footer's latency readout in milliseconds.
class LatencyControl : public StatusReadoutControl
{
public:
    LatencyControl();

    // Non-finite and negative latencies read 0; the display stops at 999.9.
    void setLatencyMs (float value);
    float getLatencyMs() const noexcept { return latencyMs; }

    juce::String getValueText() const override;

private:
    float latencyMs = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LatencyControl)
};
} // namespace harrowvane::ui_velmar::controls
