/*
 * Tests for the processor's core: which sample rates and block sizes prepare it, which blocks it
 * leaves untouched, and that default settings are transparent. It also checks that its default
 * state and raw values mirror the parameter table and the parameters, and that gestures name undo
 * transactions only on the message thread. Each test builds a whole BrackenmoorProcessor and
 * reaches the core through getCore(), so values set on the processor's parameters are the ones the
 * core reads.
 */
#include "core/BrackenmoorProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

using namespace harrowvane::brackenmoor;

namespace
{
// Every sample is non-zero: 0.001 × (i + 1), negated and halved on odd channels (channel 1, sample
// 0 gives -0.0005), so a change to any sample shows.
juce::AudioBuffer<float> rampBuffer (int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, 0.001f * (float) (i + 1) * (c % 2 == 0 ? 1.0f : -0.5f));
    return buffer;
}

// Compares bit patterns with memcmp instead of ==, so a zero whose sign flipped counts as a change
// and an unchanged NaN counts as equal; a different shape is unequal.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (std::memcmp (a.getReadPointer (c) + i, b.getReadPointer (c) + i, sizeof (float)) != 0)
                return false;
    return true;
}
} // namespace

TEST (BrackenmoorCore, PreparesOnlyForValidRatesAndBlockSizes)
{
    BrackenmoorProcessor processor;
    auto& core = processor.getCore();
    EXPECT_FALSE (core.isPrepared());

    struct Case
    {
        double rate;
        int block;
        bool prepared;
    };

    const Case cases[] {
        { 48000.0, 512, true },
        { 384000.0, 64, true },
        { 8000.0, 1, true },
        { 384001.0, 512, false },
        { 7999.0, 512, false },
        { std::numeric_limits<double>::quiet_NaN(), 512, false },
        { std::numeric_limits<double>::infinity(), 512, false },
        { 48000.0, 0, false },
        { 48000.0, -4, false },
    };

    // Each case starts from a good prepare, so a rejected one is seen to drop the earlier state:
    // the max block size falls to 0 instead of staying at 256. The table puts valid rates at 8000
    // to 384000 Hz inclusive, rejects NaN and infinity, and needs a block size of at least 1.
    for (const auto& c : cases)
    {
        core.prepare (48000.0, 256);
        ASSERT_TRUE (core.isPrepared());

        core.prepare (c.rate, c.block);
        EXPECT_EQ (core.isPrepared(), c.prepared) << c.rate << " Hz, " << c.block;
        EXPECT_EQ (core.getMaxBlockSize(), c.prepared ? c.block : 0) << c.rate << " Hz, " << c.block;
    }

    // releaseResources must leave the same state as a rejected prepare.
    core.prepare (48000.0, 256);
    core.releaseResources();
    EXPECT_FALSE (core.isPrepared());
    EXPECT_EQ (core.getMaxBlockSize(), 0);
}

TEST (BrackenmoorCore, BlocksItCannotProcessPassUntouched)
{
    BrackenmoorProcessor processor;
    auto& core = processor.getCore();

    // Unprepared.
    auto stereo = rampBuffer (2, 64);
    const auto stereoCopy = stereo;
    core.process (stereo);
    EXPECT_TRUE (sameSamples (stereo, stereoCopy));

    core.prepare (48000.0, 128);

    for (auto channels : { 1, 3 })
    {
        auto buffer = rampBuffer (channels, 64);
        const auto copy = buffer;
        core.process (buffer);
        EXPECT_TRUE (sameSamples (buffer, copy)) << channels << " channels";
    }

    // 129 samples is one more than the prepared 128.
    auto oversized = rampBuffer (2, 129);
    const auto oversizedCopy = oversized;
    core.process (oversized);
    EXPECT_TRUE (sameSamples (oversized, oversizedCopy));

    // A zero-length block has nothing to compare; the call only has to return.
    juce::AudioBuffer<float> empty (2, 0);
    core.process (empty);
}

TEST (BrackenmoorCore, DefaultSettingsPassAudioThrough)
{
    BrackenmoorProcessor processor;
    auto& core = processor.getCore();
    core.prepare (48000.0, 256);
    // Character goes to 0 because it adds harmonics; every other parameter stays at its default,
    // and the output must then match the input within 1e-6.
    processor.getParameters()[character]->setValueNotifyingHost (0.0f);

    auto buffer = rampBuffer (2, 256);
    const auto copy = buffer;
    core.process (buffer);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            EXPECT_NEAR (buffer.getSample (c, i), copy.getSample (c, i), 1.0e-6f);
}

TEST (BrackenmoorCore, DefaultStateHoldsEveryDefault)
{
    BrackenmoorProcessor processor;
    // midGainL is moved off its default first, so the checks prove the default state holds the
    // table's defaults, not current values.
    processor.getParameters()[midGainL]->setValueNotifyingHost (0.9f);

    const auto& state = processor.getCore().getDefaultState();
    EXPECT_TRUE (state.hasType ("BrackenmoorParams"));
    EXPECT_EQ (state.getNumChildren(), numParameters);

    for (const auto& spec : parameterTable())
    {
        const auto child = state.getChildWithProperty ("id", juce::String (spec.id));
        ASSERT_TRUE (child.isValid()) << spec.id;
        // Boolean parameters are stored as 0 or 1, a default of 0.5 or more counting as on.
        const auto expected = spec.isBool ? (spec.defaultValue >= 0.5f ? 1.0f : 0.0f) : spec.defaultValue;
        EXPECT_NEAR ((float) child.getProperty ("value"), expected, 1.0e-4f) << spec.id;
    }
}

TEST (BrackenmoorCore, RawValuesFollowTheParameters)
{
    BrackenmoorProcessor processor;
    auto& core = processor.getCore();

    processor.getParameters()[outGain2]->setValueNotifyingHost (0.125f);
    processor.getParameters()[msMode]->setValueNotifyingHost (1.0f);

    EXPECT_EQ (core.getRawValue (outGain2), 0.125f);
    EXPECT_EQ (core.getRawValue (msMode), 1.0f);
    // Indices outside 0 to numParameters - 1 read as 0.
    EXPECT_EQ (core.getRawValue (-1), 0.0f);
    EXPECT_EQ (core.getRawValue (numParameters), 0.0f);
}

TEST (BrackenmoorCore, GestureOnTheMessageThreadNamesAnUndoTransaction)
{
    BrackenmoorProcessor processor;
    auto& undo = processor.getUndoManager();
    auto* parameter = processor.getParameters()[midGainL];

    // Host threads, and the audio thread under automation, must leave the undo manager alone.
    std::thread other ([parameter] {
        parameter->beginChangeGesture();
        parameter->endChangeGesture();
    });
    other.join();
    EXPECT_EQ (undo.getCurrentTransactionName(), juce::String());

    ASSERT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
    parameter->beginChangeGesture();
    EXPECT_EQ (undo.getCurrentTransactionName(), "Mid Gain L");
    parameter->endChangeGesture();

    // Ending a gesture opens nothing new.
    processor.getParameters()[hiGainR]->beginChangeGesture();
    EXPECT_EQ (undo.getCurrentTransactionName(), "Hi Gain R");
    // Ending a gesture on a different parameter, loGainL, leaves the transaction opened for
    // hiGainR in place.
    processor.getParameters()[loGainL]->endChangeGesture();
    EXPECT_EQ (undo.getCurrentTransactionName(), "Hi Gain R");
}
