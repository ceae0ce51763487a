/*
 * Checks the curve editor's plot helpers with tables of hand-worked cases. PlotGeometry maps
 * pixels to frequency and gain and back, and pickBand chooses the handle under the pointer.
 * dragValues turns a pointer position into normalised frequency and gain, and SpectrumFall limits
 * how fast the drawn spectrum may drop. The last two tests cover the display frequencies and the
 * per-section magnitude used for the response curve.
 */
#include <gtest/gtest.h>

#include "editor/CurvePlot.h"
#include "editor/CurveResponse.h"

#include <cmath>

namespace
{
using namespace harrowvane::brackenmoor;
using curve::PlotGeometry;

TEST (CurvePlot, MapsPixelsToFrequencyAndGainBothWays)
{
    // A 331 x 219 view has a 300 x 200 plot starting at (30, 1).
    const auto plot = PlotGeometry::forSize (331, 219);
    // The plot gives up 31 px of width and 19 px of height around it, so the 331 x 219 view yields
    // exactly 300 x 200.
    EXPECT_EQ (plot.area(), juce::Rectangle<float> (30.0f, 1.0f, 300.0f, 200.0f));

    const struct
    {
        float hz, x;
    } frequencies[] { { 20.0f, 30.0f }, { 20000.0f, 330.0f }, { 632.4555f, 180.0f }, { 10.0f, 30.0f }, { 25000.0f, 330.0f } };
    for (const auto& c : frequencies)
        EXPECT_NEAR (plot.frequencyToX (c.hz), c.x, 1.0e-3f) << c.hz;

    const struct
    {
        float x, hz;
    } positions[] { { 30.0f, 20.0f }, { 330.0f, 20000.0f }, { 180.0f, 632.4555f }, { -5.0f, 20.0f }, { 900.0f, 20000.0f } };
    for (const auto& c : positions)
        EXPECT_NEAR (plot.xToFrequency (c.x), c.hz, c.hz * 1.0e-5f) << c.x;

    const struct
    {
        float db, y;
    } gains[] { { 18.0f, 1.0f }, { -18.0f, 201.0f }, { 0.0f, 101.0f }, { 9.0f, 51.0f }, { 30.0f, 1.0f }, { -30.0f, 201.0f } };
    for (const auto& c : gains)
        EXPECT_NEAR (plot.gainToY (c.db), c.y, 1.0e-4f) << c.db;

    const struct
    {
        float y, db;
    } heights[] { { 1.0f, 18.0f }, { 201.0f, -18.0f }, { 101.0f, 0.0f }, { 151.0f, -9.0f }, { -40.0f, 18.0f }, { 400.0f, -18.0f } };
    for (const auto& c : heights)
        EXPECT_NEAR (plot.yToGain (c.y), c.db, 1.0e-4f) << c.y;

    // Too small a view still has a one-pixel plot, never a zero division.
    const auto tiny = PlotGeometry::forSize (10, 5);
    // Both sizes fall back to one pixel while the origin stays at (30, 1).
    EXPECT_EQ (tiny.area(), juce::Rectangle<float> (30.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE (std::isfinite (tiny.yToGain (3.0f)));
}

TEST (CurvePlot, PicksTheNearestEnabledHandleWithinTwelvePixels)
{
    const std::array<juce::Point<float>, 3> spread { { { 100.0f, 100.0f }, { 200.0f, 100.0f }, { 300.0f, 100.0f } } };
    // The first two handles here are only 10 px apart, so a point between them is within reach of
    // both and the tie rule decides.
    const std::array<juce::Point<float>, 3> close { { { 100.0f, 100.0f }, { 110.0f, 100.0f }, { 300.0f, 100.0f } } };
    const std::array<bool, 3> allOn { true, true, true };
    const std::array<bool, 3> lowOff { false, true, true };

    // The pick radius excludes 12.0 px and admits 11.9 px. The point (208, 108) is √128 ≈ 11.3 px
    // from the middle handle. At x = 105 both close handles are 5 px away and the earlier band
    // wins; at 105.1 the later one is strictly nearer.
    const struct
    {
        const char* what;
        // A reference into spread or close, which outlive the cases array.
        const std::array<juce::Point<float>, 3>& handles;
        std::array<bool, 3> grabbable;
        juce::Point<float> at;
        int expected;
    } cases[] {
        { "exactly 12 px away", spread, allOn, { 112.0f, 100.0f }, -1 },
        { "11.9 px away", spread, allOn, { 111.9f, 100.0f }, 0 },
        { "diagonal under 12 px", spread, allOn, { 208.0f, 108.0f }, 1 },
        { "on the high handle", spread, allOn, { 300.0f, 100.0f }, 2 },
        { "between handles, far from both", spread, allOn, { 150.0f, 100.0f }, -1 },
        { "tie goes to the earlier band", close, allOn, { 105.0f, 100.0f }, 0 },
        { "later band only when strictly nearer", close, allOn, { 105.1f, 100.0f }, 1 },
        { "disabled band is never grabbed", spread, lowOff, { 100.0f, 100.0f }, -1 },
        { "a disabled band leaves its neighbour", close, lowOff, { 100.0f, 100.0f }, 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (curve::pickBand (c.handles, c.grabbable, c.at), c.expected) << c.what;
}

TEST (CurvePlot, DraggingSnapsToTheTableAndHoldsTheGainWithinNineDb)
{
    const auto plot = PlotGeometry::forSize (331, 219);
    const auto midY = plot.gainToY (0.0f);

    // Each table has 24 steps, so a normalised frequency is index / 23. Dragging picks the nearest
    // step that lies inside the plot's 20 Hz–20 kHz span. Gain is normalised over ±9 dB, with 0.5
    // at 0 dB, clamping to 0 or 1 beyond. The +4.5 dB case expects 0.5 + 0.5 × 0.5^(2/3), so the
    // gain scale is not linear in dB.
    const struct
    {
        const char* what;
        const BandValueTables::FrequencyTable& table;
        juce::Point<float> at;
        float frequency, gain;
    } cases[] {
        // 11, 13, 15 and 18 Hz lie left of the plot: the far left reaches 21 Hz.
        { "far left, low table", BandValueTables::lowFrequencies, { -50.0f, midY }, 4.0f / 23.0f, 0.5f },
        // 23 and 25 kHz lie right of the plot: the far right reaches 21 kHz.
        { "far right, high table", BandValueTables::highFrequencies, { 900.0f, midY }, 21.0f / 23.0f, 0.5f },
        { "800 Hz picks 840 Hz", BandValueTables::midFrequencies, { plot.frequencyToX (800.0f), midY }, 11.0f / 23.0f, 0.5f },
        { "above +9 dB", BandValueTables::midFrequencies, { plot.frequencyToX (1000.0f), plot.gainToY (15.0f) }, 12.0f / 23.0f, 1.0f },
        { "above the plot", BandValueTables::midFrequencies, { plot.frequencyToX (1000.0f), -100.0f }, 12.0f / 23.0f, 1.0f },
        { "below -9 dB", BandValueTables::highFrequencies, { plot.frequencyToX (10000.0f), plot.gainToY (-12.0f) }, 13.0f / 23.0f, 0.0f },
        { "+4.5 dB", BandValueTables::lowFrequencies, { plot.frequencyToX (100.0f), plot.gainToY (4.5f) }, 13.0f / 23.0f, 0.5f + 0.5f * std::pow (0.5f, 2.0f / 3.0f) },
    };

    for (const auto& c : cases)
    {
        const auto v = curve::dragValues (plot, c.at, c.table);
        EXPECT_NEAR (v.frequency, c.frequency, 1.0e-6f) << c.what;
        EXPECT_NEAR (v.gain, c.gain, 1.0e-4f) << c.what;
    }
}

TEST (CurvePlot, DrawnSpectrumRisesAtOnceAndFallsAtTwentyFourDbPerSecond)
{
    double now = 5000.0;
    // SpectrumFall reads time through the callback. The lambda captures now by reference, so the
    // test moves the clock by hand, in milliseconds.
    curve::SpectrumFall fall ([&] { return now; });

    std::array<float, 3> drawn { -90.0f, -90.0f, -90.0f };
    // nextFall supplies the drop allowed since the previous call. apply keeps, per bin, the higher
    // of the new level and the drawn value less that drop.
    const auto update = [&] (std::array<float, 3> levels) {
        curve::SpectrumFall::apply (levels.data(), drawn.data(), drawn.size(), fall.nextFall());
    };

    update ({ -30.0f, -50.0f, -90.0f }); // the first update applies no fall
    EXPECT_EQ (drawn, (std::array<float, 3> { -30.0f, -50.0f, -90.0f }));

    now += 500.0; // 0.5 s allows 12 dB
    update ({ -60.0f, -55.0f, -20.0f });
    // The first bin falls the full 12 dB, -30 to -42, because its new level -60 is lower. The
    // second needs only 5 dB, so it reaches -55. The third rises straight to -20.
    EXPECT_EQ (drawn, (std::array<float, 3> { -42.0f, -55.0f, -20.0f }));

    now += 0.0; // no time, no fall; a rise still shows at once
    update ({ -90.0f, -90.0f, -10.0f });
    EXPECT_EQ (drawn, (std::array<float, 3> { -42.0f, -55.0f, -10.0f }));

    now += 2000.0;
    update ({ -90.0f, -90.0f, -90.0f });
    // Two seconds allow 48 dB: -42 and -55 stop at the new level of -90, while -10 falls only to
    // -58.
    EXPECT_EQ (drawn, (std::array<float, 3> { -90.0f, -90.0f, -58.0f }));
}

TEST (CurveResponse, DisplayFrequenciesRunFromTwentyHzToTwentyKHzInFloat)
{
    // Display points span three decades over 256 points, 20 × 1000^(i/255).
    EXPECT_EQ ((float) curve::pointFrequency (0), 20.0f);
    EXPECT_EQ ((float) curve::pointFrequency (255), 20000.0f); // not 20000.002: the chart keeps the last point
    EXPECT_NEAR (curve::pointFrequency (128), 20.0 * std::pow (1000.0, 128.0 / 255.0), 1.0e-9);
}

TEST (CurveResponse, SectionMagnitudeGuards)
{
    // The cases expect 0 dB where the denominator vanishes at the evaluated frequency and a -180
    // dB floor where the numerator is zero, both finite.
    const struct
    {
        const char* what;
        BiquadCoefficients c;
        double w, expected;
    } cases[] {
        { "identity", {}, 0.3, 0.0 },
        { "denominator zero at DC", { 1.0, 0.0, 0.0, -2.0, 1.0 }, 0.0, 0.0 },
        { "numerator zero", { 0.0, 0.0, 0.0, 0.0, 0.0 }, 0.3, -180.0 },
        { "gain of 2", { 2.0, 0.0, 0.0, 0.0, 0.0 }, 1.0, 20.0 * std::log10 (2.0) },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (curve::sectionMagnitudeDb (c.c, c.w), c.expected, 1.0e-9) << c.what;

    // Nothing on: a flat 0 dB line.
    curve::Sections off;
    // Each section is set to a gain of 2 and the output is prefilled with 7. A flat 0 dB result
    // therefore shows that every point was overwritten and no section that is off was counted.
    off.coefficients.fill ({ 2.0, 0.0, 0.0, 0.0, 0.0 });
    std::array<float, curve::numPoints> response;
    response.fill (7.0f);
    curve::computeResponse (off, 0.0, response);
    for (auto r : response)
        ASSERT_EQ (r, 0.0f);
}
} // namespace
