/*
 * Tests the plugin editor scaffold against a fixture processor that exposes link and msMode
 * boolean parameters. It covers the frame built at construction, the header and footer slot
 * placement, how each lane is split between a top and a bottom component, hiding the second lane
 * while link is on, and replacing lane components. It also covers how setScaledBounds turns an
 * owner's area into a scale and a logical size. Each case builds its own processor and scaffold,
 * so no state carries over between cases.
 */
#include <gtest/gtest.h>

#include "support/FixtureProcessor.h"
#include "ui_kit/scaffold/PluginEditorScaffold.h"

#include <memory>

using harrowvane::ui_velmar::layout::PluginEditorScaffold;
using namespace harrowvane::testing;
using R = juce::Rectangle<int>;

namespace
{
// The link value is a parameter so a case can start linked; msMode keeps the fixture's default.
std::vector<FixtureParameter> laneParameters (bool link)
{
    return {
        FixtureParameter::boolean ("link", link),
        FixtureParameter::boolean ("msMode"),
    };
}

// Points the scaffold at the fixture's parameter ids. Footer height and the A/B switch are the
// only settings the cases vary.
PluginEditorScaffold::Config configFor (int laneFooterHeight = 150, bool showAB = true)
{
    PluginEditorScaffold::Config config;
    config.parameterIds.link = "link";
    config.parameterIds.msMode = "msMode";
    config.laneFooterHeight = laneFooterHeight;
    config.showABControl = showAB;
    return config;
}

// Lane bounds the scaffold hands to a hook, so that a test can lay out lanes of any height.
R laneBoundsOf (PluginEditorScaffold& scaffold, int lane)
{
    R result;
    // The helper relies on setting the hook running a layout pass at once, so the wanted lane's
    // bounds are captured before the next line.
    scaffold.setLaneLayoutHook ([&] (int l, R bounds, bool, juce::Component*, juce::Component*) {
        if (l == lane)
            result = bounds;
    });
    // The hook is cleared before returning because it captures result and lane, which are locals
    // of this function.
    scaffold.setLaneLayoutHook ({});
    return result;
}
} // namespace

TEST (PluginEditorScaffold, BuildsTheFrameAtTheDesignSize)
{
    FixtureProcessor processor (laneParameters (false));
    PluginEditorScaffold scaffold (processor.state(), configFor());

    // At construction the scaffold sits at the 1672 x 951 design size with scale 1, so logical and
    // content bounds coincide. The effect area is inset 12 on each side: 1672 - 24 = 1648 wide.
    EXPECT_EQ (scaffold.getBounds(), R (0, 0, 1672, 951));
    EXPECT_EQ (scaffold.getContentBounds(), R (0, 0, 1672, 951));
    EXPECT_EQ (scaffold.getEffect().getBounds(), R (12, 92, 1648, 779));
    EXPECT_EQ (scaffold.getHeaderBar().getBrandText(), "HARROWVANE");

    auto& header = scaffold.getHeaderBar();
    EXPECT_EQ (header.getSlotBounds (&scaffold.getPresetSelector()), R (1108, 18, 286, 32));
    EXPECT_EQ (header.getSlotBounds (&scaffold.getMenuControl()), R (1620, 18, 38, 32));
    EXPECT_EQ (header.getSlotBounds (&scaffold.getInitButton()), R (1024, 18, 72, 32));
    ASSERT_NE (scaffold.getABControl(), nullptr);
    EXPECT_EQ (header.getSlotBounds (scaffold.getABControl()), R (1498, 18, 70, 32));
    // Six header slots with the A/B control; the next case has five without it.
    EXPECT_EQ (header.getSlotCount(), 6);

    auto& footer = scaffold.getFooterBar();
    EXPECT_EQ (footer.getSlotBounds (&scaffold.getOutputModeControl()), R (1486, 6, 174, 44));
    EXPECT_EQ (footer.getSlotBounds (&scaffold.getVersionLabel()), R (1030, 6, 80, 44));
    EXPECT_EQ (footer.getSlotCount(), 8);

    scaffold.setFooterLabelText ("v1.2.0");
    EXPECT_EQ (scaffold.getVersionLabel().getText(), "v1.2.0");
    scaffold.setTitles ("Name", "Tagline");
    EXPECT_EQ (header.getTitle(), "Name");
    EXPECT_EQ (header.getSubtitle(), "Tagline");
}

