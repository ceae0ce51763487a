/*
 * Checks the mapping helpers behind a spectrum chart: log frequency to x, decibels to y on a level
 * scale and on a difference scale, the fade of difference values at high frequencies, the default
 * bin spacing, and the trace path built from an array of bin values. pointsOf turns a built path
 * back into points, so each test can check point counts, sub-path breaks and coordinates against
 * the mapping functions themselves. computeDifference fills a buffer of maxBins values, which
 * buildTracePath then draws on the difference scale, fading it a second time.
 */
#include <gtest/gtest.h>

#include "ui_kit/chart/SpectrumChartMapping.h"

#include <cmath>
#include <limits>
#include <vector>

using harrowvane::ui_velmar::controls::SpectrumChartMapping;

namespace
{
// NaN and infinity feed the cases where non-finite input must fall to a floor or be ignored.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// x runs from 10 to 610 and y from 20 to 236, so the frequency range gets 600 px and the level
// range 216 px; the expected coordinates below are worked from these edges.
const juce::Rectangle<float> area { 10.0f, 20.0f, 600.0f, 216.0f };

// Each move or line element adds one point, and any curve or close element fails the test, so a
// trace must be made of straight segments only. When subPaths is given, it receives the number of
// startNewSubPath elements, which shows whether a trace was broken into pieces.
std::vector<juce::Point<float>> pointsOf (const juce::Path& path, int* subPaths = nullptr)
{
    std::vector<juce::Point<float>> points;
    int starts = 0;
    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++starts;
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
        else
            ADD_FAILURE() << "only straight segments expected";
    }
    if (subPaths != nullptr)
        *subPaths = starts;
    return points;
}

// The table is captured by value and read with at(), so a request for a bin past its end throws
// and fails the test.
std::function<float (std::size_t)> frequencies (std::vector<float> table)
{
    return [table] (std::size_t i) { return table.at (i); };
}
} // namespace

TEST (SpectrumChartMapping, MapsFrequencyLevelAndDifferenceIntoTheArea)
{
    struct FrequencyCase
    {
        float hz;
        float x;
    };
    // Frequencies map logarithmically, with 20 Hz at the left edge and 20 kHz at the right, so
    // three decades span 600 px. 632.455 Hz is 1.5 decades up, so x = 10 + 300 = 310. Frequencies
    // below 20 Hz, zero, negative values and NaN all land on the left edge, and those above 20 kHz
    // land on the right edge.
    const FrequencyCase frequencyCases[] = {
        { 20.0f, 10.0f },
        { 20000.0f, 610.0f },
        { 632.455532f, 310.0f }, // 20 * sqrt (1000): the middle
        { 10.0f, 10.0f },
        { 40000.0f, 610.0f },
        { 0.0f, 10.0f },
        { -100.0f, 10.0f },
        { notANumber, 10.0f },
    };
    for (const auto& c : frequencyCases)
        EXPECT_NEAR (SpectrumChartMapping::frequencyToX (c.hz, area), c.x, 1.0e-3f) << c.hz << " Hz";

    // No width: every point on the left edge.
    EXPECT_EQ (SpectrumChartMapping::frequencyToX (1000.0f, { 10.0f, 0.0f, 0.0f, 50.0f }), 10.0f);
    // A negative width is treated like zero width.
    EXPECT_EQ (SpectrumChartMapping::frequencyToX (1000.0f, { 10.0f, 0.0f, -40.0f, 50.0f }), 10.0f);

    struct LevelCase
    {
        float db;
        float y;
    };
    // The level scale puts -84 dB at the bottom (236) and +24 dB at the top (20): 108 dB over 216
    // px is 2 px per dB. -30 dB is 54 dB below the top, so y = 20 + 108 = 128. Values outside the
    // range clamp to the edges.
    const LevelCase levelCases[] = {
        { -84.0f, 236.0f },
        { 24.0f, 20.0f },
        { -30.0f, 128.0f },
        { -120.0f, 236.0f },
        { 60.0f, 20.0f },
    };
    for (const auto& c : levelCases)
        EXPECT_FLOAT_EQ (SpectrumChartMapping::levelToY (c.db, area), c.y) << c.db << " dB";

    // The difference scale runs from 0 dB at the bottom to 18 dB at the top, which is 12 px per
    // dB. 9 dB lands in the middle at 128, and negative or larger values clamp.
    const LevelCase differenceCases[] = {
        { 0.0f, 236.0f },
        { 9.0f, 128.0f },
        { 18.0f, 20.0f },
        { 30.0f, 20.0f },
        { -6.0f, 236.0f },
    };
    for (const auto& c : differenceCases)
        EXPECT_FLOAT_EQ (SpectrumChartMapping::differenceToY (c.db, area), c.y) << c.db << " dB";
}

