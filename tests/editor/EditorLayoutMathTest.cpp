/*
 * Tests the pure layout arithmetic that sizes and places the editor's parts. fitWindow turns a
 * window size into a scale, a logical frame no smaller than the design size, and a content
 * rectangle. headerSlots, footerSlots and broadStrip place bar items in design units.
 * laneLowerBounds, shelfStrip, bandRow, shelfColumn and characterKnobBounds divide a lane. Fixed
 * tables pin exact rectangles, and sweeps over widths and window sizes check only invariants such
 * as containment, non-overlap and non-negative sizes.
 */
#include <gtest/gtest.h>

#include "editor/EditorLayoutMath.h"

#include <cmath>
#include <vector>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::brackenmoor::editorlayout;
using Rect = juce::Rectangle<int>;

// Checks each unordered pair once, since j starts past i, so five items make ten checks.
// Rectangles that only share an edge do not count as intersecting.
void expectNoOverlaps (const std::vector<std::pair<const char*, Rect>>& items, const juce::String& context)
{
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE (items[i].second.intersects (items[j].second))
                << context << ": " << items[i].first << " " << items[i].second.toString() << " overlaps "
                << items[j].first << " " << items[j].second.toString();
}

// A rectangle passes when it lies wholly inside the area, its edges included.
void expectInside (const std::vector<std::pair<const char*, Rect>>& items, Rect area, const juce::String& context)
{
    for (const auto& [name, r] : items)
        EXPECT_TRUE (area.contains (r)) << context << ": " << name << " " << r.toString() << " leaves " << area.toString();
}

