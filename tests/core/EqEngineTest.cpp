/*
 * Tests of EqEngine on raw left and right arrays: transparency at neutral settings, which gain
 * acts on which lane in L/R and M/S mode, bypass, refusal of bad rates, and the lane and band
 * switches. They also cover the harmonics character adds, sanitising of settings, non-finite and
 * huge input, and lane B reusing lane A's filter designs. Most tests go through run(), which
 * prepares a fresh engine at 48 kHz, applies the settings once and processes the signal block by
 * block. Each result therefore depends only on the settings and the input.
 */
#include <gtest/gtest.h>

#include "core/BiquadDesign.h"
#include "core/EqEngine.h"
#include "core/GainLaw.h"
#include "support/BiquadResponse.h"
#include "support/Goertzel.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace eq_engine_test
{
using namespace harrowvane::brackenmoor;

namespace
{
constexpr double rate = 48000.0;
constexpr float qnan = std::numeric_limits<float>::quiet_NaN();

struct Stereo
{
    std::vector<float> left, right;
};

// A seeded mt19937 makes the noise repeatable; left and right take alternate draws from one
// generator, so the channels differ.
Stereo noise (int n, unsigned seed, float amplitude = 0.5f)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    Stereo s;
    for (int i = 0; i < n; ++i)
    {
        s.left.push_back (dist (rng));
        s.right.push_back (dist (rng));
    }
    return s;
}

// Default settings with character at 0; the first test shows these pass L/R audio bit for bit.
EqEngineSettings neutral()
{
    EqEngineSettings s;
    s.character = 0.0f;
    return s;
}

// Takes the signal by value and returns it processed. The last block is shorter when the length
// isn't a multiple of blockSize: 1000 samples at 256 give three blocks of 256 and one of 232.
Stereo run (const EqEngineSettings& settings, Stereo signal, int blockSize = 256)
{
    EqEngine engine;
    engine.prepare (rate, blockSize);
    engine.setParameters (settings);
    const auto n = (int) signal.left.size();
    for (int start = 0; start < n; start += blockSize)
        engine.process (signal.left.data() + start, signal.right.data() + start, std::min (blockSize, n - start));
    return signal;
}

// Sizes must match before memcmp compares the bits.
bool bitIdentical (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}
} // namespace

TEST (EqEngine, NeutralSettingsAreTransparent)
{
    const auto in = noise (4096, 1);
    const auto out = run (neutral(), in);
    EXPECT_TRUE (bitIdentical (out.left, in.left));
    EXPECT_TRUE (bitIdentical (out.right, in.right));

    // M/S encoding and decoding round, so here the output only has to match within 1e-7.
    auto ms = neutral();
    ms.msMode = true;
    const auto msOut = run (ms, in);
    for (size_t i = 0; i < in.left.size(); ++i)
    {
        ASSERT_NEAR (msOut.left[i], in.left[i], 1e-7f);
        ASSERT_NEAR (msOut.right[i], in.right[i], 1e-7f);
    }
}

