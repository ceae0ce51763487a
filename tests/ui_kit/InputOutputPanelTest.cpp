/*
 * Checks the layout of the two I/O panels: where each input or output section puts its title, link
 * controls, gain knobs and auto-gain button for every mix of channel count and auto-gain state,
 * and which of them it shows. It also covers the fixed texts and knob settings, how the knob
 * widths follow the panel width, and the golden-ratio split of the GLOBAL section at several
 * widths. The global-component slot tests check reparenting, replacing and clearing, and that the
 * slot's height has a floor of 180 and pushes the bypass controls down. One case table serves both
 * panels through SectionView, which only needs the panels to share getter names.
 */
#include <gtest/gtest.h>

#include "ui_kit/controls/GlobalIoPanel.h"
#include "ui_kit/controls/InputOutputPanel.h"

using harrowvane::ui_velmar::controls::GlobalIoPanel;
using harrowvane::ui_velmar::controls::InputOutputPanel;
using R = juce::Rectangle<int>;

namespace
{
const juce::Colour orange { 0xFFF67F2D };

// What one section shows for a channel count and auto-gain state, at section start y 0 of a
// 260-px-wide panel; the panels place their sections lower.
struct SectionCase
{
    // Inputs first (channel count, auto gain), then the visibility expected for the link controls
    // and each gain knob, then the expected rectangles at section y 0.
    bool single, autoGain;
    bool linkShown, gain1Shown, gain2Shown;
    R gain1, gain2, autoGainButton;
};

// Two channels without auto gain show everything: knobs 70..156 and 160..246 with a 4 px gap, and
// the auto-gain button centred under them (106 + 52 = 158). One channel hides the link and gain 2,
// and gain 1 widens to 90, centred on the panel (85 + 45 = 130). Auto gain hides the link and both
// knobs. Whenever the link is hidden the button centres on the panel (78 + 52 = 130).
const SectionCase sectionCases[] = {
    { false, false, true, true, true, { 70, 26, 86, 104 }, { 160, 26, 86, 104 }, { 106, 134, 104, 28 } },
    { true, false, false, true, false, { 85, 26, 90, 104 }, { 160, 26, 86, 104 }, { 78, 134, 104, 28 } },
    { false, true, false, false, false, { 70, 26, 86, 104 }, { 160, 26, 86, 104 }, { 78, 134, 104, 28 } },
    { true, true, false, false, false, { 85, 26, 90, 104 }, { 160, 26, 86, 104 }, { 78, 134, 104, 28 } },
};

// The parts of one section, whichever panel holds it.
struct SectionView
{
    // References, so one set of checks can read the parts of either panel without copying them.
    juce::Component& title;
    juce::Component& linkLabel;
    juce::Component& linkButton;
    juce::Component& gain1;
    juce::Component& gain2;
    juce::Component& autoGain;
};

// The title and link rows are fixed offsets from y; the case's rectangles are stored at y 0 and
// shifted by y.
void expectSection (const SectionView& s, const SectionCase& c, int y)
{
    EXPECT_EQ (s.title.getBounds(), R (12, y, 236, 22));
    EXPECT_EQ (s.linkLabel.getBounds(), R (14, y + 68, 50, 14));
    EXPECT_EQ (s.linkButton.getBounds(), R (23, y + 86, 32, 24));
    EXPECT_EQ (s.gain1.getBounds(), c.gain1.translated (0, y));
    EXPECT_EQ (s.gain2.getBounds(), c.gain2.translated (0, y));   // a single channel leaves gain 2 where it was
    EXPECT_EQ (s.autoGain.getBounds(), c.autoGainButton.translated (0, y));

    EXPECT_EQ (s.linkLabel.isVisible(), c.linkShown);
    EXPECT_EQ (s.linkButton.isVisible(), c.linkShown);
    EXPECT_EQ (s.gain1.isVisible(), c.gain1Shown);
    EXPECT_EQ (s.gain2.isVisible(), c.gain2Shown);
    // The auto-gain button is expected in every case, since it is how auto gain is switched back
    // off.
    EXPECT_TRUE (s.autoGain.isVisible());
}

template <typename Panel>
SectionView inputOf (Panel& p)
{
    return { p.getInputTitle(), p.getInputLinkLabel(), p.getInputLinkButton(),
             p.getInputGain1(), p.getInputGain2(), p.getInputAutoGainButton() };
}

template <typename Panel>
SectionView outputOf (Panel& p)
{
    return { p.getOutputTitle(), p.getOutputLinkLabel(), p.getOutputLinkButton(),
             p.getOutputGain1(), p.getOutputGain2(), p.getOutputAutoGainButton() };
}

// Rows with auto gain off, used for the output section before its own auto-gain flag is set.
const SectionCase& twoChannelsNoAuto = sectionCases[0];
const SectionCase& singleNoAuto = sectionCases[1];
} // namespace

