/*
 * Runs the processor's BrackenmoorCore directly on stereo noise and compares whole output channels
 * bit for bit. The tests check which lane each parameter reaches, how the output gain scales, how
 * auto gain overrides the manual gains, and what bypass, an empty block, reset and release do.
 * Each PreparedProcessor prepares only its core, at 48 kHz with 256-sample blocks. Parameters are
 * set through setValueNotifyingHost on the owning processor, and the core picks them up when it
 * next processes a block, even an empty one.
 */
#include "core/BrackenmoorProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace brackenmoor_core_audio_test
{
using namespace harrowvane::brackenmoor;

namespace
{
constexpr int blockSize = 256;

// A fixed seed makes every buffer reproducible. Both channels come from one random stream, so the
// left and right channels differ.
juce::AudioBuffer<float> noiseBuffer (unsigned seed, int samples = blockSize)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-0.25f, 0.25f);
    juce::AudioBuffer<float> buffer (2, samples);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, dist (rng));
    return buffer;
}

// memcmp is used, not a tolerance, so that any change at all counts as a difference and only
// identical float bits count as equal.
bool channelsEqual (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel)
{
    return std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel),
                        sizeof (float) * (size_t) a.getNumSamples())
        == 0;
}

struct PreparedProcessor
{
    BrackenmoorProcessor processor;
    // Declared after processor, so the processor is constructed before this reference binds to its
    // core.
    BrackenmoorCore& core = processor.getCore();

    PreparedProcessor() { core.prepare (48000.0, blockSize); }

    void set (int index, float value) { processor.getParameters()[index]->setValueNotifyingHost (value); }

    juce::AudioBuffer<float> run (juce::AudioBuffer<float> buffer)
    {
        // The buffer is taken by value, so the caller's input stays intact for later runs and
        // comparisons.
        core.process (buffer);
        return buffer;
    }
};
} // namespace

TEST (BrackenmoorCoreAudio, EachParameterReachesItsOwnLane)
{
    // From a base where every gain is away from 0 dB, changing one lane-A parameter must change
    // the left channel alone and its lane-B twin the right channel alone.
    const int laneA[] = { loShelfFL, loShelfGL, loBwL, loFreqL, loGainL, midBwL, midFreqL, midGainL, hiBwL, hiFreqL,
                          hiGainL, hiShelfFL, hiShelfGL, enableL, bbLoL, bbMidL, bbHiL, loShelfEnableL,
                          loBandEnableL, midBandEnableL, hiBandEnableL, hiShelfEnableL, inGain1, outGain1 };
    // Matched by position: laneB[i] is the right-lane twin of laneA[i].
    const int laneB[] = { loShelfFR, loShelfGR, loBwR, loFreqR, loGainR, midBwR, midFreqR, midGainR, hiBwR, hiFreqR,
                          hiGainR, hiShelfFR, hiShelfGR, enableR, bbLoR, bbMidR, bbHiR, loShelfEnableR,
                          loBandEnableR, midBandEnableR, hiBandEnableR, hiShelfEnableR, inGain2, outGain2 };
    // Every band gain is set away from 0 dB because a 0 dB band is an exact identity, and changing
    // its frequency or width would then change nothing.
    const int gains[] = { loShelfGL, loGainL, midGainL, hiGainL, hiShelfGL, loShelfGR, loGainR, midGainR, hiGainR, hiShelfGR };

    const auto input = noiseBuffer (1);

    const auto runWith = [&] (int changed) {
        PreparedProcessor p;
        p.set (character, 0.0f);
        for (int g : gains)
            p.set (g, 0.8f);
        if (changed >= 0)
        {
            const auto current = p.processor.getParameters()[changed]->getValue();
            // Moves the parameter to the other side of its range: 0.1 if it was at or above 0.5,
            // otherwise 0.9. Switches flip and continuous values move far.
            p.set (changed, current >= 0.5f ? 0.1f : 0.9f);
        }
        return p.run (input);
    };

    // -1 changes nothing and gives the reference output.
    const auto base = runWith (-1);

    for (size_t i = 0; i < std::size (laneA); ++i)
    {
        const auto a = runWith (laneA[i]);
        EXPECT_FALSE (channelsEqual (a, base, 0)) << parameterTable()[(size_t) laneA[i]].id;
        EXPECT_TRUE (channelsEqual (a, base, 1)) << parameterTable()[(size_t) laneA[i]].id;

        const auto b = runWith (laneB[i]);
        EXPECT_TRUE (channelsEqual (b, base, 0)) << parameterTable()[(size_t) laneB[i]].id;
        EXPECT_FALSE (channelsEqual (b, base, 1)) << parameterTable()[(size_t) laneB[i]].id;
    }

    // character and msMode each act on both channels.
    for (int global : { (int) character, (int) msMode })
    {
        const auto out = runWith (global);
        EXPECT_FALSE (channelsEqual (out, base, 0)) << parameterTable()[(size_t) global].id;
        EXPECT_FALSE (channelsEqual (out, base, 1)) << parameterTable()[(size_t) global].id;
    }

    // Bypass gives back the input itself.
    const auto bypassed = runWith (bypass);
    EXPECT_TRUE (channelsEqual (bypassed, input, 0));
    EXPECT_TRUE (channelsEqual (bypassed, input, 1));
}

