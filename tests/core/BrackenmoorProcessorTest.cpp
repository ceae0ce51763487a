#include "core/BrackenmoorProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace harrowvane::brackenmoor;

namespace
{
constexpr double rate = 48000.0;

juce::AudioBuffer<float> sineBuffer (int channels, int samples, float amplitude = 1.0f, double hz = 1000.0)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate));
    return buffer;
}

juce::AudioBuffer<float> constantBuffer (std::initializer_list<float> channelValues, int samples)
{
    juce::AudioBuffer<float> buffer ((int) channelValues.size(), samples);
    int c = 0;
    for (auto v : channelValues)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c++), v, samples);
    return buffer;
}

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

bool showsOnlyFloor (const SpectrumAnalyzer& analyzer)
{
    for (const auto& level : analyzer.displayLevels)
        if (level.load() != SpectrumAnalyzer::floorDb)
            return false;
    return true;
}

float peakOf (const SpectrumAnalyzer& analyzer)
{
    auto peak = SpectrumAnalyzer::floorDb;
    for (const auto& level : analyzer.displayLevels)
        peak = std::max (peak, level.load());
    return peak;
}

class ProcessorTest : public ::testing::Test
{
protected:
    void setParameter (ParameterIndex index, float value) { processor.getParameters()[index]->setValueNotifyingHost (value); }

