/*
 * Tests the free functions that map between shown quantities and normalised values: gain in dB,
 * table frequencies, bandwidth display numbers and Q. Out-of-range and infinite input clamps to 0
 * or 1 or to the table ends. NaN gets a fixed result: 0.5 for gain, step 0 for frequency and Q
 * 0.5.
 */
#include <gtest/gtest.h>

#include "core/ParameterMaps.h"

#include <cmath>
#include <limits>

namespace
{
using namespace harrowvane::brackenmoor;

constexpr auto nanF = std::numeric_limits<float>::quiet_NaN();
constexpr auto infF = std::numeric_limits<float>::infinity();

// The gain law is symmetric about 0.5, with ±9 dB at the ends and dB = ±9 × d^1.5, where d is the
// distance from 0.5 scaled to 0..1. For example, 4.5 dB gives d = 0.5^(2/3) ≈ 0.630 and a value of
// about 0.815.
TEST (GainDbToNormalized, InvertsTheGainLawAndClamps)
{
    const struct
    {
        float db;
        float expected;
    } cases[] {
        { 0.0f, 0.5f },
        { 9.0f, 1.0f },
        { 20.0f, 1.0f },
        { infF, 1.0f },
        { -9.0f, 0.0f },
        { -20.0f, 0.0f },
        { -infF, 0.0f },
        { 4.5f, 0.5f + 0.5f * std::pow (0.5f, 2.0f / 3.0f) },
        { -4.5f, 0.5f - 0.5f * std::pow (0.5f, 2.0f / 3.0f) },
        { nanF, 0.5f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (gainDbToNormalized (c.db), c.expected, 1.0e-5f) << c.db;

    EXPECT_NEAR (gainDbToNormalized (4.5f), 0.815f, 0.001f);

    // For 101 evenly spaced values, converting to dB and back must return the value within 1e-5.
    for (int i = 0; i <= 100; ++i)
    {
        const auto x = static_cast<float> (i) / 100.0f;
        EXPECT_NEAR (gainDbToNormalized (normalizedToGainDb (x)), x, 1.0e-5f) << x;
    }
}

// Each entry of all three tables maps back exactly to i/23, with no drift at either end.
TEST (FrequencyToNormalized, EveryTableStepMapsToItsOwnIndex)
{
    for (const auto* table : { &BandValueTables::lowFrequencies, &BandValueTables::midFrequencies, &BandValueTables::highFrequencies })
        for (int i = 0; i < BandValueTables::numFrequencySteps; ++i)
            EXPECT_FLOAT_EQ (frequencyToNormalized ((*table)[(size_t) i], *table), static_cast<float> (i) / 23.0f) << (*table)[(size_t) i];
}

// Nearness is measured in logarithms. For example, 765 Hz lies below the geometric mean of 700 and
// 840 (about 766.8) and takes step 10. Zero, negatives and NaN give step 0, while huge values and
// infinity give step 23.
TEST (FrequencyToNormalized, PicksTheNearestStepOnALogScale)
{
    const auto& mid = BandValueTables::midFrequencies;

    const struct
    {
        float hz;
        int step;
    } cases[] {
        { 800.0f, 11 }, // 840 Hz
        { 765.0f, 10 }, // below the log midpoint of 700 and 840 (about 766.8)
        { 768.0f, 11 }, // above it
        { 0.0f, 0 },    // counted as 0.001 Hz
        { -500.0f, 0 },
        { -infF, 0 },
        { 1.0e9f, 23 },
        { infF, 23 },
        { nanF, 0 },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (frequencyToNormalized (c.hz, mid), static_cast<float> (c.step) / 23.0f) << c.hz;
}

// Entries below `lower` are tiny and entries above `lower + 1` are huge, so only the pair 1/k and
// k is near 1 Hz. k is a power of two, so 1/k is exact in float and the tie is exact; the lower
// index must win.
TEST (FrequencyToNormalized, EqualLogDistancesGiveTheLowerStep)
{
    // 1 Hz lies exactly halfway, in log terms, between 1/k and k for a power of two k; every other
    // step is far away. The pair moves through the whole table.
    for (const auto k : { 2.0f, 4.0f, 1024.0f })
    {
        for (int lower = 0; lower + 1 < BandValueTables::numFrequencySteps; ++lower)
        {
            BandValueTables::FrequencyTable table {};
            for (int i = 0; i < BandValueTables::numFrequencySteps; ++i)
                table[(size_t) i] = i < lower ? 1.0e-9f * static_cast<float> (i + 1) : 1.0e9f * static_cast<float> (i + 1);
            table[(size_t) lower] = 1.0f / k;
            table[(size_t) lower + 1] = k;

            EXPECT_FLOAT_EQ (frequencyToNormalized (1.0f, table), static_cast<float> (lower) / 23.0f) << k << " " << lower;
        }
    }
}

// Display values 5, 8, 9, 11 and 15 map to 0, 0.25, 0.5, 0.75 and 1. Values between them go to the
// nearer one and ties go to the lower, so 10 gives 0.5. Even the int extremes clamp to the ends.
TEST (BandwidthToNormalized, NearestDisplayValueWithTiesToTheLower)
{
    const struct
    {
        int displayValue;
        float expected;
    } cases[] {
        { 5, 0.0f },
        { 8, 0.25f },
        { 9, 0.5f },
        { 11, 0.75f },
        { 15, 1.0f },
        { 10, 0.5f },  // 9 and 11 equally near
        { 13, 0.75f }, // 11 and 15 equally near
        { 6, 0.0f },
        { 7, 0.25f },
        { 12, 0.75f },
        { 14, 1.0f },
        { 0, 0.0f },
        { -100, 0.0f },
        { 100, 1.0f },
        { std::numeric_limits<int>::min(), 0.0f },
        { std::numeric_limits<int>::max(), 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (bandwidthToNormalized (c.displayValue), c.expected) << c.displayValue;
}

TEST (NormalizedToQ, RoundsHalvesAwayFromZeroAndClamps)
{
    const struct
    {
        float normalised;
        float q;
    } cases[] {
        { 0.0f, 0.5f },
        { 0.124f, 0.5f },
        { 0.125f, 0.8f },
        { 0.25f, 0.8f },
        { 0.375f, 0.9f },
        { 0.5f, 0.9f },
        { 0.625f, 1.1f },
        { 0.75f, 1.1f },
        { 0.875f, 1.5f },
        { 1.0f, 1.5f },
        { -1.0f, 0.5f },
        { -infF, 0.5f },
        { 2.0f, 1.5f },
        { infF, 1.5f },
        { nanF, 0.5f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (normalizedToQ (c.normalised), c.q) << c.normalised;
}

// Display value i, read and turned into Q, must give qSteps[i]. This ties the two tables together
// index by index.
TEST (ParameterMaps, BandwidthDisplayValuesAndQStepsRoundTrip)
{
    for (int i = 0; i < BandValueTables::numBandwidthSteps; ++i)
        EXPECT_FLOAT_EQ (normalizedToQ (bandwidthToNormalized (BandValueTables::bandwidthDisplayValues[(size_t) i])),
                         BandValueTables::qSteps[(size_t) i]);
}
} // namespace
