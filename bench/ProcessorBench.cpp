#include <benchmark/benchmark.h>

#include "core/BrackenmoorProcessor.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>
#include <xmmintrin.h>

using namespace harrowvane::brackenmoor;

namespace
{
constexpr double benchRate = 48000.0;

/** The host's floating-point mode while a benchmark runs: flush-to-zero and
    denormals-are-zero off, as many hosts leave them. */
struct HostWithoutFlush
{
    HostWithoutFlush() : previous (_mm_getcsr()) { _mm_setcsr (previous & ~0x8040u); }
    ~HostWithoutFlush() { _mm_setcsr (previous); }
    unsigned int previous;
};

enum Settings
{
    defaults = 0,
    allSectionsOn = 1,
    allSectionsWithoutCharacter = 2 // as 1, with "character" at 0
};

// The same values as the engine benchmark's settings: every band and shelf away from 0 dB, the
// lanes a little apart.
void applyAllSectionsOn (BrackenmoorProcessor& processor)
{
    const std::pair<ParameterIndex, float> values[] {
        { loShelfGL, 0.65f },
        { loGainL, 0.8f },
        { loFreqL, 0.4f },
        { midGainL, 0.3f },
        { midFreqL, 0.55f },
        { hiGainL, 0.75f },
        { hiFreqL, 0.5f },
        { hiShelfGL, 0.6f },
        { hiShelfFL, 1.0f },
        { loShelfGR, 0.65f },
        { loGainR, 0.8f },
        { loFreqR, 0.4f },
        { midGainR, 0.35f },
        { midFreqR, 0.55f },
        { hiGainR, 0.7f },
        { hiFreqR, 0.5f },
        { hiShelfGR, 0.6f },
        { hiShelfFR, 1.0f },
        { ParameterIndex::link, 0.0f },
        { inGain1, 0.55f },
        { inGain2, 0.55f },
        { outGain1, 0.45f },
        { outGain2, 0.45f },
    };
    for (const auto& [index, value] : values)
        processor.getParameters()[index]->setValueNotifyingHost (value);
}

std::unique_ptr<BrackenmoorProcessor> preparedProcessor (int blockSize, int settings)
{
    auto processor = std::make_unique<BrackenmoorProcessor>();
    processor->setRateAndBufferSizeDetails (benchRate, blockSize);
    processor->prepareToPlay (benchRate, blockSize);
    if (settings != defaults)
        applyAllSectionsOn (*processor);
    if (settings == allSectionsWithoutCharacter)
        processor->getParameters()[ParameterIndex::character]->setValueNotifyingHost (0.0f);
    return processor;
}

/** A second of stereo noise to take blocks from, so that every block and analyser frame differs. */
juce::AudioBuffer<float> noiseSource (float amplitude = 0.5f)
{
    juce::AudioBuffer<float> source (2, (int) benchRate);
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (c, i, dist (rng));
    return source;
}

class BlockFeeder
{
public:
    BlockFeeder (const juce::AudioBuffer<float>& sourceToUse, int blockSizeToUse)
        : source (sourceToUse), blockSize (blockSizeToUse), block (2, blockSizeToUse) {}

