/*
 * Tests the channel link tables and small display helpers. linkedPairs joins each lane A parameter
 * to its lane B twin in a fixed order, and index lookups map parameters to pairs and broad-band
 * slots. isSwitchOn and valuesAgree set the switch threshold and the match tolerance.
 * accentRolesFor and outputMeterColours choose colour roles for each lane mode. broadBandwidthText
 * and statusFigures format readouts and fall back on bad input.
 */
#include <gtest/gtest.h>

#include "editor/ChannelLinkTables.h"
#include "editor/StatusFigures.h"

#include <iterator>
#include <limits>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::brackenmoor::channellink;

TEST (LinkedPairs, EveryLaneFieldInItsFixedOrderJoinsItsLaneAIdToItsLaneBTwin)
{
    // The pairs come from the lane fields; their order is the link copy's order.
    const ParameterIndex laneAOrder[] { loShelfFL, loShelfGL, loBwL, loFreqL, loGainL,
                                        midBwL, midFreqL, midGainL, hiBwL, hiFreqL,
                                        hiGainL, hiShelfFL, hiShelfGL, enableL, loShelfEnableL,
                                        loBandEnableL, midBandEnableL, hiBandEnableL, hiShelfEnableL, bbLoL,
                                        bbMidL, bbHiL };
    // The sizes are checked first, so the loop's index stays inside laneAOrder.
    ASSERT_EQ (linkedPairs.size(), std::size (laneAOrder));

    for (size_t i = 0; i < linkedPairs.size(); ++i)
    {
        const juce::String a (parameterId (linkedPairs[i].laneA)), b (parameterId (linkedPairs[i].laneB));
        EXPECT_EQ (linkedPairs[i].laneA, laneAOrder[i]) << i << " " << a;
        EXPECT_TRUE (a.endsWith ("L")) << a;
        // The twin's id is the lane A id with its trailing L swapped for R, for example midGainL
        // to midGainR.
        EXPECT_EQ (a.dropLastCharacters (1) + "R", b);
    }

    // Both members of a pair map to the same position: midGain is eighth in laneAOrder, index 7,
    // and bbHi is last, index 21.
    EXPECT_EQ (linkedPairIndex (midGainR), 7);
    EXPECT_EQ (linkedPairIndex (midGainL), 7);
    EXPECT_EQ (linkedPairIndex (bbHiR), 21);
    // Parameters outside the lane fields, and -1, give -1.
    for (const int unpaired : { (int) bypass, (int) character, (int) ParameterIndex::link, (int) msMode, (int) inGain1, -1 })
        EXPECT_EQ (linkedPairIndex (unpaired), -1) << unpaired;

    // Broad-band indices run from 0 for bbLoL to 5 for bbHiR; other parameters and -1 give -1.
    EXPECT_EQ (broadBandIndex (bbLoL), 0);
    EXPECT_EQ (broadBandIndex (bbHiR), 5);
    EXPECT_EQ (broadBandIndex (loBwL), -1);
    EXPECT_EQ (broadBandIndex (-1), -1);
}

