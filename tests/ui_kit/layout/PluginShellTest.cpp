/*
 * Checks PluginShell: its design size, the order of its four children, how header, content and
 * footer share a height that shrinks, and that title and preset texts reach the header. Layout is
 * checked by resizing one shell through a table of heights and comparing each bar's bounds.
 */
#include <gtest/gtest.h>

#include "ui_kit/layout/PluginShell.h"

namespace layout = harrowvane::ui_velmar::layout;

TEST (PluginShell, BuildsAtTheDesignSizeWithTheFooterOnTop)
{
    layout::PluginShell shell;
    EXPECT_EQ (shell.getBounds(), juce::Rectangle<int> (0, 0, 1672, 951));
    EXPECT_EQ (shell.getDesignBounds(), juce::Rectangle<int> (0, 0, 1672, 951));

    // Child order is paint order, so the footer at index 3 is drawn above the background, the
    // header and the panel.
    ASSERT_EQ (shell.getNumChildComponents(), 4);
    EXPECT_EQ (shell.getChildComponent (1), &shell.getHeaderBar());
    EXPECT_EQ (shell.getChildComponent (3), &shell.getFooterBar());
    EXPECT_NE (dynamic_cast<harrowvane::ui_velmar::primitives::RootBackground*> (shell.getChildComponent (0)), nullptr);
    EXPECT_NE (dynamic_cast<harrowvane::ui_velmar::primitives::Panel*> (shell.getChildComponent (2)), nullptr);
    for (auto* child : shell.getChildren())
        EXPECT_TRUE (child->isVisible());
}

TEST (PluginShell, LayoutGivesWayFromTheContentUp)
{
    struct Case
    {
        int height;
        juce::Rectangle<int> header, content, footer;
    };
    // Margin 12, header 68, gap 12, footer 56. At 951 the footer sits at 951 - 12 - 56 = 883 and
    // the content fills 92 to 871. At 150 the content is 0 and the footer shrinks to 150 - 12 - 92
    // = 46. At 50 the header keeps 50 - 24 = 26.
    const Case cases[] = {
        { 951, { 12, 12, 1648, 68 }, { 12, 92, 1648, 779 }, { 12, 883, 1648, 56 } },
        { 300, { 12, 12, 1648, 68 }, { 12, 92, 1648, 128 }, { 12, 232, 1648, 56 } },
        { 160, { 12, 12, 1648, 68 }, { 12, 92, 1648, 0 }, { 12, 92, 1648, 56 } },
        { 150, { 12, 12, 1648, 68 }, { 12, 92, 1648, 0 }, { 12, 92, 1648, 46 } },
        { 100, { 12, 12, 1648, 68 }, { 12, 88, 1648, 0 }, { 12, 88, 1648, 0 } },
        { 50, { 12, 12, 1648, 26 }, { 12, 38, 1648, 0 }, { 12, 38, 1648, 0 } },
        { 10, { 12, 12, 1648, 0 }, { 12, 12, 1648, 0 }, { 12, 12, 1648, 0 } },
    };

    layout::PluginShell shell;
    for (const auto& c : cases)
    {
        shell.setSize (1672, c.height);
        EXPECT_EQ (shell.getChildComponent (0)->getBounds(), shell.getLocalBounds()) << c.height;
        EXPECT_EQ (shell.getHeaderBar().getBounds(), c.header) << c.height;
        EXPECT_EQ (shell.getContentBounds(), c.content) << c.height;
        EXPECT_EQ (shell.getFooterBar().getBounds(), c.footer) << c.height;
    }

    // A width of 20 is less than the two 12-pixel margins, so the header and the content get zero
    // width.
    shell.setSize (20, 951);
    EXPECT_EQ (shell.getHeaderBar().getWidth(), 0);
    EXPECT_EQ (shell.getContentBounds().getWidth(), 0);
}

TEST (PluginShell, PassesTextsToTheHeader)
{
    layout::PluginShell shell;
    shell.setTitles ("BrackenmoorEQ", "Stereo mastering equalizer");
    shell.setPresetName ("Warm Master");
    EXPECT_EQ (shell.getHeaderBar().getTitle(), "BrackenmoorEQ");
    EXPECT_EQ (shell.getHeaderBar().getSubtitle(), "Stereo mastering equalizer");
    EXPECT_EQ (shell.getHeaderBar().getPresetName(), "Warm Master");
}
