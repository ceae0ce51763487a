/*
 * Checks that LaneChain turns LaneSettings into biquad sections and linear trims that match
 * separately designed filters and known magnitudes. Each test builds a chain with chainFor, which
 * calls updateCoefficients once at the given rate. It then either reads sections by the LaneChain
 * index constants or runs samples through processSample. Expected values are magnitudes in dB
 * measured with biquadMagnitudeDb, linear trims converted to dB, or coefficients from the design
 * functions compared exactly. Exact comparison means the chain must call those functions with the
 * same float arguments.
 */
#include <gtest/gtest.h>

#include "core/BandValueTables.h"
#include "core/BiquadDesign.h"
#include "core/LaneChain.h"
#include "support/BiquadResponse.h"

#include <cmath>
#include <random>
#include <string>

namespace lane_chain_test
{
using namespace harrowvane::brackenmoor;
using harrowvane::brackenmoor::test::biquadMagnitudeDb;
using harrowvane::brackenmoor::test::isStable;

namespace
{
// Default rate for every chain. Probe frequencies such as 19.6 kHz, and 24000 Hz as the Nyquist
// frequency, assume 48 kHz.
constexpr double rate = 48000.0;

// Copies only the five coefficients and drops the section's state and bypass flag. The result can
// then go to biquadMagnitudeDb or isStable, or be compared field by field with design output.
BiquadCoefficients coefficientsOf (const BiquadSection& s)
{
    return { s.b0, s.b1, s.b2, s.a1, s.a2 };
}

// Returns a chain whose coefficients were set once from the given settings, with nothing processed
// yet.
LaneChain chainFor (const LaneSettings& settings, double sampleRate = rate)
{
    LaneChain chain;
    chain.updateCoefficients (settings, sampleRate);
    return chain;
}

double linearToDb (double g) { return 20.0 * std::log10 (g); }
} // namespace

TEST (LaneChain, FixedPeaksAndTrimsFollowTheBandGains)
{
    // One probe: a change applied to default settings, the section to measure, the frequency to
    // measure at, and the expected dB with its tolerance.
    struct Case
    {
        const char* what;
        // A function pointer, so the captureless lambdas in the table convert to it.
        void (*adjust) (LaneSettings&);
        int section;
        double probeHz;
        double expectedDb;
        double toleranceDb;
    };

    // The 19.6 kHz, 11.35 kHz and 29 Hz companion peaks move against or with their band gain. For
    // example, the 29 Hz peak reads -0.8 dB at loGain 1 and +0.8 dB at loGain 0. Values at hiGain
    // 0.75 get a looser tolerance of 5e-4 dB.
    const Case cases[] = {
        { "hiGain 0: 19.6 kHz peak", [] (LaneSettings& s) { s.hiGain = 0.0f; }, LaneChain::airCompanion, 19600.0, -1.65, 1e-4 },
        { "hiGain 0.75: 19.6 kHz peak", [] (LaneSettings& s) { s.hiGain = 0.75f; }, LaneChain::airCompanion, 19600.0, 0.103, 5e-4 },
        { "hiGain 0: 11.35 kHz peak", [] (LaneSettings& s) { s.hiGain = 0.0f; }, LaneChain::presenceCompanion, 11350.0, 0.35, 1e-4 },
        { "hiGain 0.75: 11.35 kHz peak", [] (LaneSettings& s) { s.hiGain = 0.75f; }, LaneChain::presenceCompanion, 11350.0, -0.602, 5e-4 },
        { "loGain 1: 29 Hz peak", [] (LaneSettings& s) { s.loGain = 1.0f; }, LaneChain::lowCompanion, 29.0, -0.8, 1e-4 },
        { "loGain 0: 29 Hz peak", [] (LaneSettings& s) { s.loGain = 0.0f; }, LaneChain::lowCompanion, 29.0, 0.8, 1e-4 },
        { "loGain 1: low band at 71 Hz", [] (LaneSettings& s) { s.loGain = 1.0f; }, LaneChain::lowBand, 71.0, 9.0, 1e-4 },
        { "midGain 0 at step 23: 6.8 kHz", [] (LaneSettings& s) { s.midGain = 0.0f; s.midFreq = 1.0f; }, LaneChain::midBand, 6800.0, -9.0, 1e-4 },
        { "hiGain 1 at step 0: 3.4 kHz", [] (LaneSettings& s) { s.hiGain = 1.0f; s.hiFreq = 0.0f; }, LaneChain::highBand, 3400.0, 9.0, 1e-4 },
        { "loShelfG 1 at 100 Hz: DC", [] (LaneSettings& s) { s.loShelfG = 1.0f; s.loShelfF = 1.0f; }, LaneChain::lowShelf, 0.0, 9.0, 1e-4 },
        { "hiShelfG 0 at 12 kHz: Nyquist", [] (LaneSettings& s) { s.hiShelfG = 0.0f; s.hiShelfF = 1.0f; }, LaneChain::highShelf, 24000.0, -9.0, 1e-4 },
    };

    for (const auto& c : cases)
    {
        // Fresh default settings each time, so one case's change cannot carry into the next.
        LaneSettings settings;
        c.adjust (settings);
        const auto chain = chainFor (settings);
        EXPECT_NEAR (biquadMagnitudeDb (coefficientsOf (chain.sections[(size_t) c.section]), c.probeHz, rate), c.expectedDb, c.toleranceDb)
            << c.what;
    }
}

// The shelf frequency fields act as two-way switches: 0 selects 50 Hz and 8 kHz, and 1 selects 100
// Hz and 12 kHz. With both shelf gains at 1 (+9 dB), the chain's b0 must equal the design
// function's b0 exactly at the chosen corner.
TEST (LaneChain, ShelfSwitchesPickTheShelfFrequency)
{
    for (bool on : { false, true })
    {
        LaneSettings s;
        s.loShelfF = on ? 1.0f : 0.0f;
        s.hiShelfF = on ? 1.0f : 0.0f;
        s.loShelfG = 1.0f;
        s.hiShelfG = 1.0f;
        const auto chain = chainFor (s);

        const auto lowCorner = on ? 100.0 : 50.0;
        const auto highCorner = on ? 12000.0 : 8000.0;
        EXPECT_EQ (coefficientsOf (chain.sections[LaneChain::lowShelf]).b0, designLowShelf (rate, lowCorner, 9.0).b0);
        EXPECT_EQ (coefficientsOf (chain.sections[LaneChain::highShelf]).b0, designHighShelf (rate, highCorner, 9.0).b0);
    }
}

// At gain 0 and 1, each trim reaches a fixed dB value: ±0.28 for the low shelf, ±0.425 for the low
// band and ±0.355 for the mid band. At 0.75 the expected value is the extreme times 0.5 raised to
// a per-band power. For mid that is 0.355 × 0.5^3.7 ≈ 0.0273 dB; for low it is 0.425 × 0.5^2.3 ≈
// 0.0863 dB.
TEST (LaneChain, TrimsAtTheGainExtremes)
{
    struct Case
    {
        const char* what;
        // Pointer to the LaneSettings field to set; the trim pointer below names a float member of
        // LaneChain.
        float LaneSettings::*field;
        float value;
        float LaneChain::*trim;
        double expectedDb;
    };

    const Case cases[] = {
        { "loShelfG 1", &LaneSettings::loShelfG, 1.0f, &LaneChain::lowShelfTrim, 0.28 },
        { "loShelfG 0", &LaneSettings::loShelfG, 0.0f, &LaneChain::lowShelfTrim, -0.28 },
        { "loGain 1", &LaneSettings::loGain, 1.0f, &LaneChain::lowTrim, 0.425 },
        { "loGain 0", &LaneSettings::loGain, 0.0f, &LaneChain::lowTrim, -0.425 },
        { "midGain 1", &LaneSettings::midGain, 1.0f, &LaneChain::midTrim, 0.355 },
        { "midGain 0", &LaneSettings::midGain, 0.0f, &LaneChain::midTrim, -0.355 },
        { "midGain 0.75", &LaneSettings::midGain, 0.75f, &LaneChain::midTrim, 0.355 * std::pow (0.5, 3.7) },
        { "loGain 0.75", &LaneSettings::loGain, 0.75f, &LaneChain::lowTrim, 0.425 * std::pow (0.5, 2.3) },
    };

    for (const auto& c : cases)
    {
        LaneSettings s;
        // Writes the value through the member pointer, so one loop serves every field.
        s.*(c.field) = c.value;
        const auto chain = chainFor (s);
        EXPECT_NEAR (linearToDb (chain.*(c.trim)), c.expectedDb, 1e-4) << c.what;
    }

    // The same setting as the first case, checked as a linear factor: 10^(0.28/20) ≈ 1.0327.
    LaneSettings s;
    s.loShelfG = 1.0f;
    EXPECT_NEAR (chainFor (s).lowShelfTrim, 1.0327, 1e-4);
}

// For each band at three bandwidth positions, the chain's peak must equal designPeak at +9 dB. It
// uses the qSteps entry chosen by bandwidthStepIndex, multiplied by 0.2f when the band's broad
// switch is on.
TEST (LaneChain, BroadMultipliesTheBandQByOneFifth)
{
    struct Band
    {
        bool LaneSettings::*broad;
        float LaneSettings::*bandwidth;
        float LaneSettings::*gain;
        int section;
        // Centre frequencies that the default frequency settings select, since the test never
        // changes them.
        double centreHz;
    };

    const Band bands[] = {
        { &LaneSettings::bbLo, &LaneSettings::loBw, &LaneSettings::loGain, LaneChain::lowBand, 71.0 },
        { &LaneSettings::bbMid, &LaneSettings::midBw, &LaneSettings::midGain, LaneChain::midBand, 840.0 },
        { &LaneSettings::bbHi, &LaneSettings::hiBw, &LaneSettings::hiGain, LaneChain::highBand, 8800.0 },
    };

    for (const auto& band : bands)
    {
        for (float bw : { 0.0f, 0.5f, 1.0f })
        {
            // The Q the chain should use before the broad factor; the index comes from the same
            // step function the chain is checked against.
            const auto q = BandValueTables::qSteps[(size_t) bandwidthStepIndex (bw)];
            for (bool broad : { false, true })
            {
                LaneSettings s;
                s.*(band.broad) = broad;
                s.*(band.bandwidth) = bw;
                s.*(band.gain) = 1.0f;
                const auto got = coefficientsOf (chainFor (s).sections[(size_t) band.section]);
                // Only b0 and a2 are compared, exactly, so the chain must compute q * 0.2f in
                // float, just as here.
                const auto want = designPeak (rate, band.centreHz, 9.0, broad ? q * 0.2f : q);
                EXPECT_EQ (got.b0, want.b0) << band.centreHz << " bw " << bw << " broad " << broad;
                EXPECT_EQ (got.a2, want.a2) << band.centreHz << " bw " << bw << " broad " << broad;
            }
        }
    }
}

// With every gain at its default, each section must be an exact identity: b0 is 1, and the
// numerator equals the denominator. Random frequencies, bandwidths, broad mid, the low shelf
// switch and two rates check that none of these inputs disturbs that. Seed 7 keeps the trials
// repeatable.
TEST (LaneChain, NeutralGainsMakeEverySectionAnIdentity)
{
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> step (0.0f, 1.0f);
    std::uniform_real_distribution<float> signal (-1.0f, 1.0f);

    for (int trial = 0; trial < 8; ++trial)
    {
        LaneSettings s;
        s.loFreq = step (rng);
        s.midFreq = step (rng);
        s.hiFreq = step (rng);
        s.loBw = step (rng);
        s.midBw = step (rng);
        s.hiBw = step (rng);
        s.bbMid = trial % 2 == 1;
        s.loShelfF = (float) (trial % 2);
        auto chain = chainFor (s, trial < 4 ? 44100.0 : 96000.0);

        // Exact equality, not nearness: the neutral design has to produce exactly these
        // coefficient values.
        for (const auto& section : chain.sections)
        {
            EXPECT_EQ (section.b0, 1.0);
            EXPECT_EQ (section.b1, section.a1);
            EXPECT_EQ (section.b2, section.a2);
        }
        EXPECT_EQ (chain.lowShelfTrim, 1.0f);
        EXPECT_EQ (chain.lowTrim, 1.0f);
        EXPECT_EQ (chain.midTrim, 1.0f);

        // Zeros in must give exact zeros out and leave both state words at zero. Anything else
        // would mean a section carries nonzero state with no input.
        for (int i = 0; i < 2000; ++i)
            EXPECT_EQ (chain.processSample (0.0f), 0.0f);
        for (const auto& section : chain.sections)
        {
            EXPECT_EQ (section.z1, 0.0);
            EXPECT_EQ (section.z2, 0.0);
        }

        // Random input must come out bit for bit. ASSERT stops the trial at the first mismatch
        // instead of reporting up to 2000.
        for (int i = 0; i < 2000; ++i)
        {
            const auto x = signal (rng);
            ASSERT_EQ (chain.processSample (x), x);
        }
    }
}

// All five gains are at 1, so every trim would otherwise differ from 1. Turning off the low shelf,
// low band and mid band must bypass their sections and set their trims to unity. The low band
// switch also bypasses the low companion, while the high sections stay active.
TEST (LaneChain, BandSwitchesBypassTheirSectionsAndTrims)
{
    LaneSettings s;
    s.loShelfG = s.loGain = s.midGain = s.hiGain = s.hiShelfG = 1.0f;
    s.loShelfEnable = false;
    s.loBandEnable = false;
    s.midBandEnable = false;
    auto chain = chainFor (s);

    EXPECT_TRUE (chain.sections[LaneChain::lowShelf].bypass);
    EXPECT_TRUE (chain.sections[LaneChain::lowBand].bypass);
    EXPECT_TRUE (chain.sections[LaneChain::lowCompanion].bypass);
    EXPECT_TRUE (chain.sections[LaneChain::midBand].bypass);
    EXPECT_FALSE (chain.sections[LaneChain::highBand].bypass);
    EXPECT_FALSE (chain.sections[LaneChain::airCompanion].bypass);
    EXPECT_FALSE (chain.sections[LaneChain::presenceCompanion].bypass);
    EXPECT_FALSE (chain.sections[LaneChain::highShelf].bypass);
    EXPECT_EQ (chain.lowShelfTrim, 1.0f);
    EXPECT_EQ (chain.lowTrim, 1.0f);
    EXPECT_EQ (chain.midTrim, 1.0f);

    s.loShelfEnable = s.loBandEnable = s.midBandEnable = true;
    s.hiBandEnable = false;
    s.hiShelfEnable = false;
    // With only the high band and high shelf off, exactly the sections from index highBand upward
    // are bypassed. So the section order must keep every high-side section, including both
    // companions, at or after highBand.
    chain = chainFor (s);
    for (int i = 0; i < LaneChain::numSections; ++i)
    {
        const bool high = i >= LaneChain::highBand;
        EXPECT_EQ (chain.sections[(size_t) i].bypass, high) << i;
    }

    // All off: the chain passes anything through, non-finite samples included.
    s.loShelfEnable = s.loBandEnable = s.midBandEnable = false;
    // The high switches are still off from the step above, so now every section is bypassed.
    chain = chainFor (s);
    EXPECT_EQ (chain.processSample (0.3f), 0.3f);
    EXPECT_EQ (chain.processSample (INFINITY), INFINITY);
}

// The chain runs at five rates up to 48 kHz, at every frequency step, at gains 0, 0.5 and 1, with
// broad on and off. Each section must pass isStable. Then 2000 noise samples and 58000 zeros go
// through the chain and a 19 kHz low-pass. The output must stay finite and below 1000, and fall
// under 1e-4 in the last 2000 samples. At 8, 22.05 and 32 kHz, 19 kHz lies above half the rate, so
// the low-pass's own stability is asserted first.
TEST (LaneChain, EveryDesignStaysStableAtEveryRate)
{
    // Noise at the extremes of every table step, then a long silence: anything designed at or
    // above half the rate would ring up to the float limit instead of dying away.
    std::mt19937 rng (11);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    for (double sampleRate : { 8000.0, 22050.0, 32000.0, 44100.0, 48000.0 })
    {
        BiquadSection lowPass;
        lowPass.setCoefficients (designLowPass (sampleRate, 19000.0));
        ASSERT_TRUE (isStable (designLowPass (sampleRate, 19000.0))) << sampleRate;

        for (int step = 0; step < BandValueTables::numFrequencySteps; ++step)
        {
            for (float gain : { 0.0f, 0.5f, 1.0f })
            {
                for (bool broad : { false, true })
                {
                    LaneSettings s;
                    // Dividing by 23 puts each field exactly on table step `step`, from 0 to 23.
                    s.loFreq = s.midFreq = s.hiFreq = (float) step / 23.0f;
                    s.loGain = s.midGain = s.hiGain = gain;
                    s.loShelfG = s.hiShelfG = gain;
                    // Even steps use the lower shelf corners and odd steps the upper ones, so both
                    // switch positions meet every rate.
                    s.loShelfF = s.hiShelfF = (float) (step % 2);
                    s.bbLo = s.bbMid = s.bbHi = broad;
                    // Broad bands take the lowest bandwidth step and narrow bands the highest,
                    // which pairs each switch position with one Q extreme.
                    s.loBw = s.midBw = s.hiBw = broad ? 0.0f : 1.0f;
                    auto chain = chainFor (s, sampleRate);

                    for (const auto& section : chain.sections)
                        ASSERT_TRUE (isStable (coefficientsOf (section))) << sampleRate << " step " << step << " gain " << gain;

                    float tailPeak = 0.0f;
                    for (int i = 0; i < 60000; ++i)
                    {
                        const auto x = i < 2000 ? noise (rng) : 0.0f;
                        const auto y = lowPass.processSample (chain.processSample (x));
                        ASSERT_TRUE (std::isfinite (y)) << sampleRate << " step " << step << " gain " << gain;
                        ASSERT_LT (std::abs (y), 1000.0f);
                        // The tail peak covers only the last 2000 samples, long after the noise
                        // has stopped.
                        if (i >= 58000)
                            tailPeak = std::max (tailPeak, std::abs (y));
                    }
                    EXPECT_LT (tailPeak, 1.0e-4f) << sampleRate << " step " << step << " gain " << gain << " broad " << broad;
                }
            }
        }
    }
}
} // namespace lane_chain_test