    void setLaneMode (LaneMode mode)
    {
        setParameter (ParameterIndex::link, mode == LaneMode::Stereo ? 1.0f : 0.0f);
        setParameter (msMode, mode == LaneMode::MidSide ? 1.0f : 0.0f);
        ASSERT_EQ (processor.getLaneMode(), mode);
    }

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

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST_F (ProcessorTest, BeforePrepareBlocksPassAndMetersStayZero)
{
    auto buffer = sineBuffer (2, 512);
    const auto copy = buffer;
    process (buffer);

    EXPECT_TRUE (sameSamples (buffer, copy));
    EXPECT_EQ (processor.inputLevelA.load(), 0.0f);
    EXPECT_EQ (processor.outputLevelB.load(), 0.0f);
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

    for (const auto& c : cases)
    {
        setLaneMode (c.mode);
        auto buffer = constantBuffer ({ 0.8f, 0.2f }, 256);
        process (buffer);
        EXPECT_NEAR (processor.inputLevelA.load(), c.levelA, 1.0e-6f) << (int) c.mode;
        EXPECT_NEAR (processor.inputLevelB.load(), c.levelB, 1.0e-6f) << (int) c.mode;
        EXPECT_NEAR (processor.outputLevelA.load(), c.levelA, 1.0e-6f) << (int) c.mode;
        EXPECT_NEAR (processor.outputLevelB.load(), c.levelB, 1.0e-6f) << (int) c.mode;
    }
}

TEST_F (ProcessorTest, OneChannelServesAsBothSides)
{
    processor.prepareToPlay (rate, 256);
    setLaneMode (LaneMode::MidSide);

    auto buffer = constantBuffer ({ 0.4f }, 256);
    const auto copy = buffer;
    process (buffer);

    EXPECT_TRUE (sameSamples (buffer, copy));
    EXPECT_NEAR (processor.inputLevelA.load(), 0.4f, 1.0e-6f);
    EXPECT_EQ (processor.inputLevelB.load(), 0.0f);

    setLaneMode (LaneMode::LeftRight);
    process (buffer);
    EXPECT_NEAR (processor.inputLevelB.load(), 0.4f, 1.0e-6f);
}

TEST_F (ProcessorTest, ThreeChannelsPassUntouchedAndTheFirstTwoAreMetered)
{
    processor.prepareToPlay (rate, 256);
    setLaneMode (LaneMode::LeftRight);

    auto buffer = constantBuffer ({ 0.6f, 0.3f, 0.9f }, 256);
    const auto copy = buffer;
    process (buffer);

    EXPECT_TRUE (sameSamples (buffer, copy));
    EXPECT_NEAR (processor.inputLevelA.load(), 0.6f, 1.0e-6f);
    EXPECT_NEAR (processor.inputLevelB.load(), 0.3f, 1.0e-6f);
}

TEST_F (ProcessorTest, OversizedBlockPassesUntouchedButIsFullyAnalysed)
{
    processor.prepareToPlay (rate, 512);
    setLaneMode (LaneMode::LeftRight);

    // Silence except a tone in the samples beyond the prepared maximum.
    juce::AudioBuffer<float> buffer (2, 4096);
    buffer.clear();
    const auto tone = sineBuffer (2, 2048);
    for (int c = 0; c < 2; ++c)
        buffer.copyFrom (c, 2048, tone, c, 0, 2048);
    const auto copy = buffer;

    process (buffer);

    EXPECT_TRUE (sameSamples (buffer, copy));
    EXPECT_NEAR (processor.inputLevelA.load(), std::sqrt (0.5f * 0.5f), 1.0e-3f);
    EXPECT_GT (peakOf (processor.inputAnalyzerA), -3.0f);
    EXPECT_GT (peakOf (processor.outputAnalyzerB), -3.0f);
}

TEST_F (ProcessorTest, InvalidPrepareKeepsAnalysersButStopsTheCore)
{
    processor.prepareToPlay (rate, 512);
    for (int i = 0; i < 4; ++i)
    {
        auto buffer = sineBuffer (2, 512);
        process (buffer);
    }
    const auto peakBefore = peakOf (processor.inputAnalyzerA);
    ASSERT_GT (peakBefore, -3.0f);

    processor.prepareToPlay (48000.0, 0);
    EXPECT_TRUE (processor.getCore().isPrepared());
    EXPECT_EQ (processor.getCore().getMaxBlockSize(), 512);

    processor.prepareToPlay (4000.0, 1024);
    EXPECT_FALSE (processor.getCore().isPrepared());
    EXPECT_EQ (processor.inputAnalyzerA.getSampleRate(), rate);
    EXPECT_EQ (peakOf (processor.inputAnalyzerA), peakBefore);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    // The scratch space still grew: a 1024-sample block is metered whole.
    auto buffer = constantBuffer ({ 0.25f, 0.25f }, 1024);
    const auto copy = buffer;
    process (buffer);
    EXPECT_TRUE (sameSamples (buffer, copy));
    EXPECT_NEAR (processor.inputLevelA.load(), 0.25f, 1.0e-6f);
}

TEST_F (ProcessorTest, LaneModeChangeStartsFromClearedAnalysers)
{
    processor.prepareToPlay (rate, 512);
    for (int i = 0; i < 4; ++i)
    {
        auto buffer = sineBuffer (2, 512);
        process (buffer);
    }
    ASSERT_GT (peakOf (processor.inputAnalyzerA), -3.0f);
    ASSERT_GT (peakOf (processor.outputAnalyzerB), -3.0f);

    setParameter (ParameterIndex::link, 0.0f);
    auto buffer = constantBuffer ({ 0.5f, 0.0f }, 512);
    process (buffer);

    for (auto* analyzer : { &processor.inputAnalyzerA, &processor.inputAnalyzerB, &processor.outputAnalyzerA,
                            &processor.outputAnalyzerB })
        EXPECT_TRUE (showsOnlyFloor (*analyzer));

    // Left/right now: the silent right channel no longer shares the left's level.
    EXPECT_NEAR (processor.inputLevelA.load(), 0.5f, 1.0e-6f);
    EXPECT_EQ (processor.inputLevelB.load(), 0.0f);
}

TEST_F (ProcessorTest, ResetClearsAnalysersAndMeters)
{
    processor.prepareToPlay (rate, 2048);
    auto buffer = sineBuffer (2, 2048);
    process (buffer);
    ASSERT_GT (processor.outputLevelA.load(), 0.0f);

    processor.reset();

    for (auto* level : { &processor.inputLevelA, &processor.inputLevelB, &processor.outputLevelA, &processor.outputLevelB })
        EXPECT_EQ (level->load(), 0.0f);
    EXPECT_TRUE (showsOnlyFloor (processor.inputAnalyzerA));
    EXPECT_TRUE (showsOnlyFloor (processor.outputAnalyzerB));
}

TEST_F (ProcessorTest, NonFiniteInputReachesMetersAndAnalysersAsZero)
{
    processor.prepareToPlay (rate, 2048);
    setLaneMode (LaneMode::LeftRight);

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    auto buffer = constantBuffer ({ nan, 0.5f }, 2048);
    buffer.setSample (1, 7, std::numeric_limits<float>::infinity());
    process (buffer);

    EXPECT_EQ (processor.inputLevelA.load(), 0.0f);
    EXPECT_TRUE (std::isfinite (processor.inputLevelB.load()));
    EXPECT_NEAR (processor.inputLevelB.load(), 0.5f, 1.0e-3f);
    EXPECT_TRUE (showsOnlyFloor (processor.inputAnalyzerA));
}

TEST_F (ProcessorTest, EmptyBlocksLeaveTheLoadFigureMeasurable)
{
    processor.setRateAndBufferSizeDetails (rate, 512);
    processor.prepareToPlay (rate, 512);

    juce::AudioBuffer<float> empty (2, 0);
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

TEST_F (ProcessorTest, CreatesAnEditor)
{
    ASSERT_TRUE (processor.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    EXPECT_NE (editor, nullptr);
}