TEST (BrackenmoorCoreAudio, OutputGainParameterScalesTheOutput)
{
    PreparedProcessor p;
    p.set (character, 0.0f);
    // outGain1 at its top: 2.8183829 is +9 dB, 10^(9/20), applied to the left channel only. The
    // right channel passes unchanged.
    p.set (outGain1, 1.0f);
    const auto input = noiseBuffer (2);
    const auto out = p.run (input);
    for (int i = 0; i < blockSize; ++i)
    {
        EXPECT_NEAR (out.getSample (0, i), input.getSample (0, i) * 2.8183829f, 1e-6f);
        EXPECT_NEAR (out.getSample (1, i), input.getSample (1, i), 1e-7f);
    }
}

TEST (BrackenmoorCoreAudio, AutoGainMakesTheManualGainsActAsZeroDecibels)
{
    struct Case
    {
        int autoSwitch, gainA, gainB;
    };

    // The same check runs for the input pair and the output pair of gains.
    for (const auto& c : { Case { inAutoGain, inGain1, inGain2 }, Case { outAutoGain, outGain1, outGain2 } })
    {
        const auto input = noiseBuffer (3);

        PreparedProcessor manual, neutral;
        for (auto* p : { &manual, &neutral })
            p->set (c.autoSwitch, 1.0f);
        // Lane A's gain at its top and lane B's at its bottom, the +9 dB and -9 dB referred to
        // below.
        manual.set (c.gainA, 1.0f);
        manual.set (c.gainB, 0.0f);

        const auto a = manual.run (input);
        const auto b = neutral.run (input);
        // Identical to the neutral processor, so with auto gain on, the manual +9 and -9 dB act as
        // 0 dB.
        EXPECT_TRUE (channelsEqual (a, b, 0));
        EXPECT_TRUE (channelsEqual (a, b, 1));

        // Auto gain off again: the +9 dB and -9 dB are back, and the parameters kept their values.
        manual.set (c.autoSwitch, 0.0f);
        const auto restored = manual.run (input);
        // +9 dB is about 2.82 times the input, above 2.5; -9 dB is about 0.355 times, below 0.4.
        EXPECT_GT (std::abs (restored.getSample (0, 10)), std::abs (input.getSample (0, 10)) * 2.5f);
        EXPECT_LT (std::abs (restored.getSample (1, 10)), std::abs (input.getSample (1, 10)) * 0.4f);
    }
}

TEST (BrackenmoorCoreAudio, BypassSkipsBothAutoGainStagesAndKeepsTheirGains)
{
    PreparedProcessor p;
    p.set (inAutoGain, 1.0f);
    p.set (outAutoGain, 1.0f);
    // Twenty noise blocks move both auto gains away from 0 dB, so any change during bypass would
    // show.
    for (int i = 0; i < 20; ++i)
        p.run (noiseBuffer (4));

    const auto inGain = p.core.getInputAutoGain().getCurrentGainDb();
    const auto outGain = p.core.getOutputAutoGain().getCurrentGainDb();
    ASSERT_NE (inGain, 0.0);
    ASSERT_NE (outGain, 0.0);

    p.set (bypass, 1.0f);
    auto input = noiseBuffer (5);
    // The NaN must come out unchanged and must not move either auto gain.
    input.setSample (0, 7, std::numeric_limits<float>::quiet_NaN());
    const auto out = p.run (input);
    EXPECT_TRUE (channelsEqual (out, input, 0));
    EXPECT_TRUE (channelsEqual (out, input, 1));
    EXPECT_EQ (p.core.getInputAutoGain().getCurrentGainDb(), inGain);
    EXPECT_EQ (p.core.getOutputAutoGain().getCurrentGainDb(), outGain);
}

TEST (BrackenmoorCoreAudio, EmptyBlockHandsOverSettingsButProcessesNothing)
{
    PreparedProcessor p;
    p.set (midGainL, 0.9f);
    p.set (inAutoGain, 1.0f);
    p.set (inGain1, 1.0f);

    // Two channels with zero samples.
    juce::AudioBuffer<float> empty (2, 0);
    p.core.process (empty);

    // The engine already holds the 0.9 that was set for midGain.
    EXPECT_FLOAT_EQ (p.core.getEngine().getSettings().lanes[0].midGain, 0.9f);
    // inGain1 reads 0.5 and not the 1.0 that was set, because inAutoGain is on.
    EXPECT_EQ (p.core.getEngine().getSettings().inGain1, 0.5f);
    // No samples were processed, so the input stage measured nothing and its gain is still 0 dB.
    EXPECT_EQ (p.core.getInputAutoGain().getCurrentGainDb(), 0.0);
}

TEST (BrackenmoorCoreAudio, ResetAndReleaseClearTheRunningState)
{
    PreparedProcessor p;
    p.set (outAutoGain, 1.0f);
    for (int i = 0; i < 5; ++i)
        p.run (noiseBuffer (6));
    ASSERT_NE (p.core.getOutputAutoGain().getCurrentGainDb(), 0.0);

    // After reset the core sounds exactly like a freshly prepared one.
    p.core.reset();
    EXPECT_EQ (p.core.getOutputAutoGain().getCurrentGainDb(), 0.0);
    PreparedProcessor fresh;
    fresh.set (outAutoGain, 1.0f);
    const auto input = noiseBuffer (7);
    // Bit-for-bit equality with a fresh core shows that reset cleared every running state, not
    // only the auto gain.
    const auto a = p.run (input);
    const auto b = fresh.run (input);
    EXPECT_TRUE (channelsEqual (a, b, 0));
    EXPECT_TRUE (channelsEqual (a, b, 1));

    // releaseResources also clears the gain and leaves the core unprepared.
    p.core.releaseResources();
    EXPECT_EQ (p.core.getOutputAutoGain().getCurrentGainDb(), 0.0);
    EXPECT_FALSE (p.core.isPrepared());
}
} // namespace brackenmoor_core_audio_test
