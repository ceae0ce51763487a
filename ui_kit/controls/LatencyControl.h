#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// The footer's latency readout in milliseconds.
class LatencyControl : public juce::Component
{
public:
    LatencyControl();
    ~LatencyControl() override;

    // Non-finite and negative latencies read 0; the display stops at 999.9.
    void setLatencyMs (float value);
    float getLatencyMs() const noexcept { return latencyMs; }

    juce::String getLabelText() const;
    juce::String getValueText() const;
    juce::String getDisplayText() const;
    juce::Rectangle<int> getPreferredBounds() const;

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    float latencyMs = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LatencyControl)
};
} // namespace harrowvane::ui_velmar::controls
