#pragma once

#include "ui_kit/style/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// What the footer's CPU, latency and sample-rate readouts share: their size from the tokens,
// a fixed label, the "label\nvalue" text and the look (a recessed box with a small label above
// a larger value). Each readout keeps its own value, clamping and value text.
class StatusReadoutControl : public juce::Component
{
public:
    StatusReadoutControl (const style::StatusReadoutTokens& tokens, juce::String labelText);
    ~StatusReadoutControl() override;

    juce::String getLabelText() const { return label; }
    virtual juce::String getValueText() const = 0;
    juce::String getDisplayText() const { return getLabelText() + "\n" + getValueText(); }
    juce::Rectangle<int> getPreferredBounds() const { return { 0, 0, tokens.width, tokens.height }; }

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    const style::StatusReadoutTokens& tokens;
    const juce::String label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatusReadoutControl)
};
} // namespace harrowvane::ui_velmar::controls
