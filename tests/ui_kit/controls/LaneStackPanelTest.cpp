/*
 * Checks LaneStackPanel from outside: the titles each lane mode sets, which second-lane widgets
 * show, how the height splits into lanes with a gap, where the content area and title column fall,
 * that a repeated mode or accent does nothing, that accents colour one lane, and that lane indices
 * outside 0 and 1 fall back to the nearer lane. Each test builds and sizes a panel, sets a mode
 * and compares what the panel reports or draws against literal values.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/RepaintCounter.h"
#include "ui_kit/controls/LaneStackPanel.h"

using harrowvane::ui_velmar::controls::LaneStackPanel;
using harrowvane::ui_velmar::controls::PowerButton;
using namespace harrowvane::testing;
using R = juce::Rectangle<int>;

namespace
{
// Two accents that differ, so a test can tell which lane took which colour.
const juce::Colour orange { 0xFFF67F2D };
const juce::Colour green { 0xFF4CD964 };

// Reads the colour the label would draw its text in, which is where a lane's accent reaches its
// labels.
juce::Colour textColour (juce::Label& label)
{
    return label.findColour (juce::Label::textColourId);
}

// Turns the button on without notifying listeners before rendering, so two buttons are compared in
// their lit state.
juce::Image renderOn (juce::Button& button)
{
    button.setToggleState (true, juce::dontSendNotification);
    return renderComponent (button);
}
} // namespace

TEST (LaneStackPanel, ModesSetTitlesAndSecondLaneVisibility)
{
    // Only mode 0 has a single lane; any other mode, 3 or -1 included, shows two lanes, and modes
    // without names leave both titles empty.
    const struct
    {
        int mode;
        const char* title0;
        const char* title1;
        bool twoLanes;
    } cases[] = {
        { 0, "STEREO", "", false },
        { 1, "LEFT", "RIGHT", true },
        { 2, "MID", "SIDE", true },
        { 3, "", "", true },
        { -1, "", "", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        LaneStackPanel panel (orange, orange);
        panel.setBounds (0, 0, 800, 600);
        panel.setLaneMode (c.mode);

        EXPECT_EQ (panel.getTitleLabel (0).getText(), c.title0);
        EXPECT_EQ (panel.getTitleLabel (1).getText(), c.title1);
        EXPECT_EQ (LaneStackPanel::laneTitle (c.mode, 0), c.title0);
        EXPECT_EQ (LaneStackPanel::laneTitle (c.mode, 1), c.title1);
        EXPECT_EQ (LaneStackPanel::laneTitle (c.mode, 7), c.title1); // any lane but 0 reads the second title

        // Lane 0 and its power button always show; isLaneVisible(5) answers like lane 1, since
        // indices above 1 read as the second lane.
        EXPECT_TRUE (panel.isLaneVisible (0));
        EXPECT_EQ (panel.isLaneVisible (1), c.twoLanes);
        EXPECT_EQ (panel.isLaneVisible (5), c.twoLanes);
        EXPECT_EQ (panel.getTitleLabel (1).isVisible(), c.twoLanes);
        EXPECT_EQ (panel.getEnabledLabel (1).isVisible(), c.twoLanes);
        EXPECT_EQ (panel.getPowerButton (1).isVisible(), c.twoLanes);
        EXPECT_TRUE (panel.getPowerButton (0).isVisible());
        EXPECT_EQ (panel.getEnabledLabel (0).getText(), "ENABLED");
    }
}

// At 600 px, lane 0 gets 296, an 8-px gap follows, and lane 1 starts at 304 and gets 296. At 601
// px lane 0 keeps 296 and lane 1 takes the remaining 297. In mode 0 the single lane fills the
// panel and lane 1 is empty.
TEST (LaneStackPanel, LaneBoundsSplitWithAGap)
{
    const struct
    {
        int mode, height;
        R lane0, lane1;
    } cases[] = {
        { 0, 600, { 0, 0, 800, 600 }, {} },
        { 1, 600, { 0, 0, 800, 296 }, { 0, 304, 800, 296 } },
        { 1, 601, { 0, 0, 800, 296 }, { 0, 304, 800, 297 } }, // lane 1 takes the odd pixel
        { 2, 601, { 0, 0, 800, 296 }, { 0, 304, 800, 297 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + " at " + juce::String (c.height));
        LaneStackPanel panel (orange, green);
        panel.setBounds (10, 20, 800, c.height); // lanes are in the panel's own coordinates
        panel.setLaneMode (c.mode);
        EXPECT_EQ (panel.getLaneBounds (0), c.lane0);
        EXPECT_EQ (panel.getLaneBounds (1), c.lane1);
    }
}

TEST (LaneStackPanel, ContentBoundsAndTitleColumn)
{
    LaneStackPanel panel (orange, green);
    panel.setBounds (0, 0, 800, 600);
    panel.setLaneMode (1);

    // Lane 0 is (0, 0, 800, 296); its content is inset 140 on the left for the title column and 8
    // elsewhere: 140 + 652 = 800 - 8 and 8 + 280 = 296 - 8. Lane 1 starts at 304, so its content
    // starts at 312.
    EXPECT_EQ (panel.getLaneContentBounds (0), R (140, 8, 652, 280));
    EXPECT_EQ (panel.getLaneContentBounds (1), R (140, 312, 652, 280));

    // The title column keeps fixed offsets from each lane's top: lane 1 starts at 304, so the
    // title is at 322, the power button at 362 and the enabled label at 364; lane 0's power button
    // at 58 has the same offset.
    EXPECT_EQ (panel.getTitleLabel (1).getBounds(), R (30, 322, 104, 30));
    EXPECT_EQ (panel.getPowerButton (1).getBounds(), R (32, 362, 26, 26));
    EXPECT_EQ (panel.getEnabledLabel (1).getBounds(), R (62, 364, 72, 22));
    EXPECT_EQ (panel.getPowerButton (0).getBounds(), R (32, 58, 26, 26));

    // Narrow lanes keep no content area; an empty lane comes back unchanged.
    for (int width : { 148, 100 })
    {
        // At width 148 the content width is 148 - 140 - 8 = 0; at 100 it would be negative and
        // stays at zero.
        panel.setSize (width, 600);
        EXPECT_EQ (panel.getLaneContentBounds (0), R (140, 8, 0, 280)) << width;
    }
    panel.setLaneMode (0);
    EXPECT_EQ (panel.getLaneContentBounds (1), R());
}

// A title bound set by hand survives the repeated mode and accent, showing no layout ran, and
// RepaintCounter shows no repaint; a different mode lays out again and restores the computed
// bounds.
TEST (LaneStackPanel, SettingTheSameModeDoesNothing)
{
    LaneStackPanel panel (orange, green);
    panel.setBounds (0, 0, 800, 600);
    panel.setLaneMode (1);
    panel.getTitleLabel (1).setBounds (1, 2, 3, 4);

    {
        RepaintCounter repaints (panel);
        panel.setLaneMode (1);
        panel.setLaneAccent (0, orange);
        EXPECT_EQ (repaints.count(), 0);
    }
    EXPECT_EQ (panel.getTitleLabel (1).getBounds(), R (1, 2, 3, 4));

    panel.setLaneMode (2);
    EXPECT_EQ (panel.getTitleLabel (1).getBounds(), R (30, 322, 104, 30));
}

TEST (LaneStackPanel, AccentsColourOneLaneOnly)
{
    LaneStackPanel panel (orange, green);
    EXPECT_EQ (panel.getLaneAccent (0), orange);
    EXPECT_EQ (panel.getLaneAccent (1), green);
    EXPECT_EQ (textColour (panel.getTitleLabel (0)), orange);
    EXPECT_EQ (textColour (panel.getEnabledLabel (1)), green);

    const juce::Colour blue { 0xFF3E87F5 };
    panel.setLaneAccent (1, blue);
    EXPECT_EQ (panel.getLaneAccent (1), blue);
    EXPECT_EQ (textColour (panel.getTitleLabel (1)), blue);
    EXPECT_EQ (textColour (panel.getEnabledLabel (1)), blue);
    EXPECT_EQ (panel.getLaneAccent (0), orange);
    EXPECT_EQ (textColour (panel.getTitleLabel (0)), orange);
    EXPECT_EQ (textColour (panel.getEnabledLabel (0)), orange);

    // Reference buttons built with each colour; equal images show each panel power button draws
    // with its lane's accent.
    PowerButton blueReference (blue), orangeReference (orange);
    for (auto* b : { &panel.getPowerButton (0), &panel.getPowerButton (1), &blueReference, &orangeReference })
        b->setSize (26, 26);
    EXPECT_TRUE (sameImage (renderOn (panel.getPowerButton (1)), renderOn (blueReference)));
    EXPECT_TRUE (sameImage (renderOn (panel.getPowerButton (0)), renderOn (orangeReference)));
}

TEST (LaneStackPanel, LaneIndicesOutsideZeroAndOneAreClamped)
{
    LaneStackPanel panel (orange, green);
    panel.setBounds (0, 0, 800, 600);
    panel.setLaneMode (1);

    EXPECT_EQ (&panel.getPowerButton (2), &panel.getPowerButton (1));
    EXPECT_EQ (&panel.getTitleLabel (-1), &panel.getTitleLabel (0));
    EXPECT_EQ (&panel.getEnabledLabel (9), &panel.getEnabledLabel (1));
    EXPECT_EQ (panel.getLaneBounds (2), panel.getLaneBounds (1));
    EXPECT_EQ (panel.getLaneContentBounds (-3), panel.getLaneContentBounds (0));

    // Index 5 lands on lane 1, just as the getters above clamp.
    panel.setLaneAccent (5, juce::Colours::red);
    EXPECT_EQ (panel.getLaneAccent (1), juce::Colours::red);
    EXPECT_EQ (panel.getLaneAccent (0), orange);
}
