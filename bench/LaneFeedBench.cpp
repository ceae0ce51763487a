#include <benchmark/benchmark.h>

#include "core/LaneFeed.h"

#include <atomic>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
using namespace harrowvane::brackenmoor;

// The processor's display feed alone, as it runs for every block: the input side and the output
// side, each splitting the block into its lanes for two analysers and two meter levels. Arguments
// are the block size and the lane mode (0 Stereo, 1 LeftRight, 2 MidSide). Compare per_frame with
// BM_ProcessBlock's.
void BM_AnalyzerFeedAndMeters (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    const auto mode = (LaneMode) state.range (1);

    // A second of noise, with a NaN and an infinity now and then, to take blocks from.
    constexpr int sourceLength = 48000;
    std::vector<float> left (sourceLength), right (sourceLength);
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    for (int i = 0; i < sourceLength; ++i)
    {
        left[(size_t) i] = dist (rng);
        right[(size_t) i] = dist (rng);
    }
    left[1000] = std::numeric_limits<float>::quiet_NaN();
    right[20000] = std::numeric_limits<float>::infinity();

    std::vector<std::unique_ptr<SpectrumAnalyzer>> analyzers;
    for (int i = 0; i < 4; ++i)
    {
        analyzers.push_back (std::make_unique<SpectrumAnalyzer>());
        analyzers.back()->prepare (48000.0);
    }
    std::atomic<float> levels[4] {};

    int position = 0;
    for (auto _ : state)
    {
        if (position + blockSize > sourceLength)
            position = 0;
        const auto* l = left.data() + position;
        const auto* r = right.data() + position;
        feedLanes (l, r, blockSize, mode, *analyzers[0], *analyzers[1], levels[0], levels[1]);
        feedLanes (l, r, blockSize, mode, *analyzers[2], *analyzers[3], levels[2], levels[3]);
        position += blockSize;
        benchmark::ClobberMemory();
    }

    const auto frames = (double) state.iterations() * blockSize;
    state.counters["per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (BM_AnalyzerFeedAndMeters)->ArgsProduct ({ { 32, 64, 512, 4096 }, { 0, 1, 2 } });
