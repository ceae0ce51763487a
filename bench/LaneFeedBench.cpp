#include <benchmark/benchmark.h>

#include "core/LaneFeed.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
using namespace harrowvane::brackenmoor;

// The feed as it first was, kept to measure the present one against in the same run: a
// per-sample loop with the lane mode switched on every sample, one serial double sum per lane,
// and the lanes copied through scratch buffers of the prepared block size.
struct ReferenceFeed
{
    std::vector<float> scratchA, scratchB;

    explicit ReferenceFeed (int maximumBlockSize) : scratchA ((size_t) maximumBlockSize), scratchB ((size_t) maximumBlockSize) {}

    static float finiteOrZero (float sample) noexcept { return std::isfinite (sample) ? sample : 0.0f; }

    // Out of line, as the processor's member function was.
    [[gnu::noinline]] void feed (const float* left, const float* right, int numSamples, LaneMode mode, SpectrumAnalyzer& analyzerA,
                                 SpectrumAnalyzer& analyzerB, std::atomic<float>& levelA, std::atomic<float>& levelB) noexcept
    {
        const auto chunkSize = (int) std::min (scratchA.size(), scratchB.size());
        double sumA = 0.0;
        double sumB = 0.0;

        for (int start = 0; start < numSamples; start += chunkSize)
        {
            const auto count = std::min (chunkSize, numSamples - start);

            for (int i = 0; i < count; ++i)
            {
                const auto l = finiteOrZero (left[start + i]);
                const auto r = finiteOrZero (right[start + i]);

                float a = l;
                float b = r;
                switch (mode)
                {
                    case LaneMode::Stereo:
                        a = b = (l + r) * 0.5f;
                        break;
                    case LaneMode::MidSide:
                        a = (l + r) * 0.5f;
                        b = (l - r) * 0.5f;
                        break;
                    case LaneMode::LeftRight:
                        break;
                }

                scratchA[(size_t) i] = a;
                scratchB[(size_t) i] = b;
                sumA += (double) a * (double) a;
                sumB += (double) b * (double) b;
            }

            analyzerA.pushSamples (scratchA.data(), count);
            analyzerB.pushSamples (scratchB.data(), count);
        }

        levelA.store ((float) std::sqrt (sumA / numSamples), std::memory_order_relaxed);
        levelB.store ((float) std::sqrt (sumB / numSamples), std::memory_order_relaxed);
    }
};

// A second of noise, with a NaN and an infinity now and then, to take blocks from.
struct FeedSource
{
    static constexpr int length = 48000;
    std::vector<float> left = std::vector<float> ((size_t) length), right = std::vector<float> ((size_t) length);

    FeedSource()
    {
        std::mt19937 rng (7);
        std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
        for (size_t i = 0; i < (size_t) length; ++i)
        {
            left[i] = dist (rng);
            right[i] = dist (rng);
        }
        left[1000] = std::numeric_limits<float>::quiet_NaN();
        right[20000] = std::numeric_limits<float>::infinity();
    }
};

// Runs a feed for the input side and the output side of every block, as the processor does.
template <typename Level, typename Feed>
void runFeedAndMeters (benchmark::State& state, Feed&& feed)
{
    const auto blockSize = (int) state.range (0);
    const auto mode = (LaneMode) state.range (1);
    const FeedSource source;

    std::vector<std::unique_ptr<SpectrumAnalyzer>> analyzers;
    for (int i = 0; i < 4; ++i)
    {
        analyzers.push_back (std::make_unique<SpectrumAnalyzer>());
        analyzers.back()->prepare (48000.0);
    }
    Level levels[4] {};

    int position = 0;
    for (auto _ : state)
    {
        if (position + blockSize > FeedSource::length)
            position = 0;
        const auto* l = source.left.data() + position;
        const auto* r = source.right.data() + position;
        feed (l, r, blockSize, mode, *analyzers[0], *analyzers[1], levels[0], levels[1]);
        feed (l, r, blockSize, mode, *analyzers[2], *analyzers[3], levels[2], levels[3]);
        position += blockSize;
        benchmark::ClobberMemory();
    }

    const auto frames = (double) state.iterations() * blockSize;
    state.counters["per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The processor's display feed alone, as it runs for every block: the input side and the output
// side, each splitting the block into its lanes for two analysers and two meter levels. Arguments
// are the block size and the lane mode (0 Stereo, 1 LeftRight, 2 MidSide). Compare per_frame with
// BM_AnalyzerFeedAndMetersReference's and BM_ProcessBlock's.
void BM_AnalyzerFeedAndMeters (benchmark::State& state)
{
    runFeedAndMeters<LaneLevel> (state, [] (auto&&... args) { feedLanes (args...); });
}

// The same pass on the baseline instructions alone, as on a processor without wider ones.
void BM_AnalyzerFeedAndMetersBaseline (benchmark::State& state)
{
    runFeedAndMeters<LaneLevel> (state, [] (auto&&... args) { feedLanes (args..., LaneFeedInstructions::baseline); });
}

// The same pass through the reference feed above.
void BM_AnalyzerFeedAndMetersReference (benchmark::State& state)
{
    ReferenceFeed reference ((int) state.range (0));
    runFeedAndMeters<std::atomic<float>> (state, [&reference] (auto&&... args) { reference.feed (args...); });
}
} // namespace

BENCHMARK (BM_AnalyzerFeedAndMeters)->ArgsProduct ({ { 32, 64, 512, 4096 }, { 0, 1, 2 } });
BENCHMARK (BM_AnalyzerFeedAndMetersBaseline)->ArgsProduct ({ { 32, 64, 512, 4096 }, { 0, 1, 2 } });
BENCHMARK (BM_AnalyzerFeedAndMetersReference)->ArgsProduct ({ { 32, 64, 512, 4096 }, { 0, 1, 2 } });