TEST (SwitchesAndAgreement, ThresholdsAndTolerance)
{
    const auto inf = std::numeric_limits<float>::infinity();
    // The threshold 0.5 counts as on. NaN and infinity both read as off, so the check is more than
    // a plain comparison with 0.5.
    EXPECT_TRUE (isSwitchOn (0.5f));
    EXPECT_TRUE (isSwitchOn (1.0f));
    EXPECT_FALSE (isSwitchOn (0.4999f));
    EXPECT_FALSE (isSwitchOn (std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE (isSwitchOn (inf));

    // Values agree within a tolerance that lies between 5e-6 and 2e-5.
    EXPECT_TRUE (valuesAgree (0.3f, 0.300005f));
    EXPECT_FALSE (valuesAgree (0.3f, 0.30002f));
}

TEST (AccentRoles, PerMode)
{
    // Each case gives the low-shelf pair, the high-shelf pair and two triples for the bands; only
    // the Stereo triple mixes role 14 with roles 0 and 1.
    const struct
    {
        LaneMode mode;
        AccentRoles roles;
    } cases[] {
        { LaneMode::Stereo, { { 13, 4 }, { 2, 8 }, { { { 14, 0, 1 }, { 5, 6, 7 } } } } },
        { LaneMode::LeftRight, { { 1, 4 }, { 5, 8 }, { { { 2, 3, 4 }, { 5, 6, 7 } } } } },
        { LaneMode::MidSide, { { 7, 10 }, { 11, 14 }, { { { 8, 9, 10 }, { 11, 12, 13 } } } } },
    };

    for (const auto& c : cases)
    {
        const auto roles = accentRolesFor (c.mode);
        EXPECT_EQ (roles.lowShelf, c.roles.lowShelf) << (int) c.mode;
        EXPECT_EQ (roles.highShelf, c.roles.highShelf) << (int) c.mode;
        EXPECT_EQ (roles.bands, c.roles.bands) << (int) c.mode;
    }
}

TEST (OutputMeterColours, AccentInStereoMutedLaneColoursOtherwise)
{
    const auto [stereoA, stereoB] = outputMeterColours (LaneMode::Stereo);
    // In Stereo both meters share the same accent.
    EXPECT_EQ (stereoA.getARGB(), 0xFFF67F2Du); // the accent of role 16
    EXPECT_EQ (stereoB.getARGB(), 0xFFF67F2Du);

    // The split modes give each lane a grey tinted towards its MID colour: 0x6A7178 blended 65 %
    // towards (0x444B4D blended 35 % towards the role's colour).
    const auto [lrA, lrB] = outputMeterColours (LaneMode::LeftRight);
    const auto [msA, msB] = outputMeterColours (LaneMode::MidSide);
    // Recomputes the blend: a dark grey moved 35 % towards the accent, then the meter grey moved
    // 65 % towards that tint.
    const auto expected = [] (juce::uint32 accent) {
        const auto tint = juce::Colour (0xFF444B4D).interpolatedWith (juce::Colour (accent), 0.35f);
        return juce::Colour (0xFF6A7178).interpolatedWith (tint, 0.65f).getARGB();
    };
    EXPECT_EQ (lrA.getARGB(), expected (0xFF4CD964)); // role 3
    EXPECT_EQ (lrB.getARGB(), expected (0xFF3E87F5)); // role 6
    EXPECT_EQ (msA.getARGB(), expected (0xFFE674FF)); // role 9
    EXPECT_EQ (msB.getARGB(), expected (0xFFFF7668)); // role 12
    // The lanes differ within a mode, and the same lane differs across the split modes.
    EXPECT_NE (lrA, lrB);
    EXPECT_NE (msA, lrA);
}

TEST (BroadBandwidthText, TheFiveQDerivedReadouts)
{
    // The five steps 0 to 1 give the five readouts. 0.125 lies halfway between steps 0 and 1 and
    // gives step 1's "0.16". 2.0 clamps to "0.30", and NaN falls back to "0.10".
    const struct
    {
        float value;
        const char* text;
    } cases[] {
        { 0.0f, "0.10" },
        { 0.25f, "0.16" },
        { 0.5f, "0.18" },
        { 0.75f, "0.22" },
        { 1.0f, "0.30" },
        { 0.125f, "0.16" }, // a half step rounds away from zero
        { 2.0f, "0.30" },
        { std::numeric_limits<float>::quiet_NaN(), "0.10" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (broadBandwidthText (c.value), juce::String (c.text)) << c.value;
}

TEST (StatusFigures, RateLatencyAndClampedLoad)
{
    const struct
    {
        double rate;
        int latency;
        double load;
        double shownRate;
        float latencyMs;
        float cpu;
    } cases[] {
        { 0.0, 0, 0.25, 48000.0, 0.0f, 25.0f }, // not prepared yet
        { -1.0, 96, 0.0, 48000.0, 2.0f, 0.0f },
        { 44100.0, 441, 1.3, 44100.0, 10.0f, 100.0f },
        { 96000.0, 0, -0.1, 96000.0, 0.0f, 0.0f },
        { 48000.0, 0, std::numeric_limits<double>::quiet_NaN(), 48000.0, 0.0f, 0.0f },
        { std::numeric_limits<double>::quiet_NaN(), 48, 0.5, 48000.0, 1.0f, 50.0f },
    };

    for (const auto& c : cases)
    {
        // Rates at or below zero, or NaN, are shown as 48000. Latency is samples / shown rate x
        // 1000, so 441 at 44100 gives 10 ms and 96 at the fallback gives 2 ms. Load is clamped to
        // 0..1 as a percentage: 1.3 gives 100 and NaN gives 0.
        const auto f = statusFigures (c.rate, c.latency, c.load);
        EXPECT_DOUBLE_EQ (f.sampleRate, c.shownRate) << c.rate;
        EXPECT_FLOAT_EQ (f.latencyMs, c.latencyMs) << c.rate;
        EXPECT_FLOAT_EQ (f.cpuPercent, c.cpu) << c.load;
    }
}
} // namespace
