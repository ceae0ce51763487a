/*
 * Drives AutoGainStage with constant-level stereo blocks and checks the gain it derives: how fast
 * the gain moves toward the target level, where it stops, and how the stage handles silence,
 * non-finite samples, out-of-range settings and unusable calls. Each block is configured and then
 * processed in place. The returned buffer therefore shows the applied gain, and getCurrentGainDb
 * shows the state between blocks. At 48 kHz a 480-sample block lasts 10 ms, so a rate of 6 dB per
 * second moves the gain 0.06 dB per block.
 */
#include <gtest/gtest.h>

#include "core/AutoGainStage.h"

#include <cmath>
#include <limits>
#include <vector>

namespace auto_gain_stage_test
{
using namespace harrowvane::brackenmoor;

namespace
{
// Runs `blocks` stereo blocks of a constant level (linear amplitude) through the stage and
// returns the last processed left block.
std::vector<float> runConstant (AutoGainStage& stage, float amplitude, int blocks, int blockSize = 480)
{
    // Right carries the negated level, so both channels measure the same magnitude.
    std::vector<float> left, right;
    for (int b = 0; b < blocks; ++b)
    {
        // Refilled every block because process writes the gained samples back, and the next block
        // must read the original level again.
        left.assign ((size_t) blockSize, amplitude);
        right.assign ((size_t) blockSize, -amplitude);
        float* channels[] = { left.data(), right.data() };
        // Configured before every block, so the target stays -18 dBFS and the rate 6 dB per second
        // throughout.
        stage.configure (-18.0, 6.0);
        stage.process (channels, 2, blockSize);
    }
    return left;
}

AutoGainStage preparedStage()
{
    AutoGainStage stage;
    stage.prepare (48000.0, 2);
    return stage;
}

float dbToAmplitude (double db) { return (float) std::pow (10.0, db / 20.0); }
} // namespace

TEST (AutoGainStage, QuietStreamRisesAtSixDbPerSecondAndStopsAtTheTarget)
{
    auto stage = preparedStage();
    const auto level = dbToAmplitude (-30.0);

    runConstant (stage, level, 1);
    // One 10 ms block at 6 dB per second is 6 x 0.01 = 0.06 dB.
    EXPECT_NEAR (stage.getCurrentGainDb(), 0.06, 1e-12);
    // With the first block, that makes 100 blocks: one second, 6 dB.
    runConstant (stage, level, 99);
    EXPECT_NEAR (stage.getCurrentGainDb(), 6.0, 1e-9);

    // Two seconds of audio reach +12 dB, and there the gain stays.
    auto out = runConstant (stage, level, 100);
    EXPECT_NEAR (stage.getCurrentGainDb(), 12.0, 1e-6);
    out = runConstant (stage, level, 100);
    EXPECT_NEAR (stage.getCurrentGainDb(), 12.0, 1e-6);
    EXPECT_NEAR (stage.getCurrentGainLinear(), std::pow (10.0, 12.0 / 20.0), 1e-6);
    // A -30 dBFS input plus the +12 dB held gain comes out at the -18 dBFS target.
    EXPECT_NEAR (20.0 * std::log10 (out[0]), -18.0, 1e-4);
}

TEST (AutoGainStage, LoudStreamIsTurnedDownTowardsTheTarget)
{
    auto stage = preparedStage();
    runConstant (stage, dbToAmplitude (-10.0), 1);
    // The stream is 8 dB above the target, so the first step is 0.06 dB down.
    EXPECT_NEAR (stage.getCurrentGainDb(), -0.06, 1e-12);
    runConstant (stage, dbToAmplitude (-10.0), 400);
    // 401 blocks could move the gain 24 dB, but it stops at -8 dB, the distance to the target.
    EXPECT_NEAR (stage.getCurrentGainDb(), -8.0, 1e-6);
}

TEST (AutoGainStage, SilenceAndNearSilenceHoldTheGainAndStillApplyIt)
{
    // Digital zero (the -200 case) and streams at -90 and -80 dBFS are all treated as too quiet to
    // measure.
    for (double quietDb : { -200.0, -90.0, -80.0 })
    {
        auto stage = preparedStage();
        runConstant (stage, dbToAmplitude (-30.0), 50); // +3 dB
        const auto held = stage.getCurrentGainDb();

        const auto amplitude = quietDb < -150.0 ? 0.0f : dbToAmplitude (quietDb);
        const auto out = runConstant (stage, amplitude, 20);
        // The check is exact, so not one step may have been taken.
        EXPECT_EQ (stage.getCurrentGainDb(), held) << quietDb;
        // The held gain is still multiplied into the quiet samples.
        EXPECT_EQ (out[0], amplitude * (float) stage.getCurrentGainLinear()) << quietDb;
    }
}

TEST (AutoGainStage, NonFiniteSamplesAreNotMeasuredAndComeOutAsZero)
{
    auto stage = preparedStage();
    const auto level = dbToAmplitude (-30.0);
    std::vector<float> left (480, level), right (480, level);
    left[3] = std::numeric_limits<float>::quiet_NaN();
    right[7] = std::numeric_limits<float>::infinity();
    right[8] = -std::numeric_limits<float>::infinity();
    float* channels[] = { left.data(), right.data() };

    stage.configure (-18.0, 6.0);
    stage.process (channels, 2, 480);

    // The remaining samples still read -30 dBFS: a full step up.
    EXPECT_NEAR (stage.getCurrentGainDb(), 0.06, 1e-12);
    // Each non-finite sample is replaced by zero in the output.
    EXPECT_EQ (left[3], 0.0f);
    EXPECT_EQ (right[7], 0.0f);
    EXPECT_EQ (right[8], 0.0f);
    EXPECT_EQ (left[0], level * (float) stage.getCurrentGainLinear());

    // A block of nothing but NaN measures as silence: the gain holds.
    std::fill (left.begin(), left.end(), std::numeric_limits<float>::quiet_NaN());
    std::fill (right.begin(), right.end(), std::numeric_limits<float>::quiet_NaN());
    stage.process (channels, 2, 480);
    EXPECT_NEAR (stage.getCurrentGainDb(), 0.06, 1e-12);
    EXPECT_EQ (left[100], 0.0f);
}

TEST (AutoGainStage, ConfigureClampsTargetAndRate)
{
    struct Case
    {
        double target, rate, expectedTarget, expectedRate;
    };
    const auto inf = std::numeric_limits<double>::infinity();
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // Targets are clamped to -60..0 dB and rates to 0..60 dB per second. NaN and infinite values
    // fall back to -18 dB and 6 dB per second instead.
    const Case cases[] = {
        { 6.0, -1.0, 0.0, 0.0 },
        { -100.0, 100.0, -60.0, 60.0 },
        { nan, nan, -18.0, 6.0 },
        { -inf, inf, -18.0, 6.0 },
        { -24.0, 3.0, -24.0, 3.0 },
    };

    for (const auto& c : cases)
    {
        AutoGainStage stage;
        stage.configure (c.target, c.rate);
        EXPECT_EQ (stage.getTargetDb(), c.expectedTarget) << c.target;
        EXPECT_EQ (stage.getRateDbPerSecond(), c.expectedRate) << c.rate;
    }

    // A rate of 0 freezes the gain; the target 0 dB takes over from +6.
    auto stage = preparedStage();
    std::vector<float> left (480, dbToAmplitude (-30.0)), right = left;
    float* channels[] = { left.data(), right.data() };
    stage.configure (6.0, -1.0);
    stage.process (channels, 2, 480);
    EXPECT_EQ (stage.getCurrentGainDb(), 0.0);
    stage.configure (6.0, 6.0);
    for (int i = 0; i < 2000; ++i)
    {
        // Refilled because processing wrote the gained samples back; without this the input level
        // would climb with the gain.
        std::fill (left.begin(), left.end(), dbToAmplitude (-30.0));
        // Only the first channel is passed. 2000 blocks are 20 s, far longer than the 4 s that +24
        // dB takes at 6 dB per second.
        stage.process (channels, 1, 480);
    }
    EXPECT_NEAR (stage.getCurrentGainDb(), 24.0, 1e-9); // wanted +30, capped at +24
}

TEST (AutoGainStage, PrepareFallsBackAndGuardsIgnoreUnusableCalls)
{
    AutoGainStage stage;
    // A rate of 4000 Hz falls back to 48 kHz and zero channels become one. Next, a NaN rate also
    // falls back, and 100 channels are capped at 64.
    stage.prepare (4000.0, 0);
    EXPECT_EQ (stage.getSampleRate(), 48000.0);
    EXPECT_EQ (stage.getNumChannels(), 1);
    stage.prepare (std::numeric_limits<double>::quiet_NaN(), 100);
    EXPECT_EQ (stage.getSampleRate(), 48000.0);
    EXPECT_EQ (stage.getNumChannels(), 64);
    stage.prepare (96000.0, 2);
    EXPECT_EQ (stage.getSampleRate(), 96000.0);

    std::vector<float> data (64, 0.01f);
    float* channels[] = { data.data(), nullptr };
    float* none[] = { nullptr, nullptr };
    // A null channel array, zero channels, zero samples and all-null channel pointers each leave
    // the gain untouched.
    stage.process (nullptr, 2, 64);
    stage.process (channels, 0, 64);
    stage.process (channels, 2, 0);
    stage.process (none, 2, 64);
    EXPECT_EQ (stage.getCurrentGainDb(), 0.0);

    // A null second channel: the first alone is measured and processed.
    stage.process (channels, 2, 64);
    // 0.01 is -40 dBFS; the gain rising shows that the first channel was measured.
    EXPECT_GT (stage.getCurrentGainDb(), 0.0);

    // An unprepared stage does nothing.
    AutoGainStage unprepared;
    unprepared.process (channels, 1, 64);
    EXPECT_EQ (unprepared.getCurrentGainDb(), 0.0);

    // reset returns the gain to 0 dB, a linear factor of exactly 1.
    stage.reset();
    EXPECT_EQ (stage.getCurrentGainDb(), 0.0);
    EXPECT_EQ (stage.getCurrentGainLinear(), 1.0);
}
} // namespace auto_gain_stage_test
