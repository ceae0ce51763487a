/*
 * Measures the EQ engine's stereo processing against the same designed sections run through the
 * framework's IIR filters, at block sizes from 32 to 4096. Both benchmarks filter the same seeded
 * noise, restored before every iteration, and report CPU time per stereo frame. The framework
 * chain takes its coefficients from an engine that has processed one block, so both sides run
 * identical sections.
 */
#include <benchmark/benchmark.h>

#include "core/EqEngine.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <random>
#include <vector>

using namespace harrowvane::brackenmoor;

namespace
{
constexpr double benchRate = 48000.0;

// Every band and shelf active and away from 0 dB, lanes a little apart, character at its default.
EqEngineSettings benchSettings()
{
    EqEngineSettings s;
    auto& a = s.lanes[0];
    a.loShelfG = 0.65f;
    a.loGain = 0.8f;
    a.loFreq = 0.4f;
    a.midGain = 0.3f;
    a.midFreq = 0.55f;
    a.hiGain = 0.75f;
    a.hiFreq = 0.5f;
    a.hiShelfG = 0.6f;
    a.hiShelfF = 1.0f;
    // Lane B starts as a copy of lane A and differs only in mid and high gain.
    s.lanes[1] = a;
    s.lanes[1].midGain = 0.35f;
    s.lanes[1].hiGain = 0.7f;
    s.inGain1 = s.inGain2 = 0.55f;
    s.outGain1 = s.outGain2 = 0.45f;
    return s;
}

// A fixed seed gives every benchmark and block size the same samples; left and right take turns
// drawing from one generator, so the channels differ.
struct StereoNoise
{
    std::vector<float> left, right;

    explicit StereoNoise (int n)
    {
        std::mt19937 rng (1);
        std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
        for (int i = 0; i < n; ++i)
        {
            left.push_back (dist (rng));
            right.push_back (dist (rng));
        }
    }
};

// Seconds of CPU time per stereo frame (shown with an SI prefix: 21.2n is 21.2 ns).
void setFrameCounters (benchmark::State& state, int blockSize)
{
    // kIsRate divides by elapsed CPU time, giving frames per second, and kInvert turns that into
    // seconds per frame. For example, 1000 iterations of 512 frames in 10.85 ms gives 21.2 ns.
    const auto frames = (double) state.iterations() * blockSize;
    state.counters["per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EqEngine (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    const StereoNoise input (blockSize);
    auto left = input.left, right = input.right;
    const auto settings = benchSettings();

    EqEngine engine;
    engine.prepare (benchRate, blockSize);

    for (auto _ : state)
    {
        // Restoring the input keeps each iteration from refiltering the last one's output.
        std::copy (input.left.begin(), input.left.end(), left.begin());
        std::copy (input.right.begin(), input.right.end(), right.begin());
        // Called inside the loop, so the engine's per-block parameter handling counts toward the
        // time.
        engine.setParameters (settings);
        engine.process (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    setFrameCounters (state, blockSize);
}

// The same sixteen sections as two chains of eight single-precision framework filters, each run
// over the whole block in turn.
void BM_JuceIirChain (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    const StereoNoise input (blockSize);
    auto left = input.left, right = input.right;

    EqEngine designer;
    designer.prepare (benchRate, blockSize);
    designer.setParameters (benchSettings());
    std::vector<float> scratchL (input.left), scratchR (input.right);
    // Only the coefficients matter; this block's output is discarded.
    designer.process (scratchL.data(), scratchR.data(), blockSize); // designs the coefficients

    std::array<std::array<juce::dsp::IIR::Filter<float>, LaneChain::numSections>, 2> filters;
    const juce::dsp::ProcessSpec spec { benchRate, (juce::uint32) blockSize, 1 };

    for (int lane = 0; lane < 2; ++lane)
    {
        for (int s = 0; s < LaneChain::numSections; ++s)
        {
            const auto& section = designer.getChain (lane).sections[(size_t) s];
            auto& filter = filters[(size_t) lane][(size_t) s];
            // a0 is passed as 1 because the sections carry only a1 and a2, and every value is cast
            // to float.
            filter.coefficients = new juce::dsp::IIR::Coefficients<float> ((float) section.b0, (float) section.b1,
                                                                           (float) section.b2, 1.0f,
                                                                           (float) section.a1, (float) section.a2);
            // Each filter sees one channel, matching the spec's channel count of 1.
            filter.prepare (spec);
        }
    }

    for (auto _ : state)
    {
        std::copy (input.left.begin(), input.left.end(), left.begin());
        std::copy (input.right.begin(), input.right.end(), right.begin());

        float* channels[] = { left.data(), right.data() };
        for (int lane = 0; lane < 2; ++lane)
        {
            // channels + lane points at left for lane 0 and right for lane 1.
            juce::dsp::AudioBlock<float> block (channels + lane, 1, (size_t) blockSize);
            juce::dsp::ProcessContextReplacing<float> context (block);
            for (auto& filter : filters[(size_t) lane])
                filter.process (context);
        }
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    setFrameCounters (state, blockSize);
}
} // namespace

// Both register the same block sizes, so their per_frame values line up size for size.
BENCHMARK (BM_EqEngine)->Arg (32)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK (BM_JuceIirChain)->Arg (32)->Arg (64)->Arg (512)->Arg (4096);
