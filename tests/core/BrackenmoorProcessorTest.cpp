/*
 * Tests of BrackenmoorProcessor as a host drives it: bus layouts and the host's questions,
 * pass-through before preparation and for blocks the core cannot take, and metering and spectrum
 * analysis in each lane mode. They also cover the splitting of over-long blocks into prepared-size
 * pieces, clearing on a lane-mode change and on reset, non-finite input, the CPU-load figure,
 * allocation-free processBlock, and denormal flushing. The ProcessorTest fixture owns one
 * processor and maps each LaneMode onto the link and msMode parameters. The helpers read analysers
 * through copySpectrum, the same copy an editor takes.
 */
#include "core/BrackenmoorProcessor.h"
#include "AllocationCount.h"
#include "support/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cfloat>
#include <limits>
#include <xmmintrin.h>

namespace brackenmoor_processor_test
{
using namespace harrowvane::brackenmoor;

namespace
{
constexpr double rate = 48000.0;

// The same in-phase sine on every channel at the file's 48 kHz rate; amplitude and frequency
// default to 1 and 1 kHz.
juce::AudioBuffer<float> sineBuffer (int channels, int samples, float amplitude = 1.0f, double hz = 1000.0)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate));
    return buffer;
}

// One channel per listed value, each held constant, so the meter expectations below can be read
// straight off the values.
juce::AudioBuffer<float> constantBuffer (std::initializer_list<float> channelValues, int samples)
{
    juce::AudioBuffer<float> buffer ((int) channelValues.size(), samples);
    int c = 0;
    for (auto v : channelValues)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c++), v, samples);
    return buffer;
}

// Bit-exact comparison, one memcmp per channel; buffers of different shape are unequal.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

// What an editor would see of one analyser now.
SpectrumAnalyzer::Levels spectrumOf (BrackenmoorProcessor& processor, int lane, bool outputSide)
{
    SpectrumAnalyzer::Levels levels;
    processor.copySpectrum (lane, outputSide, levels);
    return levels;
}

// True only if every bin equals floorDb exactly, meaning the analyser shows nothing above its
// floor.
bool showsOnlyFloor (BrackenmoorProcessor& processor, int lane, bool outputSide)
{
    for (const auto level : spectrumOf (processor, lane, outputSide))
        if (level != SpectrumAnalyzer::floorDb)
            return false;
    return true;
}

// Starts at floorDb, so the result is never below the floor.
float peakOf (BrackenmoorProcessor& processor, int lane, bool outputSide)
{
    auto peak = SpectrumAnalyzer::floorDb;
    for (const auto level : spectrumOf (processor, lane, outputSide))
        peak = std::max (peak, level);
    return peak;
}

constexpr bool inputSide = false;
constexpr bool outputSide = true;

class ProcessorTest : public ::testing::Test
{
protected:
    // Sets a normalised value through the host-notifying path, as automation from a host would.
    void setParameter (ParameterIndex index, float value) { processor.getParameters()[index]->setValueNotifyingHost (value); }

    // Stereo is link on with msMode off, MidSide is link off with msMode on, and LeftRight is both
    // off. The assertion checks that the processor derives the same mode back.
    void setLaneMode (LaneMode mode)
    {
        setParameter (ParameterIndex::link, mode == LaneMode::Stereo ? 1.0f : 0.0f);
        setParameter (msMode, mode == LaneMode::MidSide ? 1.0f : 0.0f);
        ASSERT_EQ (processor.getLaneMode(), mode);
    }

    // A fresh empty MIDI buffer each call; the processor accepts no MIDI.
    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    BrackenmoorProcessor processor;
};
} // namespace

TEST_F (ProcessorTest, AnswersTheHostsQuestions)
{
    EXPECT_EQ (processor.getName(), "BrackenmoorEQ");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLaneMode(), LaneMode::Stereo);
}

