/*
 * Checks the layout of a panel that stacks a GLOBAL section (a slot for a hosted component, a
 * bypass button, and link and M/S buttons) above INPUT and OUTPUT sections. Each test builds a
 * fresh panel with the shared orange accent. It then changes the width, the channel and auto-gain
 * state or the hosted component, and compares bounds and visibility. The INPUT and OUTPUT checks
 * reuse the shared section expectations, shifted to where this panel places each section.
 */
#include <gtest/gtest.h>

#include "IoSectionExpectations.h"
#include "ui_kit/effect/GlobalIoPanel.h"

namespace global_io_panel_test
{
using harrowvane::ui_velmar::controls::GlobalIoPanel;
using namespace harrowvane::testing::io_sections;
// Named as well: in a unity batch, a neighbour's file-local colour of this name would make it ambiguous.
using harrowvane::testing::io_sections::orange;

TEST (GlobalIoPanel, GlobalSectionAtWidth260)
{
    GlobalIoPanel panel (orange);
    // ASSERT stops the test here, since every later bound assumes the default size; 704 is two
    // 348-px areas with an 8-px gap between them.
    ASSERT_EQ (panel.getBounds(), R (0, 0, 260, 704));

    EXPECT_EQ (panel.getGlobalBackground().getBounds(), R (0, 0, 260, 348));
    EXPECT_EQ (panel.getGlobalTitle().getBounds(), R (14, 12, 232, 22));
    // The bypass caption sits 14 px below the slot's bottom: 42 + 180 + 14 = 236.
    EXPECT_EQ (panel.getGlobalComponentBounds(), R (0, 42, 170, 180));
    EXPECT_EQ (panel.getBypassCaption().getBounds(), R (14, 236, 143, 14));
    EXPECT_EQ (panel.getBypassButton().getBounds(), R (25, 254, 120, 32));
    EXPECT_EQ (panel.getLinkCaption().getBounds(), R (157, 42, 89, 14));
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
    const struct
    {
        // The slot and the bypass button are centred in the left column and the link parts in the
        // right one. At 300, the left column is 168 wide from x 14, so its centre 98 minus 85 puts
        // the 170-wide slot at x 13. At 200, the centre 67 gives -18, so the slot can overhang the
        // left edge.
        int width;
        R slot, bypass, linkCaption, linkButton;
    } cases[] = {
        { 300, { 13, 42, 170, 180 }, { 38, 254, 120, 32 }, { 182, 42, 104, 14 }, { 199, 60, 70, 32 } },
        { 200, { -18, 42, 170, 180 }, { 7, 254, 120, 32 }, { 120, 42, 66, 14 }, { 118, 60, 70, 32 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        GlobalIoPanel panel (orange);
        // The height stays 704 so that only the width differs between cases.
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

        // The IO area starts 8 px below the 348-px GLOBAL background.
        EXPECT_EQ (panel.getIoBackground().getBounds(), R (0, 356, 260, 348));
        // The sections start 12 px into the IO area (356 + 12 = 368), and the output section
        // follows 172 px later.
        expectSection (inputOf (panel), c, 368);
        expectSection (outputOf (panel), c, 540);
    }

    // At the effect area's height of 348 only the GLOBAL section is on screen.
    GlobalIoPanel panel (orange);
    // Shrinking the height must not move the GLOBAL parts, only leave the IO parts below the
    // visible area.
    panel.setSize (260, 348);
    EXPECT_GE (panel.getIoBackground().getY(), 348);
    EXPECT_GE (panel.getInputTitle().getY(), 348);
    EXPECT_EQ (panel.getMsButton().getBounds(), R (166, 144, 70, 32));
}

TEST (GlobalIoPanel, GlobalComponentSlot)
{
    GlobalIoPanel panel (orange);
    juce::Component first, second;

    // The panel adopts the component as a visible child and places it in the slot.
    panel.setGlobalComponent (&first);
    EXPECT_EQ (first.getParentComponent(), &panel);
    EXPECT_TRUE (first.isVisible());
    EXPECT_EQ (first.getBounds(), R (0, 42, 170, 180));

    // Setting the same component again leaves it alone, even when it was moved meanwhile.
    first.setBounds (1, 2, 3, 4);
    const auto children = panel.getNumChildComponents();
    panel.setGlobalComponent (&first);
    EXPECT_EQ (first.getBounds(), R (1, 2, 3, 4));
    // An unchanged child count shows the component was not added a second time.
    EXPECT_EQ (panel.getNumChildComponents(), children);

    // A different component replaces the old one, which is detached, so the count stays the same.
    panel.setGlobalComponent (&second);
    EXPECT_EQ (first.getParentComponent(), nullptr);
    EXPECT_EQ (second.getParentComponent(), &panel);
    EXPECT_EQ (panel.getNumChildComponents(), children);

    // Passing null empties the slot and removes the last hosted child.
    panel.setGlobalComponent (nullptr);
    EXPECT_EQ (second.getParentComponent(), nullptr);
    EXPECT_EQ (panel.getGlobalComponent(), nullptr);
    EXPECT_EQ (panel.getNumChildComponents(), children - 1);
}

TEST (GlobalIoPanel, SlotHeightIsAtLeast180AndMovesTheBypass)
{
    GlobalIoPanel panel (orange);
    juce::Component extra;
    panel.setGlobalComponent (&extra);

    // Heights below 180 are raised to 180, so the bypass stays at its default place.
    panel.setGlobalComponentHeight (100);
    EXPECT_EQ (panel.getGlobalComponentHeight(), 180);
    EXPECT_EQ (panel.getBypassCaption().getY(), 236);

    panel.setGlobalComponentHeight (230);
    EXPECT_EQ (panel.getGlobalComponentHeight(), 230);
    EXPECT_EQ (extra.getBounds(), R (0, 42, 170, 230));
    EXPECT_EQ (panel.getGlobalComponentBounds(), R (0, 42, 170, 230));
    // A slot 50 px taller moves the bypass caption and button down by 50.
    EXPECT_EQ (panel.getBypassCaption().getBounds(), R (14, 286, 143, 14));
    EXPECT_EQ (panel.getBypassButton().getBounds(), R (25, 304, 120, 32));
    // The right column does not depend on the slot.
    EXPECT_EQ (panel.getMsButton().getBounds(), R (166, 144, 70, 32));
}
} // namespace global_io_panel_test