TEST (InputOutputPanel, SectionsFollowChannelCountAndAutoGain)
{
    for (const auto& c : sectionCases)
    {
        SCOPED_TRACE (juce::String ("single ") + (c.single ? "on" : "off") + ", auto gain " + (c.autoGain ? "on" : "off"));
        InputOutputPanel panel (orange);
        // The default size 260 x 348 is the one the case table's x positions assume; the sections
        // start at 12 and 184, which is 172 apart.
        ASSERT_EQ (panel.getBounds(), R (0, 0, 260, 348));

        panel.setSingleChannel (c.single);
        panel.setInputAutoGain (c.autoGain);

        expectSection (inputOf (panel), c, 12);
        // The output section follows the channel count but keeps its own auto-gain state.
        expectSection (outputOf (panel), c.single ? singleNoAuto : twoChannelsNoAuto, 184);

        // Once the output's own flag matches, both sections agree with the same case row.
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
    // Both flags start true so the check shows the call really wrote false.
    bool labelTakesClicks = true, labelChildrenTakeClicks = true;
    panel.getInputLinkLabel().getInterceptsMouseClicks (labelTakesClicks, labelChildrenTakeClicks);
    EXPECT_FALSE (labelTakesClicks);
    for (auto* knob : { &panel.getInputGain1(), &panel.getInputGain2(), &panel.getOutputGain1(), &panel.getOutputGain2() })
        EXPECT_EQ (knob->getAccentRole(), 16);   // until an owner sets the lane accents
    for (auto* button : std::initializer_list<juce::Button*> { &panel.getInputLinkButton(), &panel.getInputAutoGainButton(),
                                                               &panel.getOutputLinkButton(), &panel.getOutputAutoGainButton() })
        EXPECT_TRUE (button->getClickingTogglesState());
}

TEST (InputOutputPanel, LayoutFollowsTheWidth)
{
    InputOutputPanel panel (orange);
    panel.setSize (300, 400);
    EXPECT_EQ (panel.getInputTitle().getBounds(), R (12, 12, 276, 22));
    // Gain 2 starts at 70 + 106 + 4 = 180, and the auto-gain button centres on 70..286: 178 - 52 =
    // 126.
    EXPECT_EQ (panel.getInputGain1().getBounds(), R (70, 38, 106, 104));    // (300 - 84 - 4) / 2
    EXPECT_EQ (panel.getInputGain2().getBounds(), R (180, 38, 106, 104));
    EXPECT_EQ (panel.getInputAutoGainButton().getBounds(), R (126, 146, 104, 28));

    // Narrower than the fixed margins: widths clamp at 0 instead of going negative.
    panel.setSize (40, 400);
    // 40 - 84 - 4 is negative, so both knobs get width 0.
    EXPECT_EQ (panel.getInputGain1().getWidth(), 0);
    EXPECT_EQ (panel.getInputGain2().getWidth(), 0);
}

TEST (GlobalIoPanel, GlobalSectionAtWidth260)
{
    GlobalIoPanel panel (orange);
    // 704 is two 348-px sections and an 8-px gap between them.
    ASSERT_EQ (panel.getBounds(), R (0, 0, 260, 704));

    EXPECT_EQ (panel.getGlobalBackground().getBounds(), R (0, 0, 260, 348));
    EXPECT_EQ (panel.getGlobalTitle().getBounds(), R (14, 12, 232, 22));
    // The inner width is 260 - 28 = 232, split 143 + 89 by the golden ratio. The 170-wide slot
    // centres on the left column 14..157: 85.5 - 85 rounds to 0. The bypass caption sits 14 below
    // the slot (42 + 180 + 14 = 236), and its button 18 lower.
    EXPECT_EQ (panel.getGlobalComponentBounds(), R (0, 42, 170, 180));
    EXPECT_EQ (panel.getBypassCaption().getBounds(), R (14, 236, 143, 14));
    EXPECT_EQ (panel.getBypassButton().getBounds(), R (25, 254, 120, 32));
    EXPECT_EQ (panel.getLinkCaption().getBounds(), R (157, 42, 89, 14));
    // The 70-wide buttons centre in the right column 157..246: 157 + 9.5 gives 166.
    EXPECT_EQ (panel.getLinkButton().getBounds(), R (166, 60, 70, 32));
    EXPECT_EQ (panel.getMsCaption().getBounds(), R (157, 126, 89, 14));
    EXPECT_EQ (panel.getMsButton().getBounds(), R (166, 144, 70, 32));

    EXPECT_EQ (panel.getGlobalTitle().getTitle(), "GLOBAL");
    EXPECT_EQ (panel.getBypassCaption().getText(), "MASTER BYPASS");
    EXPECT_EQ (panel.getLinkCaption().getText(), "LINK L/R");
    EXPECT_EQ (panel.getMsCaption().getText(), "M/S MODE");
}

TEST (GlobalIoPanel, GoldenSplitAtOtherWidths)
{
    // inner 272 -> left 168.1 -> 168, right 104; inner 172 -> left 106.3 -> 106, right 66.
    const struct { int width; R slot, bypass, linkCaption, linkButton; } cases[] = {
        { 300, { 13, 42, 170, 180 }, { 38, 254, 120, 32 }, { 182, 42, 104, 14 }, { 199, 60, 70, 32 } },
        { 200, { -18, 42, 170, 180 }, { 7, 254, 120, 32 }, { 120, 42, 66, 14 }, { 118, 60, 70, 32 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        GlobalIoPanel panel (orange);
        panel.setSize (c.width, 704);
        EXPECT_EQ (panel.getGlobalComponentBounds(), c.slot);
        EXPECT_EQ (panel.getBypassButton().getBounds(), c.bypass);
        EXPECT_EQ (panel.getLinkCaption().getBounds(), c.linkCaption);
        EXPECT_EQ (panel.getLinkButton().getBounds(), c.linkButton);
    }
}

TEST (GlobalIoPanel, OwnSectionsLieBelowTheGlobalSection)
{
    for (const auto& c : sectionCases)
    {
        SCOPED_TRACE (juce::String ("single ") + (c.single ? "on" : "off") + ", auto gain " + (c.autoGain ? "on" : "off"));
        GlobalIoPanel panel (orange);
        panel.setSingleChannel (c.single);
        panel.setInputAutoGain (c.autoGain);
        panel.setOutputAutoGain (c.autoGain);

        // The I/O part starts at 348 + 8 = 356; its sections sit 12 and 184 below that, as in
        // InputOutputPanel.
        EXPECT_EQ (panel.getIoBackground().getBounds(), R (0, 356, 260, 348));
        expectSection (inputOf (panel), c, 368);
        expectSection (outputOf (panel), c, 540);
    }

    // At the effect area's height of 348 only the GLOBAL section is on screen.
    GlobalIoPanel panel (orange);
    panel.setSize (260, 348);
    EXPECT_GE (panel.getIoBackground().getY(), 348);
    EXPECT_GE (panel.getInputTitle().getY(), 348);
    // The GLOBAL section keeps its layout at this height.
    EXPECT_EQ (panel.getMsButton().getBounds(), R (166, 144, 70, 32));
}

TEST (GlobalIoPanel, GlobalComponentSlot)
{
    GlobalIoPanel panel (orange);
    juce::Component first, second;

    // Setting a component makes it a visible child placed at the slot's bounds.
    panel.setGlobalComponent (&first);
    EXPECT_EQ (first.getParentComponent(), &panel);
    EXPECT_TRUE (first.isVisible());
    EXPECT_EQ (first.getBounds(), R (0, 42, 170, 180));

    // Setting the same component again leaves it alone, even when it was moved meanwhile.
    first.setBounds (1, 2, 3, 4);
    const auto children = panel.getNumChildComponents();
    panel.setGlobalComponent (&first);
    EXPECT_EQ (first.getBounds(), R (1, 2, 3, 4));
    // Re-setting the same component neither moves it nor adds a second child.
    EXPECT_EQ (panel.getNumChildComponents(), children);

    panel.setGlobalComponent (&second);
    EXPECT_EQ (first.getParentComponent(), nullptr);
    EXPECT_EQ (second.getParentComponent(), &panel);
    // Replacing removes the old component, so the child count stays the same.
    EXPECT_EQ (panel.getNumChildComponents(), children);

    panel.setGlobalComponent (nullptr);
    EXPECT_EQ (second.getParentComponent(), nullptr);
    EXPECT_EQ (panel.getGlobalComponent(), nullptr);
    // Clearing removes the child, and the slot then reports nullptr.
    EXPECT_EQ (panel.getNumChildComponents(), children - 1);
}

TEST (GlobalIoPanel, SlotHeightIsAtLeast180AndMovesTheBypass)
{
    GlobalIoPanel panel (orange);
    juce::Component extra;
    panel.setGlobalComponent (&extra);

    panel.setGlobalComponentHeight (100);
    // Requests below 180 are raised to 180, and the bypass stays at 42 + 180 + 14 = 236.
    EXPECT_EQ (panel.getGlobalComponentHeight(), 180);
    EXPECT_EQ (panel.getBypassCaption().getY(), 236);

    panel.setGlobalComponentHeight (230);
    EXPECT_EQ (panel.getGlobalComponentHeight(), 230);
    EXPECT_EQ (extra.getBounds(), R (0, 42, 170, 230));
    EXPECT_EQ (panel.getGlobalComponentBounds(), R (0, 42, 170, 230));
    // The bypass follows the slot's bottom: 42 + 230 + 14 = 286, and its button 18 lower at 304.
    EXPECT_EQ (panel.getBypassCaption().getBounds(), R (14, 286, 143, 14));
    EXPECT_EQ (panel.getBypassButton().getBounds(), R (25, 304, 120, 32));
    // The right column does not depend on the slot.
    EXPECT_EQ (panel.getMsButton().getBounds(), R (166, 144, 70, 32));
}
