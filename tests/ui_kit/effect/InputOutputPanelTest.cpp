#include <gtest/gtest.h>

#include "IoSectionExpectations.h"
#include "ui_kit/effect/InputOutputPanel.h"

namespace input_output_panel_test
{
using harrowvane::ui_velmar::controls::InputOutputPanel;
using namespace harrowvane::testing::io_sections;
// Named as well: in a unity batch, a neighbour's file-local colour of this name would make it ambiguous.
using harrowvane::testing::io_sections::orange;

TEST (InputOutputPanel, SectionsFollowChannelCountAndAutoGain)
{
    for (const auto& c : sectionCases)
    {
        SCOPED_TRACE (juce::String ("single ") + (c.single ? "on" : "off") + ", auto gain " + (c.autoGain ? "on" : "off"));
        InputOutputPanel panel (orange);
        ASSERT_EQ (panel.getBounds(), R (0, 0, 260, 348));

        panel.setSingleChannel (c.single);
        panel.setInputAutoGain (c.autoGain);

        expectSection (inputOf (panel), c, 12);
        // The output section follows the channel count but keeps its own auto-gain state.
        expectSection (outputOf (panel), c.single ? singleNoAuto : twoChannelsNoAuto, 184);

        panel.setOutputAutoGain (c.autoGain);
        expectSection (outputOf (panel), c, 184);
    }
}

TEST (InputOutputPanel, FixedTextsAndKnobSettings)
{
    InputOutputPanel panel (orange);
    EXPECT_EQ (panel.getInputTitle().getTitle(), "INPUT");
    EXPECT_EQ (panel.getOutputTitle().getTitle(), "OUTPUT");
    EXPECT_EQ (panel.getInputLinkLabel().getText(), "LINK");
    EXPECT_EQ (panel.getOutputLinkLabel().getText(), "LINK");
    bool labelTakesClicks = true, labelChildrenTakeClicks = true;
    panel.getInputLinkLabel().getInterceptsMouseClicks (labelTakesClicks, labelChildrenTakeClicks);
    EXPECT_FALSE (labelTakesClicks);
    for (auto* knob : { &panel.getInputGain1(), &panel.getInputGain2(), &panel.getOutputGain1(), &panel.getOutputGain2() })
        EXPECT_EQ (knob->getAccentRole(), 16); // until an owner sets the lane accents
    for (auto* button : std::initializer_list<juce::Button*> { &panel.getInputLinkButton(), &panel.getInputAutoGainButton(),
                                                               &panel.getOutputLinkButton(), &panel.getOutputAutoGainButton() })
        EXPECT_TRUE (button->getClickingTogglesState());
}

TEST (InputOutputPanel, LayoutFollowsTheWidth)
{
    InputOutputPanel panel (orange);
    panel.setSize (300, 400);
    EXPECT_EQ (panel.getInputTitle().getBounds(), R (12, 12, 276, 22));
    EXPECT_EQ (panel.getInputGain1().getBounds(), R (70, 38, 106, 104)); // (300 - 84 - 4) / 2
    EXPECT_EQ (panel.getInputGain2().getBounds(), R (180, 38, 106, 104));
    EXPECT_EQ (panel.getInputAutoGainButton().getBounds(), R (126, 146, 104, 28));

    // Narrower than the fixed margins: widths clamp at 0 instead of going negative.
    panel.setSize (40, 400);
    EXPECT_EQ (panel.getInputGain1().getWidth(), 0);
    EXPECT_EQ (panel.getInputGain2().getWidth(), 0);
}
} // namespace input_output_panel_test
