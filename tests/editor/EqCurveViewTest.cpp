/*
 * Tests the EQ curve view against a real processor rather than a mock. The fixture builds a 331 x
 * 219 view for one lane with three colour roles and changes parameters through the value tree
 * state. Each test sets parameters, then calls updateCurve, and only then reads handles, response,
 * spectra or rendered pixels, because the view reads the processor only in updateCurve. The mouse
 * tests drive SyntheticMouse and compare the begin, set and end events that ParameterLog records.
 * The spectrum test injects a clock so that the fall of the displayed levels can be checked
 * exactly.
 */
#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "core/GainLaw.h"
#include "editor/EqCurveView.h"
#include "support/ImageProbe.h"
#include "support/MouseEvents.h"
#include "support/ParameterLog.h"
#include "ui_kit/style/Theme.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace eq_curve_view_test
{
namespace
{
using namespace harrowvane::brackenmoor;
using harrowvane::testing::ParameterLog;
using harrowvane::testing::SyntheticMouse;
using EqCurveView = BrackenmoorEditor::EqCurveView;
namespace style = harrowvane::ui_velmar::style;

// A 331 x 219 view: its plot is 300 x 200 from (30, 1), so 0 dB lies at y 101.
struct CurveViewFixture
{
    // The default roles {2, 3, 4} match lane A's plain scheme in BandColoursFollowTheScheme, and
    // lane B's plain scheme is {5, 6, 7}.
    explicit CurveViewFixture (bool leftLane = true, std::array<int, 3> roles = { 2, 3, 4 })
    {
        // This sets only the rate, without prepareToPlay, so the analysers stay empty unless a
        // test prepares the processor itself.
        processor.setRateAndBufferSizeDetails (48000.0, 256);
        view = std::make_unique<EqCurveView> (processor, leftLane, roles[0], roles[1], roles[2]);
        // Every pixel figure below depends on this size, such as x 330 for the plot's right edge
        // (30 + 300) and y 101 for 0 dB.
        view->setSize (331, 219);
    }

    // This takes a normalised 0 to 1 value, not dB or Hz, and the view sees it only after the next
    // updateCurve.
    void set (const char* id, float normalised)
    {
        processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (normalised);
    }

    BrackenmoorProcessor processor;
    std::unique_ptr<EqCurveView> view;

    // A second view of the same processor.
    struct View
    {
        // The roles are fixed at 2, 3, 4 whatever the lane, so this helper suits only tests that
        // ignore colour.
        View (BrackenmoorProcessor& p, bool leftLane)
            : view (p, leftLane, 2, 3, 4)
        {
            view.setSize (331, 219);
        }
        EqCurveView view;
    };
};

TEST (EqCurveView, ReadsItsOwnLaneIntoHandlesAndSwitches)
{
    // Lane B reads the R-suffixed parameters, so the L-suffixed write below is a decoy.
    CurveViewFixture laneB (false);
    laneB.set ("midFreqR", 12.0f / 23.0f); // 1000 Hz
    laneB.set ("midGainR", 1.0f);          // +9 dB
    laneB.set ("hiFreqR", 1.0f);           // 25 kHz sits on the right edge
    laneB.set ("loBandEnableR", 0.0f);
    laneB.set ("midGainL", 0.0f); // lane A's value must not show
    laneB.view->updateCurve();

    const auto& view = *laneB.view;
    // Handle 1 is the mid band, and its position is exactly the view's own mapping of 1000 Hz and
    // +9 dB.
    EXPECT_EQ (view.getHandlePositions()[1], juce::Point<float> (view.frequencyToX (1000.0f), view.gainToY (9.0f)));
    EXPECT_FLOAT_EQ (view.getHandlePositions()[2].x, 330.0f);
    // Switching off the low band clears index 0 only.
    EXPECT_EQ (view.getBandEnabled(), (std::array<bool, 3> { false, true, true }));

    // Near 1 kHz the lane shows the mid band's +9 dB.
    const auto peak = *std::max_element (view.getResponse().begin(), view.getResponse().end());
    EXPECT_NEAR (peak, 9.0f, 0.3f);
}

TEST (EqCurveView, SpectraComeFromItsLaneAndFallAtTheClocksPace)
{
    CurveViewFixture fixture (false);
    fixture.set ("link", 0.0f); // separate lanes: lane B is the right channel
    // Blocks of 512 samples, so four of them fill the one 2048-sample analyser frame.
    fixture.processor.prepareToPlay (48000.0, 512);
    CurveViewFixture::View laneA (fixture.processor, true);

    double now = 1000.0;
    // Only lane B's view gets the test clock.
    fixture.view->setClock ([&] { return now; });

    // One analyser frame (2048 samples) of a 1 kHz tone on the right channel only.
    const auto feed = [&] (float amplitude) {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < 4; ++block)
        {
            buffer.clear();
            for (int i = 0; i < 512; ++i)
                buffer.setSample (1, i, amplitude * std::sin (0.1308997f * (float) (block * 512 + i)));
            fixture.processor.processBlock (buffer, midi);
        }
    };

    feed (0.5f);
    fixture.view->updateCurve();
    laneA.view.updateCurve();

    std::array<float, 256> input {}, output {};
    // The second argument picks the input spectrum (false) or the output spectrum (true). The
    // display must equal the processor's copy exactly, so a rising spectrum is shown at once,
    // unsmoothed.
    fixture.processor.copySpectrum (1, false, input);
    fixture.processor.copySpectrum (1, true, output);
    EXPECT_EQ (fixture.view->getInputDisplay(), input);
    EXPECT_EQ (fixture.view->getOutputDisplay(), output);
    const auto peak = *std::max_element (input.begin(), input.end());
    EXPECT_GT (peak, -30.0f);
    // Lane A saw only the silent left channel, so its loudest bin stays at the -90 dB floor.
    EXPECT_EQ (*std::max_element (laneA.view.getInputDisplay().begin(), laneA.view.getInputDisplay().end()), -90.0f);

    // Silence: after 0.5 s the drawn levels have fallen by 12 dB, no further.
    const auto before = fixture.view->getInputDisplay();
    feed (0.0f);
    // The fall runs at 12 dB per 500 ms of clock, floored at -90. For example, a bin at -20 reads
    // -32, and one at -85 reads -90.
    now += 500.0;
    fixture.view->updateCurve();
    for (size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ (fixture.view->getInputDisplay()[i], std::max (-90.0f, before[i] - 12.0f)) << i;
}

TEST (EqCurveView, BandColoursFollowTheScheme)
{
    const struct
    {
        bool leftLane, stereo, midSide;
        std::array<int, 3> roles;
    } cases[] {
        { true, false, false, { 2, 3, 4 } },
        { false, false, false, { 5, 6, 7 } },
        { true, true, false, { 14, 0, 1 } },
        { true, true, true, { 14, 0, 1 } },
        { true, false, true, { 8, 9, 10 } },
        { false, false, true, { 11, 12, 13 } },
    };

    for (const auto& c : cases)
    {
        // The fixture always gets its lane's plain roles; the expected roles differ only where the
        // stereo or M/S scheme overrides them. The {true, true, true} case shows that stereo wins
        // over M/S.
        CurveViewFixture fixture (c.leftLane, c.leftLane ? std::array<int, 3> { 2, 3, 4 } : std::array<int, 3> { 5, 6, 7 });
        fixture.view->setStereoColours (c.stereo);
        fixture.view->setMidSideColours (c.midSide);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ (fixture.view->bandColour (b), style::accentColor (c.roles[(size_t) b]))
                << "lane " << (c.leftLane ? "A" : "B") << " stereo " << c.stereo << " M/S " << c.midSide << " band " << b;
    }
}

TEST (EqCurveView, DraggingAHandleIsOneGestureOnFrequencyAndGain)
{
    CurveViewFixture fixture;
    fixture.view->updateCurve();
    // The log starts after updateCurve, so it records only the drag.
    ParameterLog log (fixture.processor);

    const auto from = fixture.view->getHandlePositions()[1];
    const juce::Point<float> to (fixture.view->frequencyToX (2000.0f), fixture.view->gainToY (6.0f));
    SyntheticMouse mouse (*fixture.view);
    // The press is 3 px right and 2 px up of the handle and still grabs band 1, so hit-testing
    // allows some distance around the handle.
    mouse.down (from + juce::Point<float> (3.0f, -2.0f));
    EXPECT_EQ (fixture.view->getDragBand(), 1);
    mouse.drag (to);
    mouse.up (to);

    // A drag opens a gesture on both parameters before the first set and closes both after, in the
    // same order.
    const std::vector<juce::String> expected { "begin midFreqL", "begin midGainL", "set midFreqL", "set midGainL",
                                               "end midFreqL", "end midGainL" };
    EXPECT_EQ (log.events, expected);
    EXPECT_EQ (fixture.view->getDragBand(), -1);

    auto& state = fixture.processor.getValueTreeState();
    EXPECT_FLOAT_EQ (state.getRawParameterValue ("midFreqL")->load(), 16.0f / 23.0f); // 2000 Hz
    EXPECT_NEAR (state.getRawParameterValue ("midGainL")->load(), gainDbToNormalized (6.0f), 1.0e-4f);
}

TEST (EqCurveView, ClosedMidDragLeavesNoGestureOpen)
{
    CurveViewFixture fixture;
    fixture.view->updateCurve();
    ParameterLog log (fixture.processor);

    SyntheticMouse mouse (*fixture.view);
    const auto handle = fixture.view->getHandlePositions()[2];
    mouse.down (handle);
    mouse.drag (handle + juce::Point<float> (-20.0f, -20.0f));
    ASSERT_EQ (log.openGestures(), 2);

    // Destroying the view mid-drag must close both open gestures. hiGainL's end comes last, after
    // hiFreqL's.
    fixture.view.reset();

    EXPECT_EQ (log.openGestures(), 0);
    EXPECT_EQ (log.events.back(), "end hiGainL");
}

TEST (EqCurveView, SwitchedOffBandCannotBeGrabbed)
{
    CurveViewFixture fixture;
    fixture.set ("midBandEnableL", 0.0f);
    fixture.view->updateCurve();
    ParameterLog log (fixture.processor);

    SyntheticMouse mouse (*fixture.view);
    // With the band off, the press on its handle must produce no gesture and no set at all.
    mouse.dragGesture (fixture.view->getHandlePositions()[1], { 200.0f, 50.0f });

    EXPECT_TRUE (log.events.empty());
}

TEST (EqCurveView, FlatSettingsDrawTheCurveAlongZeroDbInTheBandColour)
{
    // One role for all three bands gives the curve a single colour.
    CurveViewFixture fixture (true, { 6, 6, 6 });
    fixture.view->updateCurve();
    const auto image = harrowvane::testing::renderComponent (*fixture.view);
    const auto colour = style::accentColor (6);

    // Far from the handles (the low band sits near 71 Hz, mid 700 Hz, high 8.8 kHz).
    for (const auto hz : { 30.0f, 250.0f, 2500.0f })
    {
        const auto x = juce::roundToInt (fixture.view->frequencyToX (hz));
        // Near the 0 dB line at y 101, rows 100 and 101 must match the colour within tolerance 6;
        // row 60, far above, must not match even at tolerance 40.
        EXPECT_TRUE (harrowvane::testing::pixelIs (image, x, 100, colour, 6)) << hz;
        EXPECT_TRUE (harrowvane::testing::pixelIs (image, x, 101, colour, 6)) << hz;
        EXPECT_FALSE (harrowvane::testing::pixelIs (image, x, 60, colour, 40)) << hz;
    }
}

TEST (EqCurveView, NoHandleForASwitchedOffBand)
{
    // The mid band at +6 dB puts its handle off the curve when the band is off.
    for (const auto on : { true, false })
    {
        CurveViewFixture fixture (true, { 2, 3, 4 });
        fixture.set ("midGainL", gainDbToNormalized (6.0f));
        fixture.set ("midBandEnableL", on ? 1.0f : 0.0f);
        fixture.view->updateCurve();
        const auto image = harrowvane::testing::renderComponent (*fixture.view);

        // The handle position is still reported for a switched-off band. The pixel 3 px below and
        // right of its centre carries role 3's colour only when the band is on.
        const auto centre = fixture.view->getHandlePositions()[1].roundToInt();
        EXPECT_EQ (harrowvane::testing::pixelIs (image, centre.x + 3, centre.y + 3, style::accentColor (3), 10), on)
            << (on ? "on" : "off");
    }
}
} // namespace
} // namespace eq_curve_view_test