TEST (EqEngine, GainsActOnTheRightLaneInBothModes)
{
    // A mid-only and a side-only signal tell encode from decode: a gain on lane A in M/S mode must
    // scale the mid signal alone.
    const auto plus9 = normalizedToLinearGain (1.0f);
    const auto minus9 = normalizedToLinearGain (0.0f);

    struct Case
    {
        const char* what;
        bool msMode;
        float EqEngineSettings::*gain;
        float value;
        float left, right;                 // input, constant
        float expectedLeft, expectedRight; // output
    };

    const Case cases[] = {
        { "L/R: inGain1 +9", false, &EqEngineSettings::inGain1, 1.0f, 0.1f, 0.1f, 0.1f * plus9, 0.1f },
        { "L/R: inGain2 -9", false, &EqEngineSettings::inGain2, 0.0f, 0.1f, 0.1f, 0.1f, 0.1f * minus9 },
        { "L/R: outGain1 +9", false, &EqEngineSettings::outGain1, 1.0f, 0.1f, -0.2f, 0.1f * plus9, -0.2f },
        { "L/R: outGain2 +9", false, &EqEngineSettings::outGain2, 1.0f, 0.1f, -0.2f, 0.1f, -0.2f * plus9 },
        { "M/S: mid gain on mid signal", true, &EqEngineSettings::inGain1, 1.0f, 0.1f, 0.1f, 0.1f * plus9, 0.1f * plus9 },
        { "M/S: mid gain leaves side alone", true, &EqEngineSettings::inGain1, 1.0f, 0.1f, -0.1f, 0.1f, -0.1f },
        { "M/S: side gain on side signal", true, &EqEngineSettings::outGain2, 1.0f, 0.1f, -0.1f, 0.1f * plus9, -0.1f * plus9 },
        { "M/S: side gain leaves mid alone", true, &EqEngineSettings::outGain2, 0.0f, -0.1f, -0.1f, -0.1f, -0.1f },
        { "M/S: left only, mid +9", true, &EqEngineSettings::inGain1, 1.0f, 0.2f, 0.0f, 0.1f * plus9 + 0.1f, 0.1f * plus9 - 0.1f },
    };

    // In L/R mode inGain1 and outGain1 act on left, inGain2 and outGain2 on right; in M/S mode
    // inGain1 scales mid and outGain2 scales side. For the last case, L = 0.2 and R = 0 give mid
    // 0.1 and side 0.1. Scaling mid by plus9 and decoding gives L = 0.1·plus9 + 0.1 and R =
    // 0.1·plus9 − 0.1. Only sample 63, the last of 64, is checked.
    for (const auto& c : cases)
    {
        auto s = neutral();
        s.msMode = c.msMode;
        // The pointer to member picks which of the four gain fields this case sets.
        s.*(c.gain) = c.value;
        Stereo in { std::vector<float> (64, c.left), std::vector<float> (64, c.right) };
        const auto out = run (s, in);
        EXPECT_NEAR (out.left[63], c.expectedLeft, 1e-6f) << c.what;
        EXPECT_NEAR (out.right[63], c.expectedRight, 1e-6f) << c.what;
    }
}

TEST (EqEngine, BypassLeavesTheBlockBitIdenticalAndResumesWithTheOldMemories)
{
    auto s = neutral();
    s.lanes[0].loGain = 1.0f;
    s.lanes[1].hiGain = 0.0f;
    s.character = 1.0f;
    s.inGain1 = 0.9f;

    const auto in = noise (1024, 2);

    // Reference: first half processed, second half processed directly after.
    EqEngine reference, bypassed;
    for (auto* e : { &reference, &bypassed })
    {
        e->prepare (rate, 512);
        e->setParameters (s);
    }
    auto ref = in;
    reference.process (ref.left.data(), ref.right.data(), 512);
    reference.process (ref.left.data() + 512, ref.right.data() + 512, 512);

    auto got = in;
    bypassed.process (got.left.data(), got.right.data(), 512);

    // Bypass goes on between the halves; the bypassed block holds a NaN and a -inf that must come
    // out untouched, bit for bit.
    auto bypassOn = s;
    bypassOn.bypass = true;
    bypassed.setParameters (bypassOn);
    auto block = noise (512, 3);
    block.left[5] = qnan;
    block.right[9] = -std::numeric_limits<float>::infinity();
    const auto untouched = block;
    bypassed.process (block.left.data(), block.right.data(), 512);
    EXPECT_TRUE (bitIdentical (block.left, untouched.left));
    EXPECT_TRUE (bitIdentical (block.right, untouched.right));

    // Back in use, the second half must match a reference that never paused, so the bypassed block
    // left the filter memories and all other state as they were.
    bypassed.setParameters (s);
    bypassed.process (got.left.data() + 512, got.right.data() + 512, 512);
    EXPECT_TRUE (bitIdentical (got.left, ref.left));
    EXPECT_TRUE (bitIdentical (got.right, ref.right));
}

TEST (EqEngine, UnpreparedEngineWritesSilence)
{
    // Rates outside 8000 to 384000 Hz, NaN and infinity leave the engine unprepared. An unprepared
    // engine zeroes the block, whereas the core leaves such blocks untouched.
    for (double badRate : { 7999.0, 384001.0, (double) qnan, std::numeric_limits<double>::infinity() })
    {
        EqEngine engine;
        engine.prepare (badRate, 512);
        EXPECT_FALSE (engine.isPrepared()) << badRate;
        auto block = noise (16, 4);
        engine.process (block.left.data(), block.right.data(), 16);
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE (block.left[(size_t) i] == 0.0f && block.right[(size_t) i] == 0.0f);
    }

    EqEngine engine;
    // Block size 0 fails; a block size of 1 works at both rate limits.
    engine.prepare (rate, 0);
    EXPECT_FALSE (engine.isPrepared());
    engine.prepare (384000.0, 1);
    EXPECT_TRUE (engine.isPrepared());
    engine.prepare (8000.0, 1);
    EXPECT_TRUE (engine.isPrepared());
}

