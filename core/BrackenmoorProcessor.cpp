/*
 * The host-facing processor that wraps the core: it checks prepare calls, splits oversized blocks
 * into pieces the core accepts, and taps the audio before and after processing for the meters and
 * spectrum analysers an editor reads. A prepareToPlay with at least one sample turns the feed on,
 * but the analysers and load measurer are prepared only for a valid rate. State goes out as the
 * core's tree and comes back only through the bounded reader, so malformed host data leaves the
 * parameters untouched.
 */
#include "core/BrackenmoorProcessor.h"

#include "core/BoundedTreeReader.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace harrowvane::brackenmoor
{
namespace
{
constexpr double fallbackAnalyzerRate = 48000.0;
} // namespace

BrackenmoorProcessor::BrackenmoorProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      core (*this)
{
}

BrackenmoorProcessor::~BrackenmoorProcessor()
{
    core.releaseResources();
    clearAnalyzers();
}

void BrackenmoorProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A block size below 1 changes nothing at all, not even the feed switch, so a later valid call
    // still starts from a clean prepare.
    if (maximumExpectedSamplesPerBlock < 1)
        return;

    const auto rateIsValid = BrackenmoorCore::isValidSampleRate (sampleRate);

    // Called even for an invalid rate: the core then marks itself unprepared, and its blocks pass
    // through untouched.
    core.prepare (sampleRate, maximumExpectedSamplesPerBlock);

    feedPrepared = true;

    if (rateIsValid)
    {
        loadMeasurer.reset (sampleRate, maximumExpectedSamplesPerBlock);

        const auto analyzerRate = sampleRate > 0.0 ? sampleRate : fallbackAnalyzerRate;
        for (auto* analyzer : { &inputAnalyzerA, &inputAnalyzerB, &outputAnalyzerA, &outputAnalyzerB })
            analyzer->prepare (analyzerRate);

        analyzerLaneMode = getLaneMode();
    }

    setLatencySamples (0);
}

void BrackenmoorProcessor::releaseResources()
{
    core.releaseResources();
}

void BrackenmoorProcessor::reset()
{
    core.reset();
    clearAnalyzers();
}

void BrackenmoorProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Decaying filter states and the character stage's squares of them would otherwise run
    // into subnormals, which cost many times a normal operation in hosts that leave this off.
    const juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();

    // The measurer divides by the block length, so an empty block would leave its figure NaN.
    std::optional<juce::AudioProcessLoadMeasurer::ScopedTimer> timer;
    if (numSamples > 0)
        timer.emplace (loadMeasurer, numSamples);

    const auto mode = getLaneMode();
    // The analysers and meters hold history of the previous lane signals; a change of "link" or
    // "msMode" would otherwise blend two different signal splits in one display.
    if (mode != analyzerLaneMode)
    {
        clearAnalyzers();
        analyzerLaneMode = mode;
    }

    // The input side must be read before processCore, because processing overwrites the buffer in
    // place.
    feedAnalyzers (buffer, numSamples, mode, true);
    processCore (buffer);
    feedAnalyzers (buffer, numSamples, mode, false);
}

void BrackenmoorProcessor::processCore (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    const auto piece = core.getMaxBlockSize();

    // An unprepared core (piece 0), a block that fits or a buffer without exactly two channels
    // goes to the core whole, and the core's own checks decide whether it is touched.
    if (piece <= 0 || numSamples <= piece || buffer.getNumChannels() != 2)
    {
        core.process (buffer);
        return;
    }

    // A host that sends more than it announced still gets the EQ: in pieces of the prepared
    // size, each a view on the block's own memory.
    for (int start = 0; start < numSamples; start += piece)
    {
        // For a prepared size of 512 and a 1300-sample block, the views cover samples 0..511,
        // 512..1023 and 1024..1299 (276 samples); each core.process call takes its own parameter
        // snapshot.
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, start, std::min (piece, numSamples - start));
        core.process (view);
    }
}

