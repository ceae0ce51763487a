#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "support/ProcessorProbe.h"

#include <cmath>
#include <memory>

// Which analyser sees which lane signal, and how a lane mode change restarts the frames.
namespace
{
using namespace harrowvane::brackenmoor;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr double toneA = 1000.0;              // display bin 144
constexpr double toneB = 192 * rate / 2048.0; // 4500 Hz, on the FFT bin display bin 200 reads
constexpr int binA = 144;
constexpr int binB = 200;

class AnalyzerFeed : public ::testing::Test
{
protected:
    AnalyzerFeed() { processor.prepareToPlay (rate, blockSize); }

    void setLaneMode (LaneMode mode)
    {
        processor.getParameters()[ParameterIndex::link]->setValueNotifyingHost (mode == LaneMode::Stereo ? 1.0f : 0.0f);
        processor.getParameters()[ParameterIndex::msMode]->setValueNotifyingHost (mode == LaneMode::MidSide ? 1.0f : 0.0f);
        ASSERT_EQ (processor.getLaneMode(), mode);
    }

    /** L = a + b and R = a - b, so that the mid signal is tone a and the side signal tone b. */
    void processBlocks (int numBlocks)
    {
        juce::MidiBuffer midi;
        for (int n = 0; n < numBlocks; ++n, position += blockSize)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            for (int i = 0; i < blockSize; ++i)
            {
                const auto t = (double) (position + i) / rate;
                const auto a = 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * toneA * t);
                const auto b = 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * toneB * t);
                buffer.setSample (0, i, (float) (a + b));
                buffer.setSample (1, i, (float) (a - b));
            }
            processor.processBlock (buffer, midi);
        }
    }

    /** What an editor would read now of one input analyser. */
    float level (int lane, int bin)
    {
        SpectrumAnalyzer::Levels levels;
        processor.copySpectrum (lane, false, levels);
        return levels[(size_t) bin];
    }

    std::unique_ptr<BrackenmoorProcessor> owner = std::make_unique<BrackenmoorProcessor>();
    BrackenmoorProcessor& processor = *owner;
    long long position = 0;
};

TEST_F (AnalyzerFeed, EachModeRoutesItsLaneSignalsToTheInputAnalysers)
{
    struct Case
    {
        LaneMode mode;
        bool aShowsToneA, aShowsToneB, bShowsToneA, bShowsToneB;
    };

    const Case cases[] {
        { LaneMode::LeftRight, true, true, true, true }, // L and R each hold both tones
        { LaneMode::Stereo, true, false, true, false },  // both lanes (L + R) / 2
        { LaneMode::MidSide, true, false, false, true }, // mid and side apart
    };

    for (const auto& c : cases)
    {
        setLaneMode (c.mode);
        processBlocks (2048 / blockSize);

        auto check = [&] (int lane, int bin, bool shown, const char* what) {
            if (shown)
                EXPECT_GT (level (lane, bin), -10.0f) << (int) c.mode << " " << what;
            else
                EXPECT_LT (level (lane, bin), -60.0f) << (int) c.mode << " " << what;
        };

        check (0, binA, c.aShowsToneA, "A, tone a");
        check (0, binB, c.aShowsToneB, "A, tone b");
        check (1, binA, c.bShowsToneA, "B, tone a");
        check (1, binB, c.bShowsToneB, "B, tone b");
    }
}

TEST_F (AnalyzerFeed, AfterALaneModeChangeTheNextFrameNeedsAFullFrameOfNewSamples)
{
    setLaneMode (LaneMode::LeftRight);
    processBlocks (3); // 1536 samples wait in every analyser

    setLaneMode (LaneMode::MidSide);
    processBlocks (3); // would complete a frame if the waiting samples had been kept

    for (const auto outputSide : { false, true })
    {
        for (const int lane : { 0, 1 })
        {
            SpectrumAnalyzer::Levels levels;
            processor.copySpectrum (lane, outputSide, levels);
            for (const auto value : levels)
                ASSERT_EQ (value, SpectrumAnalyzer::floorDb);
        }
    }

    processBlocks (1);
    EXPECT_GT (level (0, binA), -10.0f);
    EXPECT_GT (level (1, binB), -10.0f);
}
TEST_F (AnalyzerFeed, WithoutAReaderNoTransformRunsAndAReaderTransformsOnlyWhatItReads)
{
    setLaneMode (LaneMode::MidSide);
    processBlocks ((int) rate * 10 / blockSize); // ten seconds, no editor

    for (const auto outputSide : { false, true })
        for (const int lane : { 0, 1 })
            EXPECT_FALSE (SpectrumAnalyzerProbe::hasTransformed (ProcessorProbe::analyzer (processor, lane, outputSide)));

    EXPECT_GT (level (1, binB), -10.0f); // lane B's input analyser now, from the latest frame
    EXPECT_TRUE (SpectrumAnalyzerProbe::hasTransformed (ProcessorProbe::analyzer (processor, 1, false)));
    EXPECT_FALSE (SpectrumAnalyzerProbe::hasTransformed (ProcessorProbe::analyzer (processor, 0, false)));
    EXPECT_FALSE (SpectrumAnalyzerProbe::hasTransformed (ProcessorProbe::analyzer (processor, 1, true)));
}
} // namespace
