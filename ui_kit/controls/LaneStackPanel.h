#pragma once

#include "ui_kit/controls/PowerButton.h"

#include <array>

namespace harrowvane::ui_velmar::controls
{
// The left part of the effect area: one lane card while the channels are linked, two stacked
// cards (left/right or mid/side) otherwise. Each card has a title column (title, power
// button, "ENABLED" caption) and a content area that the owner fills.
class LaneStackPanel : public juce::Component
{
public:
    LaneStackPanel (juce::Colour accent1, juce::Colour accent2);
    ~LaneStackPanel() override;

    // A lane mode: 0 stereo, 1 left/right, 2 mid/side; anything but 0 shows two lanes.
    void setLaneMode (int mode);

    // Lane-indexed calls take lane 0 or 1; another index is a caller's error and is clamped.
    void setLaneAccent (int lane, juce::Colour accent);
    juce::Colour getLaneAccent (int lane) const;
    PowerButton& getPowerButton (int lane);
    juce::Label& getTitleLabel (int lane);
    juce::Label& getEnabledLabel (int lane);
    juce::Rectangle<int> getLaneBounds (int lane) const;
    juce::Rectangle<int> getLaneContentBounds (int lane) const;

    // Lane 0 always; any other lane only while two lanes are shown.
    bool isLaneVisible (int lane) const;
    // Lane 0 takes the first title of the mode, any other lane the second.
    static juce::String laneTitle (int mode, int lane);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    static size_t slot (int lane);
    void updateTitles();
    void layoutLane (size_t lane);
    void updateSecondLaneVisibility();

    int laneMode = 0;
    std::array<juce::Colour, 2> laneAccent;
    std::array<PowerButton, 2> powerButtons;
    std::array<juce::Label, 2> titleLabels;
    std::array<juce::Label, 2> enabledLabels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LaneStackPanel)
};
} // namespace harrowvane::ui_velmar::controls