    juce::AudioBuffer<float>& next()
    {
        if (position + blockSize > source.getNumSamples())
            position = 0;
        for (int c = 0; c < 2; ++c)
            block.copyFrom (c, 0, source, c, position, blockSize);
        position += blockSize;
        return block;
    }

private:
    const juce::AudioBuffer<float>& source;
    int blockSize, position = 0;
    juce::AudioBuffer<float> block;
};

void setFrameCounter (benchmark::State& state, int blockSize)
{
    const auto frames = (double) state.iterations() * blockSize;
    state.counters["per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole processor without an editor, as a host calls it: arguments are the block size and
// the settings (0 defaults, 1 every section on, 2 every section on and character at 0). Compare per_frame with BM_JuceIirChain.
void BM_ProcessBlock (benchmark::State& state)
{
    const HostWithoutFlush host;
    const auto blockSize = (int) state.range (0);
    auto processor = preparedProcessor (blockSize, (int) state.range (1));
    const auto source = noiseSource();
    BlockFeeder feeder (source, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor->processBlock (feeder.next(), midi);
        benchmark::ClobberMemory();
    }

    setFrameCounter (state, blockSize);
}

// The most expensive single block of a ten-second run at block 64, against the median block,
// while the plug-in plays on. The run is repeated: a block's own cost (a frame handed over, a
// redesign) shows in every repeat, while another process taking the core hits a different block
// each time, so `worst_ns` takes each block's fastest repeat. `raw_worst_ns` is the slowest block
// as measured, and `cold_first_ns` the first block of a freshly prepared processor.
void BM_ProcessBlockWorst (benchmark::State& state)
{
    const HostWithoutFlush host;
    constexpr int blockSize = 64;
    constexpr int numBlocks = (int) benchRate * 10 / blockSize;
    constexpr int repeats = 5;
    const auto source = noiseSource();
    juce::MidiBuffer midi;

    const auto timeBlock = [&midi] (BrackenmoorProcessor& processor, juce::AudioBuffer<float>& block) {
        const auto start = std::chrono::steady_clock::now();
        processor.processBlock (block, midi);
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::nano> (end - start).count();
    };

    for (auto _ : state)
    {
        auto processor = preparedProcessor (blockSize, (int) state.range (0));
        BlockFeeder feeder (source, blockSize);
        const auto coldFirst = timeBlock (*processor, feeder.next());

        std::vector<double> fastest ((size_t) numBlocks, 1.0e30);
        double rawWorst = 0.0;

        for (int r = 0; r < repeats; ++r)
        {
            for (auto& ns : fastest)
            {
                const auto measured = timeBlock (*processor, feeder.next());
                ns = std::min (ns, measured);
                rawWorst = std::max (rawWorst, measured);
            }
        }

        std::sort (fastest.begin(), fastest.end());
        const auto median = fastest[fastest.size() / 2];
        state.counters["median_ns"] = median;
        state.counters["worst_ns"] = fastest.back();
        state.counters["worst_to_median"] = fastest.back() / median;
        state.counters["raw_worst_ns"] = rawWorst;
        state.counters["cold_first_ns"] = coldFirst;
    }
}

// Blocks of 512 after a second of loud noise, in a host that leaves flush-to-zero off:
// 0 more noise, 1 silence, 2 subnormal input. Silence should cost what noise costs.
void BM_ProcessSilence (benchmark::State& state)
{
    const HostWithoutFlush host;
    constexpr int blockSize = 512;
    auto processor = preparedProcessor (blockSize, defaults);
    juce::MidiBuffer midi;

    const auto loud = noiseSource (0.9f);
    BlockFeeder burst (loud, blockSize);
    for (int i = 0; i < (int) benchRate / blockSize; ++i)
        processor->processBlock (burst.next(), midi);

    const auto kind = (int) state.range (0);
    auto source = kind == 0 ? noiseSource() : noiseSource (kind == 1 ? 0.0f : 1.0e-39f);
    BlockFeeder feeder (source, blockSize);

    for (auto _ : state)
    {
        processor->processBlock (feeder.next(), midi);
        benchmark::ClobberMemory();
    }

    setFrameCounter (state, blockSize);
}

// The editor's share: one timer tick in which all four analysers have a new frame to transform.
void BM_EditorSpectrumTick (benchmark::State& state)
{
    constexpr int blockSize = SpectrumAnalyzer::fftSize;
    auto processor = preparedProcessor (blockSize, allSectionsOn);
    const auto source = noiseSource();
    BlockFeeder feeder (source, blockSize);
    juce::MidiBuffer midi;
    SpectrumAnalyzer::Levels levels;

    for (auto _ : state)
    {
        state.PauseTiming();
        processor->processBlock (feeder.next(), midi); // a whole frame for every analyser
        state.ResumeTiming();

        for (const auto outputSide : { false, true })
            for (const int lane : { 0, 1 })
                processor->copySpectrum (lane, outputSide, levels);
        benchmark::DoNotOptimize (levels.data());
    }
}
} // namespace

BENCHMARK (BM_ProcessBlock)->ArgsProduct ({ { 32, 64, 512, 4096 }, { defaults, allSectionsOn, allSectionsWithoutCharacter } });
BENCHMARK (BM_ProcessBlockWorst)->Arg (defaults)->Arg (allSectionsOn)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ProcessSilence)->Arg (0)->Arg (1)->Arg (2);
BENCHMARK (BM_EditorSpectrumTick)->Unit (benchmark::kMicrosecond);