TEST (SpectrumChartMapping, FadesAndClampsDifferenceValues)
{
    struct Case
    {
        float d;
        float hz;
        float expected;
    };
    // The fade runs linearly from full strength at 18 kHz to nothing at 20 kHz. At 19 kHz the
    // factor is 0.5, so 12 dB becomes 6; at 19.5 kHz it is 0.25, giving 3. The clamp to 0..18
    // comes after the fade, so 40 dB at 19 kHz becomes 20 and then 18.
    const Case cases[] = {
        { 12.0f, 1000.0f, 12.0f },
        { 12.0f, 18000.0f, 12.0f }, // the fade starts above 18 kHz
        { 12.0f, 19000.0f, 6.0f },
        { 12.0f, 19500.0f, 3.0f },
        { 12.0f, 20000.0f, 0.0f },
        { 12.0f, 30000.0f, 0.0f },
        { 40.0f, 19000.0f, 18.0f }, // faded first, then clamped
        { 30.0f, 1000.0f, 18.0f },
        { -5.0f, 1000.0f, 0.0f },
        { notANumber, 1000.0f, 0.0f },
        { infinity, 1000.0f, 0.0f },  // non-finite counts as 0, not as the ceiling
        { 12.0f, notANumber, 12.0f }, // an unknown frequency is not faded
        { 12.0f, infinity, 12.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (SpectrumChartMapping::fadeDifference (c.d, c.hz), c.expected) << c.d << " dB at " << c.hz;
}

TEST (SpectrumChartMapping, DefaultSpacingRunsFrom20HzToExactly20kHz)
{
    // For every size, the first bin is exactly 20 Hz, the last is exactly 20 kHz, and each step
    // rises strictly.
    for (const std::size_t n : { 2u, 256u, 2048u })
    {
        EXPECT_EQ (SpectrumChartMapping::defaultBinFrequency (0, n), 20.0f) << n;
        EXPECT_EQ (SpectrumChartMapping::defaultBinFrequency (n - 1, n), 20000.0f) << n;
        for (std::size_t i = 1; i < n; ++i)
            ASSERT_GT (SpectrumChartMapping::defaultBinFrequency (i, n), SpectrumChartMapping::defaultBinFrequency (i - 1, n));
    }
    // The default spacing is logarithmic: with three bins, the middle one is the geometric mean of
    // 20 and 20000, about 632.46 Hz.
    EXPECT_NEAR (SpectrumChartMapping::defaultBinFrequency (1, 3), 632.4555f, 1.0e-3f);
    // With fewer than two bins, every index gives 20 Hz.
    EXPECT_EQ (SpectrumChartMapping::defaultBinFrequency (0, 1), 20.0f);
    EXPECT_EQ (SpectrumChartMapping::defaultBinFrequency (5, 0), 20.0f);
}

TEST (SpectrumChartMapping, PathNeedsValuesAndTwoBins)
{
    const float values[] = { -20.0f, -20.0f, -20.0f };
    // A null array, one bin and zero bins each give an empty path. An empty frequency function
    // selects the default spacing.
    EXPECT_TRUE (SpectrumChartMapping::buildTracePath (area, nullptr, 3, {}, 0, false).isEmpty());
    EXPECT_TRUE (SpectrumChartMapping::buildTracePath (area, values, 1, {}, 0, false).isEmpty());
    EXPECT_TRUE (SpectrumChartMapping::buildTracePath (area, values, 0, {}, 1, false).isEmpty());
    // Two bins are the fewest that draw, giving one line segment.
    EXPECT_EQ (pointsOf (SpectrumChartMapping::buildTracePath (area, values, 2, {}, 0, false)).size(), 2u);
}

TEST (SpectrumChartMapping, DefaultSpacingPathSpansTheWholeWidth)
{
    // 256 bins at -30 dB with the default spacing give one unbroken sub-path from edge to edge,
    // flat at y 128 as worked out on the level scale above.
    const std::vector<float> values (256, -30.0f);
    int subPaths = 0;
    const auto points = pointsOf (SpectrumChartMapping::buildTracePath (area, values.data(), values.size(), {}, 0, false),
                                  &subPaths);
    ASSERT_EQ (points.size(), 256u);
    EXPECT_EQ (subPaths, 1);
    EXPECT_EQ (points.front().x, area.getX());
    EXPECT_EQ (points.back().x, area.getRight()); // the 20 kHz bin is drawn, at the edge
    for (const auto& p : points)
        EXPECT_FLOAT_EQ (p.y, 128.0f);
}

TEST (SpectrumChartMapping, PathIsCutTo2048Bins)
{
    // Only the first 2048 of the 5000 bins are drawn.
    const std::vector<float> values (5000, -30.0f);
    const auto points = pointsOf (SpectrumChartMapping::buildTracePath (area, values.data(), values.size(), {}, 0, false));
    ASSERT_EQ (points.size(), 2048u);
    // The default spacing runs over the drawn bins, so the cut trace still reaches 20 kHz.
    EXPECT_EQ (points.back().x, area.getRight());

    // A frequency function is asked for the first 2048 bins only.
    std::size_t highest = 0;
    // The lambda records the highest bin index it is asked for. It returns 100 Hz for every bin,
    // so all bins stay drawable.
    SpectrumChartMapping::buildTracePath (
        area, values.data(), values.size(),
        [&highest] (std::size_t i) { highest = std::max (highest, i); return 100.0f; },
        0, false);
    EXPECT_EQ (highest, 2047u);
}

TEST (SpectrumChartMapping, SkipsUnusableFrequenciesAndStopsAbove20kHz)
{
    const std::vector<float> values (8, -30.0f);
    // Bins at 0 Hz, -50 Hz and NaN are skipped, and 20 kHz is drawn at the right edge. Drawing
    // stops at the first bin above 20 kHz, so the later 5 kHz bin is never reached.
    const auto path = SpectrumChartMapping::buildTracePath (
        area, values.data(), values.size(),
        frequencies ({ 0.0f, 100.0f, -50.0f, notANumber, 1000.0f, 20000.0f, 20001.0f, 5000.0f }), 0, false);
    int subPaths = 0;
    const auto points = pointsOf (path, &subPaths);
    EXPECT_EQ (subPaths, 1); // skipped bins do not break the line
    ASSERT_EQ (points.size(), 3u);
    EXPECT_FLOAT_EQ (points[0].x, SpectrumChartMapping::frequencyToX (100.0f, area));
    EXPECT_FLOAT_EQ (points[1].x, SpectrumChartMapping::frequencyToX (1000.0f, area));
    EXPECT_FLOAT_EQ (points[2].x, area.getRight()); // 5 kHz after the 20001 Hz bin is not drawn
}

TEST (SpectrumChartMapping, SilentLevelTraceLiesFlatAndLoudOneIsTilted)
{
    // The bins lie -2, 0, +2 and +3 octaves from 1 kHz.
    const auto freqs = frequencies ({ 250.0f, 1000.0f, 4000.0f, 8000.0f });

    // All at -90 dB: flat on the bottom edge, tilt or not.
    const float silent[] = { -90.0f, -90.0f, -90.0f, -90.0f };
    for (const auto& p : pointsOf (SpectrumChartMapping::buildTracePath (area, silent, 4, freqs, 0, true)))
        EXPECT_FLOAT_EQ (p.y, area.getBottom());

    // One audible bin switches the tilt on for the whole trace: +4.3 dB per octave about 1 kHz,
    // applied only to values above the threshold.
    struct Case
    {
        float level;
        float shown;
    };
    // At 4.3 dB per octave, -40 dB at 250 Hz is shown 8.6 dB lower and at 4 kHz 8.6 dB higher. The
    // -90 dB bin at 8 kHz is under the threshold, so it is not tilted and is drawn at the -84 dB
    // floor.
    const Case cases[] = { { -40.0f, -48.6f }, { -40.0f, -40.0f }, { -40.0f, -31.4f }, { -90.0f, -84.0f } };
    const float loud[] = { cases[0].level, cases[1].level, cases[2].level, cases[3].level };
    const auto tilted = pointsOf (SpectrumChartMapping::buildTracePath (area, loud, 4, freqs, 0, true));
    ASSERT_EQ (tilted.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (tilted[i].y, SpectrumChartMapping::levelToY (cases[i].shown, area), 1.0e-3f) << i;

    // Without the flag, and on the difference scale, nothing is tilted.
    const auto plain = pointsOf (SpectrumChartMapping::buildTracePath (area, loud, 4, freqs, 0, false));
    EXPECT_FLOAT_EQ (plain[0].y, SpectrumChartMapping::levelToY (-40.0f, area));
    const float difference[] = { 6.0f, 6.0f, 6.0f, 6.0f };
    // A scale argument of 1 draws on the difference scale, where the tilt flag has no effect.
    for (const auto& p : pointsOf (SpectrumChartMapping::buildTracePath (area, difference, 4, freqs, 1, true)))
        EXPECT_FLOAT_EQ (p.y, SpectrumChartMapping::differenceToY (6.0f, area));
}

TEST (SpectrumChartMapping, DifferenceIsGatedFadedAndFadedAgainWhenDrawn)
{
    // Five bins at 1 kHz check the gate, the cut and the clamp; the last bin, at 19 kHz, checks
    // the fade.
    const std::vector<float> freqs { 1000.0f, 1000.0f, 1000.0f, 1000.0f, 1000.0f, 19000.0f };
    const float input[] = { -30.0f, -80.0f, -80.0f, -20.0f, notANumber, -30.0f };
    const float output[] = { -20.0f, -73.0f, -70.0f, -30.0f, -60.0f, -6.0f };
    // Each value is output minus input: -20 - (-30) = 10; -60 - (-84) = 24, which clamps to 18; -6
    // - (-30) = 24, which the 0.5 fade at 19 kHz halves to 12.
    const float expected[] = {
        10.0f, // the output's rise
        0.0f,  // both below -72 dB: gated
        10.0f, // one of them above the gate
        0.0f,  // a cut is not shown
        18.0f, // a non-finite input counts as -84 dB; 24 dB clamps to 18
        12.0f, // 24 dB at 19 kHz, faded by half
    };

    std::array<float, SpectrumChartMapping::maxBins> buffer;
    // Prefilling with 99 makes the later check prove that computeDifference zeroes every slot past
    // the count, not only the slots it computes.
    buffer.fill (99.0f);
    SpectrumChartMapping::computeDifference (input, output, 6, frequencies (freqs), buffer);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ (buffer[i], expected[i]) << i;
    for (std::size_t i = 6; i < buffer.size(); ++i)
        ASSERT_EQ (buffer[i], 0.0f) << i;

    // The path fades once more: 24 dB at 19 kHz is drawn at 6 dB.
    const auto points = pointsOf (SpectrumChartMapping::buildTracePath (area, buffer.data(), 6, frequencies (freqs), 1, false));
    ASSERT_EQ (points.size(), 6u);
    EXPECT_FLOAT_EQ (points[5].y, SpectrumChartMapping::differenceToY (6.0f, area));
}