TEST_F (ProcessorTest, AcceptsOnlyMatchingStereoOrDisabledLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool supported;
    };

    const Case cases[] {
        { Set::stereo(), Set::stereo(), true },
        { Set::disabled(), Set::disabled(), true },
        { Set::mono(), Set::mono(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    // Input and output must match and be either stereo or both disabled; mono, mismatched and 5.1
    // layouts are refused.
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

// Before prepareToPlay, a block passes bit for bit and meters and load stay at 0.
TEST_F (ProcessorTest, BeforePrepareBlocksPassAndMetersStayZero)
{
    auto buffer = sineBuffer (2, 512);
    const auto copy = buffer;
    process (buffer);

    EXPECT_TRUE (sameSamples (buffer, copy));
    EXPECT_EQ (processor.getMeterLevel (0, inputSide), 0.0f);
    EXPECT_EQ (processor.getMeterLevel (1, outputSide), 0.0f);
    EXPECT_EQ (processor.getCpuLoadPercent(), 0.0f);
}

TEST_F (ProcessorTest, MetersReadTheLanesOfEachMode)
{
    processor.prepareToPlay (rate, 256);
    // The character harmonics would lift the output level a little above the input's.
    setParameter (character, 0.0f);

    struct Case
    {
        LaneMode mode;
        float levelA, levelB;
    };

    // Constant L = 0.8, R = 0.2.
    const Case cases[] {
        { LaneMode::Stereo, 0.5f, 0.5f },
        { LaneMode::LeftRight, 0.8f, 0.2f },
        { LaneMode::MidSide, 0.5f, 0.3f },
    };

    // With L = 0.8 and R = 0.2: LeftRight reads each channel; MidSide reads (0.8 + 0.2) / 2 = 0.5
    // and (0.8 - 0.2) / 2 = 0.3; Stereo reads 0.5 on both lanes. The output meters must equal the
    // input ones, since character is 0 and every other setting is at its default.
    for (const auto& c : cases)
    {
        setLaneMode (c.mode);
        auto buffer = constantBuffer ({ 0.8f, 0.2f }, 256);
        process (buffer);
        EXPECT_NEAR (processor.getMeterLevel (0, inputSide), c.levelA, 1.0e-6f) << (int) c.mode;
        EXPECT_NEAR (processor.getMeterLevel (1, inputSide), c.levelB, 1.0e-6f) << (int) c.mode;
        EXPECT_NEAR (processor.getMeterLevel (0, outputSide), c.levelA, 1.0e-6f) << (int) c.mode;
        EXPECT_NEAR (processor.getMeterLevel (1, outputSide), c.levelB, 1.0e-6f) << (int) c.mode;
    }
}

TEST_F (ProcessorTest, OneChannelServesAsBothSides)
{
    processor.prepareToPlay (rate, 256);
    setLaneMode (LaneMode::MidSide);

    // A single channel passes untouched (the core takes only two); in MidSide, lane 0 reads it as
    // mid 0.4 and lane 1 as side 0.
    auto buffer = constantBuffer ({ 0.4f }, 256);
    const auto copy = buffer;
    process (buffer);

    EXPECT_TRUE (sameSamples (buffer, copy));
    EXPECT_NEAR (processor.getMeterLevel (0, inputSide), 0.4f, 1.0e-6f);
    EXPECT_EQ (processor.getMeterLevel (1, inputSide), 0.0f);

    // In LeftRight the one channel also stands for the right lane, so lane 1 now reads 0.4.
    setLaneMode (LaneMode::LeftRight);
    process (buffer);
    EXPECT_NEAR (processor.getMeterLevel (1, inputSide), 0.4f, 1.0e-6f);
}

TEST_F (ProcessorTest, ThreeChannelsPassUntouchedAndTheFirstTwoAreMetered)
{
    processor.prepareToPlay (rate, 256);
    setLaneMode (LaneMode::LeftRight);

    // Three channels are not processed, but the first two still feed the meters.
    auto buffer = constantBuffer ({ 0.6f, 0.3f, 0.9f }, 256);
    const auto copy = buffer;
    process (buffer);

    EXPECT_TRUE (sameSamples (buffer, copy));
    EXPECT_NEAR (processor.getMeterLevel (0, inputSide), 0.6f, 1.0e-6f);
    EXPECT_NEAR (processor.getMeterLevel (1, inputSide), 0.3f, 1.0e-6f);
}

TEST_F (ProcessorTest, OversizedBlockIsProcessedInPiecesAndFullyAnalysed)
{
    processor.prepareToPlay (rate, 512);
    setLaneMode (LaneMode::LeftRight);
    setParameter (midGainL, 0.9f);

    // Silence except a tone in the samples beyond the prepared maximum.
    juce::AudioBuffer<float> buffer (2, 4096);
    buffer.clear();
    const auto tone = sineBuffer (2, 2048, 0.5f);
    for (int c = 0; c < 2; ++c)
        buffer.copyFrom (c, 2048, tone, c, 0, 2048);
    const auto input = buffer;

    process (buffer);

    // The same samples in blocks of the prepared size, on a second processor.
    BrackenmoorProcessor reference;
    reference.prepareToPlay (rate, 512);
    // The reference copies link, msMode and midGainL, the only parameters this test changed, as
    // normalised values, so both processors run the same settings.
    for (const auto index : { ParameterIndex::link, msMode, midGainL })
        reference.getParameters()[index]->setValueNotifyingHost (processor.getParameters()[index]->getValue());
    auto expected = input;
    for (int start = 0; start < expected.getNumSamples(); start += 512)
    {
        // This constructor refers to expected's channel memory from sample start without copying,
        // so each piece is processed in place inside expected.
        juce::AudioBuffer<float> piece (expected.getArrayOfWritePointers(), 2, start, 512);
        juce::MidiBuffer midi;
        reference.processBlock (piece, midi);
    }

    // The tone half must have changed, and splitting must give exactly the reference's samples.
    EXPECT_FALSE (sameSamples (buffer, input));
    EXPECT_TRUE (sameSamples (buffer, expected));

    // Meters and analysers cover the whole block, not only its last piece.
    EXPECT_NEAR (processor.getMeterLevel (0, inputSide), std::sqrt (0.5f * 0.25f * 0.5f), 1.0e-3f);
    EXPECT_GT (peakOf (processor, 0, inputSide), -9.0f);
    EXPECT_GT (peakOf (processor, 1, outputSide), -9.0f);
}

TEST_F (ProcessorTest, InvalidPrepareKeepsAnalysersButStopsTheCore)
{
    processor.prepareToPlay (rate, 512);
    for (int i = 0; i < 4; ++i)
    {
        auto buffer = sineBuffer (2, 512);
        process (buffer);
    }
    const auto peakBefore = peakOf (processor, 0, inputSide);
    ASSERT_GT (peakBefore, -3.0f);

    // A zero block size is ignored: the core keeps its 512-sample preparation.
    processor.prepareToPlay (48000.0, 0);
    EXPECT_TRUE (processor.getCore().isPrepared());
    EXPECT_EQ (processor.getCore().getMaxBlockSize(), 512);

    // 4000 Hz is below the 8000 Hz minimum, so the core stops. The analysers keep their rate and
    // their last spectrum, and the reported latency is 0.
    processor.prepareToPlay (4000.0, 1024);
    EXPECT_FALSE (processor.getCore().isPrepared());
    EXPECT_EQ (ProcessorProbe::analyzer (processor, 0, inputSide).getSampleRate(), rate);
    EXPECT_EQ (peakOf (processor, 0, inputSide), peakBefore);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    // The scratch space still grew: a 1024-sample block is metered whole.
    auto buffer = constantBuffer ({ 0.25f, 0.25f }, 1024);
    const auto copy = buffer;
    // Passes untouched because the core is unprepared, yet the meter still reads all 1024 samples.
    process (buffer);
    EXPECT_TRUE (sameSamples (buffer, copy));
    EXPECT_NEAR (processor.getMeterLevel (0, inputSide), 0.25f, 1.0e-6f);
}

TEST_F (ProcessorTest, LaneModeChangeStartsFromClearedAnalysers)
{
    processor.prepareToPlay (rate, 512);
    for (int i = 0; i < 4; ++i)
    {
        auto buffer = sineBuffer (2, 512);
        process (buffer);
    }
    ASSERT_GT (peakOf (processor, 0, inputSide), -3.0f);
    ASSERT_GT (peakOf (processor, 1, outputSide), -3.0f);

    // Turning link off moves from Stereo to LeftRight; after one block every analyser, input and
    // output, must show only its floor.
    setParameter (ParameterIndex::link, 0.0f);
    auto buffer = constantBuffer ({ 0.5f, 0.0f }, 512);
    process (buffer);

    for (const auto side : { inputSide, outputSide })
        for (const int lane : { 0, 1 })
            EXPECT_TRUE (showsOnlyFloor (processor, lane, side)) << lane << side;

    // Left/right now: the silent right channel no longer shares the left's level.
    EXPECT_NEAR (processor.getMeterLevel (0, inputSide), 0.5f, 1.0e-6f);
    EXPECT_EQ (processor.getMeterLevel (1, inputSide), 0.0f);
}

TEST_F (ProcessorTest, ResetClearsAnalysersAndMeters)
{
    processor.prepareToPlay (rate, 2048);
    auto buffer = sineBuffer (2, 2048);
    process (buffer);
    ASSERT_GT (processor.getMeterLevel (0, outputSide), 0.0f);

    // reset must zero all four meters and clear the analysers on both sides.
    processor.reset();

    for (const auto side : { inputSide, outputSide })
        for (const int lane : { 0, 1 })
            EXPECT_EQ (processor.getMeterLevel (lane, side), 0.0f) << lane << side;
    EXPECT_TRUE (showsOnlyFloor (processor, 0, inputSide));
    EXPECT_TRUE (showsOnlyFloor (processor, 1, outputSide));
}

TEST_F (ProcessorTest, NonFiniteInputReachesMetersAndAnalysersAsZero)
{
    processor.prepareToPlay (rate, 2048);
    setLaneMode (LaneMode::LeftRight);

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // Left is all NaN; right is 0.5 except for an infinity at sample 7.
    auto buffer = constantBuffer ({ nan, 0.5f }, 2048);
    buffer.setSample (1, 7, std::numeric_limits<float>::infinity());
    process (buffer);

    // Non-finite samples count as zero: the NaN channel meters 0 and its analyser stays at the
    // floor. The right meter is about sqrt(2047 / 2048 × 0.25) ≈ 0.49988, within 1e-3 of 0.5.
    EXPECT_EQ (processor.getMeterLevel (0, inputSide), 0.0f);
    EXPECT_TRUE (std::isfinite (processor.getMeterLevel (1, inputSide)));
    EXPECT_NEAR (processor.getMeterLevel (1, inputSide), 0.5f, 1.0e-3f);
    EXPECT_TRUE (showsOnlyFloor (processor, 0, inputSide));
}

TEST_F (ProcessorTest, EmptyBlocksLeaveTheLoadFigureMeasurable)
{
    // The rate and block size are given to the base class as well as to prepareToPlay.
    processor.setRateAndBufferSizeDetails (rate, 512);
    processor.prepareToPlay (rate, 512);

    juce::AudioBuffer<float> empty (2, 0);
    // An empty block comes first; after 50 full blocks the load must still land in (0, 100].
    process (empty);

    for (int i = 0; i < 50; ++i)
    {
        auto buffer = sineBuffer (2, 512);
        process (buffer);
    }

    const auto load = processor.getCpuLoadPercent();
    EXPECT_GT (load, 0.0f);
    EXPECT_LE (load, 100.0f);
}

TEST_F (ProcessorTest, ProcessBlockAllocatesNothing)
{
    if (! ScopedAllocationCount::isAvailable())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";

    processor.prepareToPlay (rate, 512);
    setParameter (midGainL, 0.8f);

    struct Block
    {
        const char* what;
        int channels, samples;
        LaneMode mode;
    };

    // Frames complete and are handed over, the lane mode changes (a clear), blocks come longer
    // than prepared (pieces), with one channel, and empty.
    const Block blocks[] {
        { "prepared size", 2, 512, LaneMode::Stereo },
        { "frames complete", 2, 512, LaneMode::Stereo },
        { "over-long", 2, 5000, LaneMode::Stereo },
        { "lane mode change", 2, 300, LaneMode::MidSide },
        { "one channel", 1, 512, LaneMode::MidSide },
        { "empty", 2, 0, LaneMode::MidSide },
        { "after a reader", 2, 4096, LaneMode::LeftRight },
    };

    juce::MidiBuffer midi;
    SpectrumAnalyzer::Levels levels;
    for (const auto& block : blocks)
    {
        setLaneMode (block.mode);
        auto buffer = sineBuffer (block.channels, block.samples, 0.5f);
        processor.copySpectrum (0, outputSide, levels); // the reader between blocks

        // The count covers only processBlock: the buffer, the lane-mode change and the spectrum
        // read all happen before this scope opens.
        const ScopedAllocationCount allocations;
        processor.processBlock (buffer, midi);
        EXPECT_EQ (allocations.count(), 0) << block.what;
    }
}

TEST_F (ProcessorTest, ProcessesWithDenormalsFlushedWhateverTheHostSetAndRestoresItsSetting)
{
    // Subnormal input into fresh filters, a loud burst, then silence: without the flush the
    // subnormals pass and wake the filters' floor, and the decaying states and the character
    // stage's squares of them run through subnormals.
    const auto run = [] (BrackenmoorProcessor& p, bool hostFlushes, unsigned int& modeAfter) {
        // Saves the caller's MXCSR, then forces flush-to-zero and denormals-are-zero on or off, to
        // stand for a host that does or doesn't flush.
        const auto previous = _mm_getcsr();
        constexpr unsigned int flushBits = 0x8040; // flush-to-zero and denormals-are-zero
        _mm_setcsr (hostFlushes ? (previous | flushBits) : (previous & ~flushBits));
        constexpr unsigned int controlBits = ~0x3fu; // the rest are sticky exception flags
        // Only the control bits are compared afterwards, since exception flags raised while
        // processing may stay set.
        const auto hostMode = _mm_getcsr() & controlBits;

        p.prepareToPlay (rate, 1024);
        juce::AudioBuffer<float> out (2, 48 * 1024);
        juce::MidiBuffer midi;
        for (int start = 0; start < out.getNumSamples(); start += 1024)
        {
            // Four blocks of a 1e-39 sine (below FLT_MIN, so subnormal), four of a 0.9 sine at 60
            // Hz, then 40 of silence: 48 × 1024 samples in all.
            auto block = start < 4096 ? sineBuffer (2, 1024, 1.0e-39f, 300.0)
                : start < 8192        ? sineBuffer (2, 1024, 0.9f, 60.0)
                                      : constantBuffer ({ 0.0f, 0.0f }, 1024);
            p.processBlock (block, midi);
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, start, block, c, 0, 1024);
        }

        // 1 means processing left the host's control bits exactly as it found them.
        modeAfter = (_mm_getcsr() & controlBits) == hostMode ? 1u : 0u;
        // Restores the caller's full register, flags included, before the next run.
        _mm_setcsr (previous);
        return out;
    };

    // A second processor, so each run starts from fresh filters.
    BrackenmoorProcessor other;
    unsigned int restoredWithout = 0, restoredWith = 0;
    const auto withoutFlush = run (processor, false, restoredWithout);
    const auto withFlush = run (other, true, restoredWith);

    EXPECT_EQ (restoredWithout, 1u);
    EXPECT_EQ (restoredWith, 1u);
    // Identical output with or without the host's flush shows the processor flushes by itself. No
    // output sample may be subnormal: each must be 0 or at least FLT_MIN in magnitude.
    EXPECT_TRUE (sameSamples (withoutFlush, withFlush));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < withFlush.getNumSamples(); ++i)
            ASSERT_TRUE (withFlush.getSample (c, i) == 0.0f || std::abs (withFlush.getSample (c, i)) >= FLT_MIN) << i;
}
} // namespace brackenmoor_processor_test