TEST (PluginEditorScaffold, LeavesOutTheABControlWhenTheConfigurationSaysSo)
{
    FixtureProcessor processor (laneParameters (false));
    PluginEditorScaffold scaffold (processor.state(), configFor (150, false));
    EXPECT_EQ (scaffold.getABControl(), nullptr);
    EXPECT_EQ (scaffold.getHeaderBar().getSlotCount(), 5);
}

TEST (PluginEditorScaffold, SplitsEachLaneBetweenItsTopAndBottomComponents)
{
    // Lane heights are set through the frame's logical height: the lanes take what is left. The
    // bottom component gets the footer height (clamped to the lane), the top one the rest less
    // an 8-unit gap: a lane of 369 with a footer of 170 is 191 above, the gap, then 170 below.
    struct Case
    {
        // Negative values count as 0, and values beyond the lane count as the whole lane.
        int footerHeight;
        int frameHeight;
        R lane, top, bottom;
    } cases[] {
        { 170, 951, R (152, 100, 1232, 369), R (152, 100, 1232, 191), R (152, 299, 1232, 170) },
        { 150, 951, R (152, 100, 1232, 369), R (152, 100, 1232, 211), R (152, 319, 1232, 150) },
        { -20, 951, R (152, 100, 1232, 369), R (152, 100, 1232, 361), R (152, 469, 1232, 0) },
        { 170, 1400, R (152, 100, 1232, 594), R (152, 100, 1232, 416), R (152, 524, 1232, 170) },
        { 5000, 951, R (152, 100, 1232, 369), R (152, 100, 1232, 0), R (152, 100, 1232, 369) },
    };

    for (const auto& c : cases)
    {
        FixtureProcessor processor (laneParameters (false));
        PluginEditorScaffold scaffold (processor.state(), configFor (c.footerHeight));
        scaffold.setSize (1672, c.frameHeight);

        juce::Component top, bottom;
        scaffold.setLaneTopComponent (0, &top);
        scaffold.setLaneBottomComponent (0, &bottom);

        SCOPED_TRACE (juce::String (c.footerHeight) + " in a frame of height " + juce::String (c.frameHeight));
        EXPECT_EQ (laneBoundsOf (scaffold, 0), c.lane);
        EXPECT_EQ (bottom.getBounds(), c.bottom);
        EXPECT_EQ (top.getBounds(), c.top);
        // Placed lane components become children of the scaffold and are made visible.
        EXPECT_EQ (top.getParentComponent(), &scaffold);
        EXPECT_TRUE (top.isVisible());
    }
}

TEST (PluginEditorScaffold, HidesTheSecondLanesComponentsWithoutMovingThemWhileLinked)
{
    FixtureProcessor processor (laneParameters (true));
    PluginEditorScaffold scaffold (processor.state(), configFor());

    juce::Component top, bottom;
    top.setBounds (1, 2, 3, 4);
    bottom.setBounds (5, 6, 7, 8);
    scaffold.setLaneTopComponent (1, &top);
    scaffold.setLaneBottomComponent (1, &bottom);

    // With link on, lane 1's components are hidden and keep their earlier bounds, so layout leaves
    // them untouched instead of resizing them.
    EXPECT_FALSE (top.isVisible());
    EXPECT_FALSE (bottom.isVisible());
    EXPECT_EQ (top.getBounds(), R (1, 2, 3, 4));
    EXPECT_EQ (bottom.getBounds(), R (5, 6, 7, 8));
}

TEST (PluginEditorScaffold, ReplacingOrClearingALanePlaceTakesTheOldComponentOff)
{
    FixtureProcessor processor (laneParameters (false));
    PluginEditorScaffold scaffold (processor.state(), configFor());

    juce::Component first, second;
    scaffold.setLaneTopComponent (0, &first);
    const int children = scaffold.getNumChildComponents();

    // Setting the same component again must neither add a second child nor leave it detached.
    scaffold.setLaneTopComponent (0, &first); // the same one again: removed and added once more
    EXPECT_EQ (scaffold.getNumChildComponents(), children);
    EXPECT_EQ (first.getParentComponent(), &scaffold);

    // Replacing takes the previous component off the scaffold, leaving only the new one as a
    // child.
    scaffold.setLaneTopComponent (0, &second);
    EXPECT_EQ (first.getParentComponent(), nullptr);
    EXPECT_EQ (second.getParentComponent(), &scaffold);

    scaffold.setLaneTopComponent (0, nullptr);
    EXPECT_EQ (second.getParentComponent(), nullptr);
    EXPECT_EQ (scaffold.getLaneTopComponent (0), nullptr);
}