void BrackenmoorProcessor::feedAnalyzers (const juce::AudioBuffer<float>& buffer, int numSamples, LaneMode mode,
                                          bool inputSide) noexcept
{
    if (numSamples <= 0 || buffer.getNumChannels() <= 0 || ! feedPrepared)
        return;

    const auto* left = buffer.getReadPointer (0);
    // A mono buffer feeds the same channel as both left and right.
    const auto* right = buffer.getNumChannels() >= 2 ? buffer.getReadPointer (1) : left;

    if (inputSide)
        feedLanes (left, right, numSamples, mode, inputAnalyzerA, inputAnalyzerB, inputLevelA, inputLevelB);
    else
        feedLanes (left, right, numSamples, mode, outputAnalyzerA, outputAnalyzerB, outputLevelA, outputLevelB);
}

void BrackenmoorProcessor::clearAnalyzers() noexcept
{
    for (auto* analyzer : { &inputAnalyzerA, &inputAnalyzerB, &outputAnalyzerA, &outputAnalyzerB })
        analyzer->clear();

    for (auto* level : { &inputLevelA, &inputLevelB, &outputLevelA, &outputLevelB })
        level->clear();
}

LaneMode BrackenmoorProcessor::getLaneMode() const noexcept
{
    return laneModeFrom (core.getRawValue (ParameterIndex::link), core.getRawValue (ParameterIndex::msMode));
}

float BrackenmoorProcessor::getMeterLevel (int lane, bool outputSide) const noexcept
{
    const auto& level = outputSide ? (lane == 0 ? outputLevelA : outputLevelB)
                                   : (lane == 0 ? inputLevelA : inputLevelB);
    return level.read();
}

SpectrumAnalyzer& BrackenmoorProcessor::analyzerFor (int lane, bool outputSide) noexcept
{
    return outputSide ? (lane == 0 ? outputAnalyzerA : outputAnalyzerB)
                      : (lane == 0 ? inputAnalyzerA : inputAnalyzerB);
}

void BrackenmoorProcessor::copySpectrum (int lane, bool outputSide,
                                         std::array<float, SpectrumAnalyzer::numDisplayBins>& levels) noexcept
{
    analyzerFor (lane, outputSide).copyLevels (levels);
}

float BrackenmoorProcessor::getSpectrumBinFrequency (int bin) const noexcept
{
    // The bin is clamped to 0..255, and lane A's input analyser stands for all four, since each is
    // prepared at the same rate.
    return inputAnalyzerA.getBinFrequency (juce::jlimit (0, SpectrumAnalyzer::numDisplayBins - 1, bin));
}

float BrackenmoorProcessor::getCpuLoadPercent() const noexcept
{
    const auto proportion = loadMeasurer.getLoadAsProportion();
    if (! std::isfinite (proportion))
        return 0.0f;

    // A proportion of 0.37 gives 37; overloads above 1 read as 100.
    return (float) (std::clamp (proportion, 0.0, 1.0) * 100.0);
}

void BrackenmoorProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The stream replaces the block's contents instead of appending to them.
    juce::MemoryOutputStream stream (destData, false);
    core.getState().writeToStream (stream);
}

void BrackenmoorProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    // Host state is outside input: the bounded reader refuses what the framework's reader would
    // follow into unbounded memory or recursion.
    const auto state = readBoundedValueTree (data, (size_t) sizeInBytes);
    // An unreadable or oversized stream gives an invalid tree and leaves the current parameters as
    // they are.
    if (state.isValid())
        core.setState (state);
}

bool BrackenmoorProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& input = layouts.getMainInputChannelSet();
    const auto& output = layouts.getMainOutputChannelSet();

    // Input and output must match and be either stereo or disabled, so mono or mismatched layouts
    // are refused.
    return input == output && (input.isDisabled() || input == juce::AudioChannelSet::stereo());
}
} // namespace harrowvane::brackenmoor