TEST (EqEngine, LaneAndBandSwitchesBypassExactlyTheirSections)
{
    // Each case turns a section group's gain to an extreme on both lanes but switches it off on
    // lane A only: lane A must equal the neutral output bit for bit, lane B must not.
    struct Case
    {
        const char* what;
        std::function<void (LaneSettings&)> extreme;
        std::function<void (LaneSettings&)> switchOff;
    };

    const Case cases[] = {
        { "lane", [] (LaneSettings& l) { l.loGain = 1.0f; l.hiShelfG = 0.0f; }, [] (LaneSettings& l) { l.enable = false; } },
        { "low shelf", [] (LaneSettings& l) { l.loShelfG = 1.0f; }, [] (LaneSettings& l) { l.loShelfEnable = false; } },
        { "low band", [] (LaneSettings& l) { l.loGain = 1.0f; }, [] (LaneSettings& l) { l.loBandEnable = false; } },
        { "mid band", [] (LaneSettings& l) { l.midGain = 0.0f; }, [] (LaneSettings& l) { l.midBandEnable = false; } },
        { "high band", [] (LaneSettings& l) { l.hiGain = 0.75f; }, [] (LaneSettings& l) { l.hiBandEnable = false; } },
        { "high shelf", [] (LaneSettings& l) { l.hiShelfG = 0.0f; }, [] (LaneSettings& l) { l.hiShelfEnable = false; } },
    };

    const auto in = noise (2048, 5);
    auto gained = neutral();
    gained.inGain1 = gained.inGain2 = 0.7f;
    gained.outGain1 = gained.outGain2 = 0.4f;
    // The reference has non-neutral trim gains but neutral lanes, so a section switched off must
    // reproduce its output exactly, not merely closely. With msMode off, lane A is the left
    // channel.
    const auto reference = run (gained, in);

    for (const auto& c : cases)
    {
        auto s = gained;
        c.extreme (s.lanes[0]);
        c.extreme (s.lanes[1]);
        c.switchOff (s.lanes[0]);
        const auto out = run (s, in);
        EXPECT_TRUE (bitIdentical (out.left, reference.left)) << c.what;
        EXPECT_FALSE (bitIdentical (out.right, reference.right)) << c.what;
    }

    // With its band off, lane A's low gain changes nothing: the trim is gone too.
    auto s = gained;
    s.lanes[0].loBandEnable = false;
    s.lanes[0].loGain = 1.0f;
    // Vector == compares element by element, exactly.
    EXPECT_EQ (run (s, in).left, reference.left);
}

TEST (EqEngine, CharacterAddsTheExpectedHarmonics)
{
    // A full-scale 1 kHz sine over a whole number of cycles; harmonics read with Goertzel
    // against the shares F (third) and G (second), seen through the 19 kHz low-pass.
    constexpr int n = 48000;
    // 48000 samples at 48 kHz hold exactly 1000 cycles of 1 kHz. The 43200 analysed after the
    // skipped block hold 900, a whole number, so Goertzel reads each harmonic without leakage from
    // partial cycles.
    constexpr double f = 1000.0;
    const auto lowPass = designLowPass (rate, 19000.0);

    for (float c : { 0.5f, 1.0f })
    {
        // At c = 0.5, second is max(0, 1.68 − 0.68) · 7.8e-5 = 7.8e-5 and third is 0.5^5.5 ·
        // 8.2e-5 ≈ 1.8e-6. At c = 1, second is 0.64 · 7.8e-5 ≈ 5.0e-5 and third is 8.2e-5.
        const double third = std::pow ((double) c, 5.5) * 8.2e-5;
        const double second = std::max (0.0, 3.36 * c - 2.72 * c * c) * 7.8e-5;

        Stereo in;
        for (int i = 0; i < n; ++i)
        {
            const auto x = (float) std::sin (2.0 * 3.141592653589793 * f * i / rate);
            in.left.push_back (x);
            // The right channel carries the inverted sine.
            in.right.push_back (-x);
        }

        auto s = neutral();
        s.character = c;
        const auto out = run (s, in, 4800);

        // Skip the first block so that the low-pass has settled.
        const auto* y = out.left.data() + 4800;
        const size_t m = n - 4800;
        const auto h2 = harrowvane::brackenmoor::test::goertzelAmplitude (y, m, 2 * f, rate);
        const auto h3 = harrowvane::brackenmoor::test::goertzelAmplitude (y, m, 3 * f, rate);
        const auto dc = harrowvane::brackenmoor::test::goertzelAmplitude (y, m, 0.0, rate);

        using harrowvane::brackenmoor::test::biquadMagnitude;
        // The factors 0.5 and 0.25 are the harmonic amplitudes of sin² and sin³ for a unit sine:
        // sin²x = 1/2 − cos 2x / 2 and sin³x = 3/4 sin x − 1/4 sin 3x. The squared term also gives
        // a DC of the same half share, checked without the low-pass factor. Tolerances are 2 % for
        // second-harmonic terms and 5 % for the third.
        EXPECT_NEAR (h2, second * 0.5 * biquadMagnitude (lowPass, 2 * f, rate), 0.02 * second * 0.5) << c;
        EXPECT_NEAR (h3, third * 0.25 * biquadMagnitude (lowPass, 3 * f, rate), 0.05 * third * 0.25) << c;
        EXPECT_NEAR (dc, second * 0.5, 0.02 * second * 0.5) << c;

        // 20·log10(7.8e-5 × 0.5) = 20·log10(3.9e-5) ≈ −88.2 against the unit fundamental.
        if (c == 0.5f)
        {
            EXPECT_NEAR (20.0 * std::log10 (h2), -88.2, 0.1); // ~88 dB below the fundamental
        }

        // The right channel carries the same even harmonic (sign-free) and a mirrored odd one.
        const auto h2Right = harrowvane::brackenmoor::test::goertzelAmplitude (out.right.data() + 4800, m, 2 * f, rate);
        EXPECT_NEAR (h2Right, h2, 1e-3 * h2);
    }
}