TEST (FitWindow, ScaleLogicalSizeAndContentForTheNamedSizes)
{
    const struct
    {
        int w, h;
        float scale;
        int logicalW, logicalH;
        // The content is the logical frame drawn at the scale and centred in the window. For 0 x 0
        // at scale 1 the offsets are (0 - 1672) / 2 = -836 and (0 - 951) / 2 = -475.5, shown as
        // -475. For 5 x 3 the scale stops at 0.01, giving 17 x 10 at (-6, -3).
        Rect content;
    } cases[] {
        { 836, 476, 0.5f, 1672, 951, { 0, 0, 836, 476 } }, // 951 * 0.5 rounds to 476 (half to even)
        { 1672, 951, 1.0f, 1672, 951, { 0, 0, 1672, 951 } },
        { 2000, 951, 1.0f, 2000, 951, { 0, 0, 2000, 951 } },
        { 836, 1000, 0.5f, 1672, 2000, { 0, 0, 836, 1000 } },
        { 669, 380, 380.0f / 951.0f, 1672, 951, { 0, 0, 668, 380 } },
        { 3344, 1902, 2.0f, 1672, 951, { 0, 0, 3344, 1902 } },
        { 1001, 777, 1001.0f / 1672.0f, 1672, 1298, { 0, 0, 1001, 777 } },
        { 0, 0, 1.0f, 1672, 951, { -836, -475, 1672, 951 } },
        { -20, 500, 1.0f, 1672, 951, { -846, -225, 1672, 951 } },
        { 5, 3, 0.01f, 1672, 951, { -6, -3, 17, 10 } }, // the scale never drops below 0.01
    };

    // A window wider than the design's proportions keeps scale 1 and widens the logical frame:
    // 2000 x 951 gives a 2000-wide frame. A taller one grows the height instead: 1001 x 777 at
    // scale 1001 / 1672 gives a height of 1298.
    for (const auto& c : cases)
    {
        const auto fit = fitWindow (c.w, c.h);
        EXPECT_FLOAT_EQ (fit.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ (fit.logicalWidth, c.logicalW) << c.w << "x" << c.h;
        EXPECT_EQ (fit.logicalHeight, c.logicalH) << c.w << "x" << c.h;
        EXPECT_EQ (fit.content, c.content) << c.w << "x" << c.h << " gave " << fit.content.toString();
    }
}

TEST (FitWindow, EveryAllowedSizeIsFilledWithoutABar)
{
    // Growing the logical size by whole units can overshoot the window by up to one scaled unit,
    // split between both sides; it never leaves more than a pixel uncovered.
    for (int w = 669; w <= 3344; w += 37)
        for (int h = 380; h <= 1902; h += 29)
        {
            const auto fit = fitWindow (w, h);
            // One logical unit spans `scale` pixels, rounded up: 1 pixel at scale 0.5, 2 at scale
            // 2.
            const auto overshoot = (int) std::ceil (fit.scale);
            EXPECT_GE (fit.logicalWidth, designWidth);
            EXPECT_GE (fit.logicalHeight, designHeight);
            // Together with the origin checks below, this allows at most one uncovered pixel per
            // axis.
            EXPECT_GE (fit.content.getWidth(), w - 1) << w << "x" << h;
            EXPECT_GE (fit.content.getHeight(), h - 1) << w << "x" << h;
            EXPECT_LE (fit.content.getWidth(), w + overshoot) << w << "x" << h;
            EXPECT_LE (fit.content.getHeight(), h + overshoot) << w << "x" << h;
            EXPECT_LE (std::abs (fit.content.getX()), 1) << w << "x" << h;
            EXPECT_LE (std::abs (fit.content.getY()), 1) << w << "x" << h;
        }
}

TEST (HeaderSlots, PositionsWithAndWithoutTheABControl)
{
    const struct
    {
        int width;
        bool ab;
        Rect preset, undoRedo, copyPaste, menu;
        // Empty when the slots are laid out without the A/B control.
        std::optional<Rect> abSlot;
    } cases[] {
        { 1672, true, { 1104, 18, 260, 32 }, { 1376, 18, 78, 32 }, { 1544, 18, 44, 32 }, { 1598, 18, 38, 32 }, Rect { 1464, 18, 70, 32 } },
        { 1672, false, { 1104, 18, 260, 32 }, { 1376, 18, 78, 32 }, { 1464, 18, 44, 32 }, { 1598, 18, 38, 32 }, std::nullopt },
        { 2000, true, { 1268, 18, 260, 32 }, { 1540, 18, 78, 32 }, { 1708, 18, 44, 32 }, { 1926, 18, 38, 32 }, Rect { 1628, 18, 70, 32 } },
        { 2000, false, { 1268, 18, 260, 32 }, { 1540, 18, 78, 32 }, { 1628, 18, 44, 32 }, { 1926, 18, 38, 32 }, std::nullopt },
        // A frame never narrower than the design.
        { 900, true, { 1104, 18, 260, 32 }, { 1376, 18, 78, 32 }, { 1544, 18, 44, 32 }, { 1598, 18, 38, 32 }, Rect { 1464, 18, 70, 32 } },
    };

    // The table shows the menu at width - 74, while the preset-to-copy/paste group moves by half
    // the extra width: from 1104 at 1672 to 1268 at 2000. Without A/B, copy/paste takes A/B's x of
    // 1464. Width 900 gives the 1672 layout.
    for (const auto& c : cases)
    {
        const auto s = headerSlots (c.width, c.ab);
        const auto context = juce::String (c.width) + (c.ab ? " with A/B" : " without A/B");
        EXPECT_EQ (s.presetSelector, c.preset) << context;
        EXPECT_EQ (s.undoRedo, c.undoRedo) << context;
        EXPECT_EQ (s.copyPaste, c.copyPaste) << context;
        EXPECT_EQ (s.menu, c.menu) << context;
        EXPECT_EQ (s.ab, c.abSlot) << context;
    }
}

TEST (HeaderAndFooterSlots, EveryItemFitsItsBarWithoutOverlapAtAnyWidth)
{
    for (int width : { 1672, 1673, 2000, 2793, 4000 })
    {
        const auto header = headerSlots (width, true);
        // The dereference relies on A/B being requested in the call above, so the slot is set.
        const std::vector<std::pair<const char*, Rect>> headerItems {
            { "preset", header.presetSelector }, { "undo/redo", header.undoRedo }, { "A/B", *header.ab }, { "copy/paste", header.copyPaste }, { "menu", header.menu }
        };
        const Rect headerBar (0, 0, barWidth (width), 68);
        expectInside (headerItems, headerBar.withTrimmedRight (barRightMargin), "header at " + juce::String (width));
        expectNoOverlaps (headerItems, "header at " + juce::String (width));

        // The header's title block, centred in the bar, stays clear of the right-hand controls.
        const Rect titleBlock ((headerBar.getWidth() - 520) / 2, 8, 520, 52);
        EXPECT_LT (titleBlock.getRight(), header.presetSelector.getX()) << width;

        const auto footer = footerSlots (width);
        for (auto mode : { LaneMode::Stereo, LaneMode::LeftRight, LaneMode::MidSide })
        {
            const auto strip = broadStrip (mode);
            std::vector<std::pair<const char*, Rect>> footerItems {
                { "oversampling", footer.oversampling }, { "latency", footer.latency }, { "sample rate", footer.sampleRate }, { "input meters", footer.inputMeters }, { "output meters", footer.outputMeters }, { "output mode", footer.outputMode }, { "cpu", footer.cpu }, { "version", footer.versionLabel }, { "BROAD", strip.broadLabel }, { "lane A letter", strip.laneLabels[0] }
            };
            for (size_t band = 0; band < 3; ++band)
            {
                footerItems.push_back ({ "lane A band label", strip.bandLabels[0][band] });
                footerItems.push_back ({ "lane A button", strip.buttons[0][band] });
            }
            // In Stereo mode only lane A's BROAD items are checked; lane B's are added for the
            // split modes.
            if (mode != LaneMode::Stereo)
            {
                footerItems.push_back ({ "lane B letter", strip.laneLabels[1] });
                for (size_t band = 0; band < 3; ++band)
                {
                    footerItems.push_back ({ "lane B band label", strip.bandLabels[1][band] });
                    footerItems.push_back ({ "lane B button", strip.buttons[1][band] });
                }
            }

            const auto context = "footer at " + juce::String (width) + " in mode " + juce::String ((int) mode);
            expectInside (footerItems, { 0, 0, barWidth (width) - barRightMargin, 56 }, context);
            expectNoOverlaps (footerItems, context);
        }
    }
}

// The left-hand items are fixed, and each right-hand item keeps its distance from the right edge:
// output meters at width - 672, output mode at width - 302, CPU at width - 162 and version at
// width - 82.
TEST (FooterSlots, RightHandItemsFollowTheFrameWidth)
{
    const struct
    {
        int width;
        Rect outputMeters, outputMode, cpu, version;
    } cases[] {
        { 1672, { 1000, 6, 360, 44 }, { 1370, 6, 130, 44 }, { 1510, 6, 72, 44 }, { 1590, 26, 46, 18 } },
        { 2000, { 1328, 6, 360, 44 }, { 1698, 6, 130, 44 }, { 1838, 6, 72, 44 }, { 1918, 26, 46, 18 } },
    };

    for (const auto& c : cases)
    {
        const auto s = footerSlots (c.width);
        EXPECT_EQ (s.oversampling, Rect (12, 6, 104, 44));
        EXPECT_EQ (s.latency, Rect (124, 6, 80, 44));
        EXPECT_EQ (s.sampleRate, Rect (212, 6, 100, 44));
        EXPECT_EQ (s.inputMeters, Rect (320, 6, 360, 44));
        EXPECT_EQ (s.outputMeters, c.outputMeters) << c.width;
        EXPECT_EQ (s.outputMode, c.outputMode) << c.width;
        EXPECT_EQ (s.cpu, c.cpu) << c.width;
        EXPECT_EQ (s.versionLabel, c.version) << c.width;
    }
}

// Buttons are 32 wide on a 36 pitch, and their captions sit above them at y 9. Lane A's letter is
// 18 left of its first button, a 12-wide letter plus a 6 gap. Stereo shifts lane A right by 56,
// while lane B's slots stay fixed in every mode.
TEST (BroadStrip, PositionsPerMode)
{
    const struct
    {
        LaneMode mode;
        int laneALetterX;
        int firstButtonA;
    } cases[] {
        { LaneMode::Stereo, 794, 812 }, // the letter sits left of the buttons, never under one
        { LaneMode::LeftRight, 738, 756 },
        { LaneMode::MidSide, 738, 756 },
    };

    for (const auto& c : cases)
    {
        const auto s = broadStrip (c.mode);
        EXPECT_EQ (s.broadLabel, Rect (690, 23, 44, 24));
        EXPECT_EQ (s.laneLabels[0], Rect (c.laneALetterX, 23, 12, 24));
        EXPECT_EQ (s.laneLabels[1], Rect (874, 23, 12, 24));
        for (int band = 0; band < 3; ++band)
        {
            EXPECT_EQ (s.buttons[0][(size_t) band], Rect (c.firstButtonA + 36 * band, 23, 32, 24));
            EXPECT_EQ (s.bandLabels[0][(size_t) band], Rect (c.firstButtonA + 36 * band, 9, 32, 12));
            EXPECT_EQ (s.buttons[1][(size_t) band], Rect (892 + 36 * band, 23, 32, 24));
            EXPECT_EQ (s.bandLabels[1][(size_t) band], Rect (892 + 36 * band, 9, 32, 12));
        }
    }
}

// The band row is inset 6 at the sides and 3 at the bottom, with 103 kept free on each side: x 200
// + 6 + 103 = 309, width 1000 - 12 - 206 = 782, y 100 + 400 - 3 - 170 = 327. The curve starts 10
// past the 95-wide low column at 6, and its height is 400 - 6 - 178 = 216.
TEST (LaneGeometry, RoomyLaneGivesTheDesignPositions)
{
    // A lane content rectangle of the design layout's size class.
    const Rect lane (200, 100, 1000, 400);
    EXPECT_EQ (laneLowerBounds (lane), Rect (309, 327, 782, 170));

    const auto strip = shelfStrip (lane.getWidth(), lane.getHeight());
    ASSERT_TRUE (strip.has_value());
    EXPECT_EQ (strip->low.title, Rect (6, 5, 95, 16));
    EXPECT_EQ (strip->low.button, Rect (24, 27, 58, 32));
    EXPECT_EQ (strip->low.freqKnob, Rect (6, 69, 95, 80));
    EXPECT_EQ (strip->low.gainKnob, Rect (6, 159, 95, 100));
    EXPECT_EQ (strip->high.title, Rect (899, 5, 95, 16));
    EXPECT_EQ (strip->high.gainKnob, Rect (899, 159, 95, 100));
    EXPECT_EQ (strip->curve, Rect (111, 3, 778, 216));

    // Three 258-wide cells with 2-unit gaps and margins fill 3 * 258 + 4 * 2 = 782; their height
    // is 170 - 6 = 164.
    const auto row = bandRow (782, 170);
    ASSERT_TRUE (row.has_value());
    EXPECT_EQ ((*row)[0], Rect (2, 3, 258, 164));
    EXPECT_EQ ((*row)[1], Rect (262, 3, 258, 164));
    EXPECT_EQ ((*row)[2], Rect (522, 3, 258, 164));

    // In the lane's coordinates the band row clears both shelf columns and the curve.
    const auto rowInLane = laneLowerBounds (lane) - lane.getPosition();
    EXPECT_GT (rowInLane.getX(), strip->low.gainKnob.getRight());
    EXPECT_LT (rowInLane.getRight(), strip->high.gainKnob.getX());
    EXPECT_GT (rowInLane.getY(), strip->curve.getBottom());
}

TEST (LaneGeometry, TallLanesGrowTheCurveButNotTheBandRow)
{
    const Rect lane (0, 0, 1000, 1400);
    EXPECT_EQ (laneLowerBounds (lane).getHeight(), 170);
    // Only the curve takes the extra height: 1400 - 6 = 1394, less the 178 kept for the band row.
    EXPECT_EQ (shelfStrip (1000, 1400)->curve.getHeight(), 1394 - 178);
}

TEST (LaneGeometry, TooSmallHoldersPlaceNothingAndNothingGoesNegative)
{
    // The limits are pinned one unit apart: shelfStrip needs width 13 and height 7, and bandRow
    // needs width 3 and height 7; below them the result is empty rather than negative.
    EXPECT_FALSE (shelfStrip (12, 400).has_value());
    EXPECT_FALSE (shelfStrip (400, 6).has_value());
    EXPECT_TRUE (shelfStrip (13, 7).has_value());
    EXPECT_FALSE (bandRow (2, 100).has_value());
    EXPECT_FALSE (bandRow (100, 6).has_value());
    EXPECT_TRUE (bandRow (3, 7).has_value());

    for (int w : { 0, 5, 13, 50, 120, 220 })
        for (int h : { 0, 6, 7, 40, 150, 300 })
        {
            const auto lower = laneLowerBounds ({ 0, 0, w, h });
            EXPECT_GE (lower.getWidth(), 0) << w << "x" << h;
            EXPECT_GE (lower.getHeight(), 0) << w << "x" << h;
            if (auto strip = shelfStrip (w, h))
            {
                for (auto r : { strip->curve, strip->low.title, strip->high.title, strip->low.gainKnob, strip->high.button })
                {
                    EXPECT_GE (r.getWidth(), 0) << w << "x" << h;
                    EXPECT_GE (r.getHeight(), 0) << w << "x" << h;
                }
            }
            if (auto row = bandRow (w, h))
            {
                for (auto r : *row)
                    EXPECT_GE (r.getWidth(), 0) << w << "x" << h;
            }
        }

    EXPECT_EQ (characterKnobBounds (170, 200), Rect (6, 6, 158, 188));
    // The 6-unit inset stays in place, and the size clamps at zero when the holder is smaller than
    // the inset.
    EXPECT_EQ (characterKnobBounds (5, 0), Rect (6, 6, 0, 0));
}

TEST (LaneGeometry, AShortColumnLetsItsItemsRideUp)
{
    // 40 units: title 16, gap 6, then 18 left for the 32-high button, which moves up by 7.
    const auto c = shelfColumn ({ 0, 0, 95, 44 });
    EXPECT_EQ (c.title, Rect (0, 2, 95, 16));
    // Without the shift the button would start at 2 + 16 + 6 = 24; it starts at 17.
    EXPECT_EQ (c.button, Rect (18, 17, 58, 32));
    EXPECT_EQ (c.freqKnob.getY(), 42 - 40);
}
} // namespace
