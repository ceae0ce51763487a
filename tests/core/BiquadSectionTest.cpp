/*
 * Tests BiquadSection, a single second-order stage whose state sits in the public fields z1 and
 * z2, which the tests read and set directly. The cases cover the default identity, recovery from
 * non-finite input or state, output beyond float range, the small offset that keeps decaying state
 * out of denormals, bypass, and coefficient changes that keep the state.
 */
#include <gtest/gtest.h>

#include "core/BiquadDesign.h"
#include "core/BiquadSection.h"

#include <cfloat>
#include <cmath>
#include <limits>

using namespace harrowvane::brackenmoor;

namespace
{
BiquadSection makeSection (const BiquadCoefficients& c)
{
    BiquadSection s;
    s.setCoefficients (c);
    return s;
}
} // namespace

TEST (BiquadSection, NewSectionIsAnIdentity)
{
    BiquadSection s;
    // Default coefficients pass every value unchanged, even 1e30.
    for (float x : { 0.0f, 0.25f, -1.0f, 3.0e-3f, 1.0e30f })
        EXPECT_EQ (s.processSample (x), x);
}

TEST (BiquadSection, NonFiniteInputReturnsZeroAndRestartsFromZeroState)
{
    const auto c = designPeak (48000.0, 1000.0, 6.0, 0.9);

    for (float bad : { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN() })
    {
        auto s = makeSection (c);
        for (int i = 0; i < 50; ++i)
            s.processSample (std::sin ((float) i * 0.3f));
        // Fifty samples of a sine make the state non-zero, so the reset below can be seen.
        ASSERT_NE (s.z1, 0.0);

        EXPECT_EQ (s.processSample (bad), 0.0f);
        EXPECT_EQ (s.z1, 0.0);
        EXPECT_EQ (s.z2, 0.0);

        // The next finite samples behave exactly like a fresh section's.
        auto fresh = makeSection (c);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ (s.processSample (0.5f - 0.03f * (float) i), fresh.processSample (0.5f - 0.03f * (float) i));
    }
}

TEST (BiquadSection, NonFiniteStateIsClearedBeforeUse)
{
    auto s = makeSection (designPeak (48000.0, 1000.0, 6.0, 0.9));
    // Only z2 is spoiled, yet the output is zero and both states are cleared.
    s.z2 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ (s.processSample (0.5f), 0.0f);
    EXPECT_EQ (s.z1, 0.0);
    EXPECT_EQ (s.z2, 0.0);
}

TEST (BiquadSection, OutputBeyondFloatRangeReturnsZeroAndClearsState)
{
    BiquadCoefficients gainOfTen;
    gainOfTen.b0 = 10.0;
    auto s = makeSection (gainOfTen);
    // The state adds to the output. 10 x FLT_MAX still fits the double arithmetic but is outside
    // float range.
    s.z1 = 1.0;
    s.z2 = 2.0;

    EXPECT_EQ (s.processSample (FLT_MAX), 0.0f);
    EXPECT_EQ (s.z1, 0.0);
    EXPECT_EQ (s.z2, 0.0);

    // Just inside the float range still passes.
    EXPECT_EQ (s.processSample (FLT_MAX / 10.0f), (float) (10.0 * (double) (FLT_MAX / 10.0f)));
}

TEST (BiquadSection, SilenceKeepsExactZeroStatesButAnySignalLeavesTheOffset)
{
    auto s = makeSection (designLowShelf (44100.0, 100.0, 9.0));
    // From zero state, silence gives exact zeros and no offset creeps into the state.
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ (s.processSample (0.0f), 0.0f);
    EXPECT_EQ (s.z1, 0.0);
    EXPECT_EQ (s.z2, 0.0);

    s.processSample (1.0e-3f);
    // One 1e-3 impulse followed by 100000 silent samples lets the decay run far into the range
    // where denormals would otherwise appear.
    for (int i = 0; i < 100000; ++i)
        s.processSample (0.0f);

    // The decay settles on the tiny offset instead of sinking into denormals.
    EXPECT_NE (s.z1, 0.0);
    // DBL_MIN is the smallest normal double; the state stays at or above it but below 1e-15.
    EXPECT_GE (std::abs (s.z1), DBL_MIN);
    EXPECT_LT (std::abs (s.z1), 1.0e-15);
}

TEST (BiquadSection, BypassPassesEverythingThroughAndKeepsState)
{
    auto s = makeSection (designPeak (48000.0, 1000.0, 9.0, 0.5));
    s.z1 = 0.125;
    s.z2 = -0.25;
    // When bypassed, the input is returned as is, NaN and infinity included, and z1 and z2 are not
    // touched.
    s.bypass = true;

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (std::isnan (s.processSample (nan)));
    EXPECT_EQ (s.processSample (std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_EQ (s.processSample (0.75f), 0.75f);
    EXPECT_EQ (s.z1, 0.125);
    EXPECT_EQ (s.z2, -0.25);
}

TEST (BiquadSection, NewCoefficientsKeepTheState)
{
    auto s = makeSection (designPeak (48000.0, 1000.0, 6.0, 0.9));
    for (int i = 0; i < 10; ++i)
        s.processSample (0.5f);
    const auto z1 = s.z1, z2 = s.z2;

    // Moving from +6 dB at 1 kHz to -6 dB at 2 kHz keeps both state values, so a coefficient
    // change does not restart the filter.
    s.setCoefficients (designPeak (48000.0, 2000.0, -6.0, 0.5));
    EXPECT_EQ (s.z1, z1);
    EXPECT_EQ (s.z2, z2);
}