TEST (EqEngine, SettingsAreSanitised)
{
    struct Case
    {
        const char* what;
        float LaneSettings::*field;
        float value;
        float expected;
    };
    const auto inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { "NaN frequency", &LaneSettings::midFreq, qnan, 0.4783f },
        { "frequency above range", &LaneSettings::midFreq, 3.0f, 1.0f },
        { "infinite frequency", &LaneSettings::hiFreq, inf, 0.4783f },
        { "NaN shelf switch", &LaneSettings::loShelfF, qnan, 0.0f },
        { "negative shelf switch", &LaneSettings::hiShelfF, -4.0f, 0.0f },
        { "infinite gain", &LaneSettings::loGain, -inf, 0.5f },
        { "gain below range", &LaneSettings::hiShelfG, -0.5f, 0.0f },
        { "NaN bandwidth", &LaneSettings::hiBw, qnan, 0.5f },
    };

    // Each bad value is tried on both lanes. The engine is never prepared, so setParameters alone
    // does the sanitising. Non-finite values become a fixed value (0.5 for gains and bandwidth,
    // 0.4783 for frequencies, 0 for shelf switches), and finite ones are clamped to 0 to 1.
    for (const auto& c : cases)
    {
        for (int lane : { 0, 1 })
        {
            EqEngineSettings s;
            s.lanes[(size_t) lane].*(c.field) = c.value;
            EqEngine engine;
            engine.setParameters (s);
            EXPECT_EQ (engine.getSettings().lanes[(size_t) lane].*(c.field), c.expected) << c.what;
        }
    }

    // Engine-wide fields follow the same rule; the boolean lane enable and msMode pass through
    // unchanged.
    EqEngineSettings s;
    s.inGain1 = qnan;
    s.inGain2 = 2.0f;
    s.outGain1 = -inf;
    s.outGain2 = -1.0f;
    s.character = inf;
    s.lanes[1].enable = false;
    s.msMode = true;
    EqEngine engine;
    engine.setParameters (s);
    EXPECT_EQ (engine.getSettings().inGain1, 0.5f);
    EXPECT_EQ (engine.getSettings().inGain2, 1.0f);
    EXPECT_EQ (engine.getSettings().outGain1, 0.5f);
    EXPECT_EQ (engine.getSettings().outGain2, 0.0f);
    EXPECT_EQ (engine.getSettings().character, 0.5f);
    EXPECT_FALSE (engine.getSettings().lanes[1].enable);
    EXPECT_TRUE (engine.getSettings().msMode);

    // A NaN frequency sounds like the default frequency.
    auto nanFrequency = neutral();
    nanFrequency.lanes[0].midGain = 1.0f;
    auto defaultFrequency = nanFrequency;
    nanFrequency.lanes[0].midFreq = qnan;
    const auto in = noise (512, 6);
    // Both runs must give the same left output exactly.
    EXPECT_EQ (run (nanFrequency, in).left, run (defaultFrequency, in).left);
}

