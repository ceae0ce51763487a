/*
 * Tests the spectrum chart in two layers. The static painter and legend helpers are driven
 * directly with hand-built snapshots and rendered off-screen. The component is then checked for
 * its defaults, for chip clicks that toggle traces and fire the callbacks, and for its setters and
 * repaints. Pixels are compared with a black background within small colour distances. Legend
 * geometry is asserted in exact pixels, including ids for extra traces and the gaps between chips.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/MouseEvents.h"
#include "support/RepaintCounter.h"
#include "ui_kit/chart/SpectrumChartComponent.h"
#include "ui_kit/chart/SpectrumChartMapping.h"
#include "ui_kit/style/Theme.h"

#include <limits>
#include <vector>

namespace controls = harrowvane::ui_velmar::controls;
namespace style = harrowvane::ui_velmar::style;
using namespace harrowvane::testing;
using controls::SpectrumChartComponent;
using controls::SpectrumChartExtraTrace;
using controls::SpectrumChartMapping;
using controls::SpectrumChartSnapshot;
using controls::SpectrumChartTraceConfig;
using controls::SpectrumChartVisibility;

namespace
{
// Both the fill for every render and the colour that "painted" is measured against.
const juce::Colour background { 0xFF000000 };

// Paints with accent role 16 and scale 1.0, the values a fresh component reports, so the images
// match what the component would draw by default.
juce::Image paintChart (int w, int h, const SpectrumChartSnapshot& snapshot,
                        SpectrumChartVisibility visibility = {}, SpectrumChartTraceConfig config = {},
                        const std::vector<SpectrumChartExtraTrace>& extras = {})
{
    return renderDrawing (
        w, h, [&] (juce::Graphics& g) {
            SpectrumChartComponent::paintChart (g, { 0.0f, 0.0f, (float) w, (float) h }, snapshot, visibility, 16, 1.0f,
                                                config, extras);
        },
        background);
}

// The first row from firstRow down whose pixel in the column differs from the background, or -1.
int topmostPaintedRow (const juce::Image& image, int x, int firstRow)
{
    // A distance above 8 counts as painted. Returning -1 means the column is empty from firstRow
    // down.
    for (int y = firstRow; y < image.getHeight(); ++y)
        if (colourDistance (image.getPixelAt (x, y), background) > 8)
            return y;
    return -1;
}
} // namespace

TEST (SpectrumChartPainter, DrawsTracesOnlyWhenThereIsData)
{
    const std::vector<float> levels (256, -30.0f);
    const float single[] = { -30.0f };

    SpectrumChartExtraTrace extra;
    extra.values = levels.data();
    extra.count = levels.size();
    extra.showInLegend = false; // keeps the IN chip where the probe below looks for it
    SpectrumChartExtraTrace hiddenExtra = extra;
    hiddenExtra.visible = false;
    SpectrumChartExtraTrace shortExtra = extra;
    // A single value is not enough for a trace, so this copy must not count as data.
    shortExtra.count = 1;

    struct Case
    {
        const char* name;
        bool valid;
        std::size_t bins;
        const float* input;
        const float* output;
        std::vector<SpectrumChartExtraTrace> extras;
        bool waiting;
    };
    // The waiting text shows when no drawable data exists. That covers an invalid snapshot, a
    // one-bin snapshot and a missing input even when the output is set. An extra trace with enough
    // values counts as data even when hidden, while a one-value extra does not.
    const Case cases[] = {
        { "invalid snapshot", false, 256, levels.data(), levels.data(), {}, true },
        { "valid, one bin", true, 1, single, single, {}, true },
        { "valid, no input, output set", true, 256, nullptr, levels.data(), {}, true },
        { "valid with input", true, 256, levels.data(), nullptr, {}, false },
        { "short extra trace only", false, 0, nullptr, nullptr, { shortExtra }, true },
        { "usable extra trace only", false, 0, nullptr, nullptr, { extra }, false },
        { "hidden extra trace still counts as data", false, 0, nullptr, nullptr, { hiddenExtra }, false },
    };

    // A box roughly centred in the 600 x 330 chart.
    const juce::Rectangle<int> centre { 200, 150, 200, 30 }; // where the waiting text goes
    for (const auto& c : cases)
    {
        SpectrumChartSnapshot snapshot;
        snapshot.valid = c.valid;
        snapshot.binCount = c.bins;
        snapshot.inputDb = c.input;
        snapshot.outputDb = c.output;
        // Input only, so the area around the centre stays empty while traces are drawn.
        SpectrumChartVisibility visibility { true, false, false };
        const auto image = paintChart (600, 330, snapshot, visibility, {}, c.extras);

        // The bottom-left pixel is where the baseline is drawn when traces are drawn.
        const auto baseline = image.getPixelAt (5, 329);
        if (c.waiting)
        {
            EXPECT_TRUE (areaHasPixelsOtherThan (image, centre, background, 8)) << c.name;
            // While waiting, no baseline is drawn.
            EXPECT_TRUE (pixelIs (image, 5, 329, background)) << c.name;
        }
        else
        {
            // The -30 dB trace lies lower, so this band at y 60 stays empty when traces are drawn.
            EXPECT_TRUE (areaIs (image, centre.withY (60), background)) << c.name; // above the -30 dB trace
            // The accent-coloured baseline.
            EXPECT_GT (colourDistance (baseline, background), 8) << c.name;
            EXPECT_GT (baseline.getRed(), baseline.getBlue()) << c.name;
        }

        // The legend is drawn either way: the IN chip's dot.
        const auto chips = SpectrumChartComponent::legendChipBounds ({ 0.0f, 0.0f, 600.0f, 330.0f });
        // The IN chip's dot sits 7 right and 9 down in the chip, drawn in the default input
        // colour.
        EXPECT_TRUE (pixelIs (image, chips[0].getX() + 7, chips[0].getY() + 9, juce::Colour (0xFF6F777B), 8)) << c.name;
    }
}

TEST (SpectrumChartPainter, DifferenceTraceIsFadedTwiceTowards20kHz)
{
    // 24 dB more output than input around 19 kHz: faded to 12 when computed, to 6 when drawn.
    const float input[] = { -30.0f, -30.0f, -30.0f };
    const float output[] = { -6.0f, -6.0f, -6.0f };
    SpectrumChartSnapshot snapshot;
    snapshot.valid = true;
    snapshot.binCount = 3;
    snapshot.inputDb = input;
    snapshot.outputDb = output;
    // Bins at 18990, 19000 and 19010 Hz, so the middle bin lies on 19 kHz.
    snapshot.binFrequency = [] (std::size_t i) { return 18990.0f + 10.0f * (float) i; };

    const int w = 1000, h = 360;
    const auto image = paintChart (w, h, snapshot, { false, false, true });
    // The column of the 19 kHz bin and the row a 6 dB difference maps to, both from the same
    // mapping the painter uses.
    const auto x = juce::roundToInt (SpectrumChartMapping::frequencyToX (19000.0f, { 0.0f, 0.0f, (float) w, (float) h }));
    const auto expectedY = SpectrumChartMapping::differenceToY (6.0f, { 0.0f, 0.0f, (float) w, (float) h });
    // Start below the legend row. The neighbouring bins lie a little higher; a single fade would
    // put the trace 120 rows up, none at the top.
    EXPECT_NEAR (topmostPaintedRow (image, x, 50), expectedY, 4.0f);
}

TEST (SpectrumChartPainter, SilenceLiesOnTheBottomEdgeAndAHiddenOrAbsentTraceIsNotDrawn)
{
    const std::vector<float> silence (256, -90.0f), loud (256, -30.0f);
    SpectrumChartSnapshot snapshot;
    snapshot.valid = true;
    snapshot.binCount = 256;
    snapshot.inputDb = silence.data();
    snapshot.outputDb = loud.data();

    // Input alone: nothing above the last few rows except the legend.
    const auto inputOnly = paintChart (600, 330, snapshot, { true, false, false });
    // Silence at -90 dB lies on the bottom edge, so rows 60..325 stay empty and only the last four
    // rows are painted.
    EXPECT_TRUE (areaIs (inputOnly, { 0, 60, 600, 265 }, background));
    EXPECT_TRUE (areaHasPixelsOtherThan (inputOnly, { 0, 326, 600, 4 }, background));

    // The output trace at -30 dB, unless hidden or unavailable.
    const juce::Rectangle<int> traceBand { 100, 150, 400, 12 };
    EXPECT_TRUE (areaHasPixelsOtherThan (paintChart (600, 330, snapshot, { false, true, false }), traceBand, background, 8));
    EXPECT_TRUE (areaIs (paintChart (600, 330, snapshot, { false, false, false }), traceBand, background));
    SpectrumChartTraceConfig noOutput;
    noOutput.outputAvailable = false;
    // Marking the output unavailable suppresses the trace even though its visibility flag is on.
    EXPECT_TRUE (areaIs (paintChart (600, 330, snapshot, { false, true, false }, noOutput), traceBand, background));
}

TEST (SpectrumChartLegend, ChipsAreRightAlignedWithFourPixelGaps)
{
    const auto chips = SpectrumChartComponent::legendChipBounds ({ 0.0f, 0.0f, 600.0f, 300.0f });
    // The chips are 48, 48 and 52 wide with two 4-px gaps, 156 in all, right-aligned to 600: 600 -
    // 156 = 444.
    EXPECT_EQ (chips[0], juce::Rectangle<int> (444, 28, 48, 18));
    EXPECT_EQ (chips[1], juce::Rectangle<int> (496, 28, 48, 18));
    EXPECT_EQ (chips[2], juce::Rectangle<int> (548, 28, 52, 18));

    // Fractional areas round the row's left edge and top.
    const auto shifted = SpectrumChartComponent::legendChipBounds ({ 10.4f, 5.6f, 600.0f, 300.0f });
    // 444 + 10.4 rounds to 454, and 28 + 5.6 rounds to 34. The row keeps its width, so it ends at
    // 454 + 156 = 610.
    EXPECT_EQ (shifted[0], juce::Rectangle<int> (454, 34, 48, 18));
    EXPECT_EQ (shifted[2].getRight(), 610);
}

TEST (SpectrumChartLegend, HitTestingFollowsTheChipsAndSkipsTheGaps)
{
    const juce::Rectangle<float> area { 0.0f, 0.0f, 600.0f, 300.0f };
    struct Case
    {
        int x, y, id;
    };
    // Chips are half-open: IN covers x 444..491 and y 28..45. x 492..495 is the gap.
    const Case cases[] = {
        { 444, 28, 0 }, // top-left corner is inside
        { 491, 45, 0 },
        { 492, 36, -1 }, // the 4-pixel gap
        { 495, 36, -1 },
        { 496, 36, 1 },
        { 548, 36, 2 },
        { 599, 36, 2 },
        { 600, 36, -1 }, // right and bottom edges are outside
        { 560, 46, -1 },
        { 560, 27, -1 },
        { 10, 10, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ c.x, c.y }, area), c.id) << c.x << ", " << c.y;

    // Without an input trace the row shrinks to OUT and DIFF.
    SpectrumChartTraceConfig noInput;
    noInput.inputAvailable = false;
    // Without IN, OUT and DIFF take 48 + 4 + 52 = 104 and start at 496. Ids stay fixed, so OUT is
    // still 1.
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 450, 36 }, area, noInput), -1);
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 500, 36 }, area, noInput), 1);

    // Extra traces: widths from the label (an empty one shows "TRACE"), ids from the vector index
    // even when an earlier trace has no chip.
    std::vector<SpectrumChartExtraTrace> extras (3);
    extras[0].showInLegend = false;
    extras[1].label = "TENLETTERS"; // 94 pixels
    extras[2].label = "";           // "TRACE": 59 pixels
    // Row: 48 + 48 + 52 + 94 + 59 and four gaps = 317, starting at 283.
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 283, 36 }, area, {}, extras), 0);
    // The spans are IN 283..330, OUT 335..382, DIFF 387..438, id 4 443..536 and id 5 541..599,
    // with 4-px gaps between them.
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 438, 36 }, area, {}, extras), 2);
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 440, 36 }, area, {}, extras), -1);
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 443, 36 }, area, {}, extras), 4);
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 536, 36 }, area, {}, extras), 4);
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 538, 36 }, area, {}, extras), -1);
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 541, 36 }, area, {}, extras), 5);
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 599, 36 }, area, {}, extras), 5);
}

TEST (SpectrumChartComponent, StartsWithTheDefaults)
{
    SpectrumChartComponent chart;
    EXPECT_FALSE (chart.getSnapshot().valid);
    EXPECT_EQ (chart.getSnapshot().inputDb, nullptr);
    const auto v = chart.getVisibility();
    EXPECT_TRUE (v.input && v.output && v.difference);
    const auto c = chart.getTraceConfig();
    EXPECT_TRUE (c.inputAvailable && c.outputAvailable && c.differenceAvailable);
    EXPECT_EQ (c.inputColour, juce::Colour (0xFF6F777B));
    EXPECT_EQ (c.outputColour, juce::Colour (0xFF4A5256));
    EXPECT_EQ (c.differenceColour.getAlpha(), 0);
    EXPECT_TRUE (chart.getExtraTraces().empty());
    EXPECT_EQ (chart.getAccentRole(), 16);
    EXPECT_EQ (chart.getScale(), 1.0f);
    EXPECT_FALSE (chart.getWantsKeyboardFocus());
}

TEST (SpectrumChartComponent, ClickingAChipTogglesItsTraceAndReportsOnce)
{
    SpectrumChartComponent chart;
    chart.setSize (600, 300);
    int visibilityCalls = 0, extraCalls = 0;
    SpectrumChartVisibility reported;
    std::size_t reportedIndex = 99;
    bool reportedVisible = true;
    chart.onVisibilityChanged = [&] (SpectrumChartVisibility v) { ++visibilityCalls; reported = v; };
    chart.onExtraTraceToggled = [&] (std::size_t k, bool visible) { ++extraCalls; reportedIndex = k; reportedVisible = visible; };

    // At 600 x 300 these are the chips the legend test pins down.
    const auto chips = SpectrumChartComponent::legendChipBounds (chart.getLocalBounds().toFloat());
    // Rendered before the counter attaches, since the counter swallows painting while attached.
    const auto before = renderComponent (chart, background);
    SyntheticMouse mouse (chart);

    {
        // Scoped so it is gone before the next render; one click must ask for exactly one repaint.
        RepaintCounter repaints (chart);
        mouse.click (chips[0].getCentre().toFloat());
        EXPECT_EQ (repaints.count(), 1);
    }
    EXPECT_EQ (visibilityCalls, 1);
    EXPECT_FALSE (reported.input);
    EXPECT_TRUE (reported.output && reported.difference);
    EXPECT_FALSE (chart.getVisibility().input);

    // The chip greys out: its dot fades to 0.24 and the strike line crosses it.
    const auto after = renderComponent (chart, background);
    const auto dot = juce::Point<int> (chips[0].getX() + 7, chips[0].getY() + 9);
    EXPECT_TRUE (pixelIs (before, dot.x, dot.y, juce::Colour (0xFF6F777B), 8));
    // The default input colour's green is 0x77. Faded to 0.24 over black that is about 29, well
    // under 0x40.
    EXPECT_LT (after.getPixelAt (dot.x, dot.y).getGreen(), 0x40);
    EXPECT_FALSE (sameImage (before, after));

    // A click in the gap or outside the legend changes nothing.
    mouse.click ({ (float) chips[0].getRight() + 1.0f, (float) chips[0].getCentreY() });
    mouse.click ({ 20.0f, 200.0f });
    EXPECT_EQ (visibilityCalls, 1);

    // Any button toggles; DIFF toggles the difference flag.
    mouse.down (chips[2].getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (visibilityCalls, 2);
    EXPECT_FALSE (reported.difference);

    // Extra traces toggle their own flag and report the index.
    std::vector<SpectrumChartExtraTrace> extras (2);
    extras[0].label = "A";
    extras[1].label = "B";
    chart.setExtraTraces (extras);
    // The hit test first confirms that (595, 36) falls on the second extra's chip, id 3 + 1.
    EXPECT_EQ (SpectrumChartComponent::hitTestLegend ({ 595, 36 }, chart.getLocalBounds().toFloat(), chart.getTraceConfig(),
                                                      chart.getExtraTraces()),
               4);
    mouse.click ({ 595.0f, 36.0f });
    EXPECT_EQ (extraCalls, 1);
    // The callback reports the vector index, not the legend id.
    EXPECT_EQ (reportedIndex, 1u);
    EXPECT_FALSE (reportedVisible);
    EXPECT_FALSE (chart.getExtraTraces()[1].visible);
    EXPECT_TRUE (chart.getExtraTraces()[0].visible);
    // Toggling an extra trace does not fire the visibility callback.
    EXPECT_EQ (visibilityCalls, 2);
}

TEST (SpectrumChartComponent, SettersStoreAndRepaint)
{
    SpectrumChartComponent chart;
    chart.setSize (300, 200);
    RepaintCounter repaints (chart);

    chart.setExtraTraces (std::vector<SpectrumChartExtraTrace> (1));
    chart.setExtraTraceVisible (0, false);
    EXPECT_FALSE (chart.getExtraTraces()[0].visible);
    // Zeroed after the in-range calls, so the next check sees only the out-of-range call.
    repaints.reset();
    chart.setExtraTraceVisible (1, false); // out of range: nothing, not even a repaint
    EXPECT_EQ (repaints.count(), 0);

    chart.setInputAvailable (false);
    chart.setDifferenceColour (juce::Colour (0xFF112233));
    chart.setAccentRole (3);
    chart.clearExtraTraces();
    // One repaint for each of the four calls above.
    EXPECT_EQ (repaints.count(), 4);
    EXPECT_FALSE (chart.getTraceConfig().inputAvailable);
    EXPECT_EQ (chart.getTraceConfig().differenceColour, juce::Colour (0xFF112233));
    EXPECT_EQ (chart.getAccentRole(), 3);
    EXPECT_TRUE (chart.getExtraTraces().empty());

    struct Case
    {
        float given;
        float stored;
    };
    // Values below 0.25 and NaN end up as 0.25, and 1.5 is kept. The cases run in order on one
    // chart, so the rejected values follow a stored 0.25 and pass whether they are raised to the
    // floor or ignored.
    const Case cases[] = {
        { 1.5f, 1.5f },
        { 0.25f, 0.25f },
        { 0.1f, 0.25f },
        { 0.0f, 0.25f },
        { -2.0f, 0.25f },
        { std::numeric_limits<float>::quiet_NaN(), 0.25f },
    };
    for (const auto& c : cases)
    {
        chart.setScale (c.given);
        EXPECT_EQ (chart.getScale(), c.stored) << c.given;
    }
}