TEST (PluginEditorScaffold, ScalesAndGrowsIntoTheOwnersArea)
{
    struct Case
    {
        // The area passed to setScaledBounds, in the owner's coordinates.
        R area;
        float scale;
        R frame;   // logical bounds
        R content; // where the scaled frame lands
    } cases[] {
        { { 0, 0, 1672, 951 }, 1.0f, { 0, 0, 1672, 951 }, { 0, 0, 1672, 951 } },
        { { 0, 0, 2000, 951 }, 1.0f, { 0, 0, 2000, 951 }, { 0, 0, 2000, 951 } },
        { { 0, 0, 836, 600 }, 0.5f, { 0, 0, 1672, 1200 }, { 0, 0, 836, 600 } },
        { { 0, 0, 836, 476 }, 0.5f, { 0, 0, 1672, 951 }, { 0, 0, 836, 476 } },
        { { 10, 20, 3344, 1902 }, 2.0f, { 0, 0, 1672, 951 }, { 10, 20, 3344, 1902 } },
        // Nearly the design ratio: round (951 s) = 381 fills the height, so nothing grows.
        { { 0, 0, 669, 381 }, 669.0f / 1672.0f, { 0, 0, 1672, 951 }, { 0, 0, 669, 381 } },
    };

    // In every case the scale equals the smaller of width / 1672 and height / 951, and the spare
    // room in the other direction becomes logical size. An area of 2000 x 951 gives min (1.196, 1)
    // = 1 and a 2000-wide frame. An area of 836 x 600 gives 0.5 and 600 / 0.5 = 1200 logical rows.
    // At 836 x 476, round (951 x 0.5) = 476 already fills the height, so the frame stays 951.
    for (const auto& c : cases)
    {
        FixtureProcessor processor (laneParameters (false));
        PluginEditorScaffold scaffold (processor.state(), configFor());
        scaffold.setScaledBounds (c.area);
        SCOPED_TRACE (c.area.toString());

        EXPECT_FLOAT_EQ (scaffold.getScale(), c.scale);
        EXPECT_EQ (scaffold.getBounds(), c.frame);
        EXPECT_EQ (scaffold.getContentBounds(), c.content);
        // Mapping the logical bounds through the transform must land on the content origin, with
        // the logical width scaled by the chosen factor.
        const auto mapped = scaffold.getBounds().toFloat().transformedBy (scaffold.getTransform());
        EXPECT_NEAR (mapped.getX(), (float) c.content.getX(), 0.01f);
        EXPECT_NEAR (mapped.getY(), (float) c.content.getY(), 0.01f);
        EXPECT_NEAR (mapped.getWidth(), (float) c.frame.getWidth() * c.scale, 0.01f);
        // The effect area keeps its 12-pixel side insets at any logical width, for example 2000 -
        // 24 = 1976.
        EXPECT_EQ (scaffold.getEffect().getWidth(), c.frame.getWidth() - 24);
    }
}

TEST (PluginEditorScaffold, AnEmptyAreaKeepsScaleOneAndNoTransform)
{
    for (auto area : { R(), R (5, 5, 0, 300), R (0, 0, 300, -1) })
    {
        FixtureProcessor processor (laneParameters (false));
        PluginEditorScaffold scaffold (processor.state(), configFor());
        // A real scale of 0.5 is set first, so the empty area has a non-trivial scale and
        // transform to reset.
        scaffold.setScaledBounds (R (0, 0, 836, 476));
        scaffold.setScaledBounds (area);

        EXPECT_FLOAT_EQ (scaffold.getScale(), 1.0f);
        EXPECT_TRUE (scaffold.getTransform().isIdentity());
        // The content bounds echo the given area unchanged, even when its size is zero or
        // negative.
        EXPECT_EQ (scaffold.getContentBounds(), area);
    }
}