TEST (EqEngine, NonFiniteInputSamplesCountAsZero)
{
    for (bool msMode : { false, true })
    {
        auto s = neutral();
        s.msMode = msMode;
        s.lanes[0].midGain = 1.0f;
        s.lanes[1].loGain = 0.0f;
        s.character = 0.8f;

        auto bad = noise (256, 7);
        auto zeroed = bad;
        // NaN at left samples 3 and 100 and +inf at right sample 50 must give exactly the output
        // of zeros in their place, in both modes. In M/S mode this also shows a bad left sample is
        // replaced before it can spread through the encode.
        for (size_t i : { (size_t) 3, (size_t) 100 })
        {
            bad.left[i] = qnan;
            zeroed.left[i] = 0.0f;
        }
        bad.right[50] = std::numeric_limits<float>::infinity();
        zeroed.right[50] = 0.0f;

        const auto a = run (s, bad);
        const auto b = run (s, zeroed);
        EXPECT_TRUE (bitIdentical (a.left, b.left)) << msMode;
        EXPECT_TRUE (bitIdentical (a.right, b.right)) << msMode;
    }
}

TEST (EqEngine, HugeInputNeverProducesNonFiniteOutput)
{
    auto s = neutral();
    s.inGain1 = s.inGain2 = 1.0f;
    s.outGain1 = s.outGain2 = 1.0f;
    s.lanes[0].loGain = s.lanes[1].hiShelfG = 1.0f;
    s.character = 1.0f;
    s.msMode = true;

    // Samples near the float maximum (3e38 against about 3.4e38), with all four trim gains, one
    // band per lane and character at 1, in M/S mode; every output sample must stay finite.
    Stereo in { std::vector<float> (512, 3.0e38f), std::vector<float> (512, -3.0e38f) };
    in.left[10] = 1.0e20f;
    const auto out = run (s, in, 128);
    for (size_t i = 0; i < 512; ++i)
        ASSERT_TRUE (std::isfinite (out.left[i]) && std::isfinite (out.right[i])) << i;
}

TEST (EqEngine, EqualLanesGetExactlyTheDesignsOfTheirOwnSettings)
{
    // Lane B reuses lane A's designs when the settings match; they must be what lane B's own
    // settings give, down to the bypass flags and trims, and a later difference must show.
    auto s = neutral();
    s.lanes[0].loGain = 0.9f;
    s.lanes[0].hiFreq = 1.0f;
    s.lanes[0].midBandEnable = false;
    s.lanes[0].bbHi = true;
    // Lane B copies lane A whole, including the disabled mid band and bbHi.
    s.lanes[1] = s.lanes[0];

    EqEngine engine;
    // 44100 Hz, a rate other than the file's 48 kHz, so the designs are checked at a second rate.
    engine.prepare (44100.0, 64);

    for (bool differ : { false, true })
    {
        if (differ)
            s.lanes[1].loGain = 0.1f;

        engine.setParameters (s);
        auto block = noise (64, 8);
        engine.process (block.left.data(), block.right.data(), 64);

        // The expected chain is built straight from lane B's settings. Every section's five
        // coefficients and bypass flag, and the three trims, must match exactly.
        LaneChain expected;
        expected.updateCoefficients (s.lanes[1], 44100.0);
        const auto& got = engine.getChain (1);
        for (size_t i = 0; i < expected.sections.size(); ++i)
        {
            EXPECT_EQ (got.sections[i].b0, expected.sections[i].b0) << i;
            EXPECT_EQ (got.sections[i].b1, expected.sections[i].b1) << i;
            EXPECT_EQ (got.sections[i].b2, expected.sections[i].b2) << i;
            EXPECT_EQ (got.sections[i].a1, expected.sections[i].a1) << i;
            EXPECT_EQ (got.sections[i].a2, expected.sections[i].a2) << i;
            EXPECT_EQ (got.sections[i].bypass, expected.sections[i].bypass) << i;
        }
        EXPECT_EQ (got.lowShelfTrim, expected.lowShelfTrim);
        EXPECT_EQ (got.lowTrim, expected.lowTrim);
        EXPECT_EQ (got.midTrim, expected.midTrim);
    }
}
} // namespace eq_engine_test
