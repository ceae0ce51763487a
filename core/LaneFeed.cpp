#include "core/LaneFeed.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace harrowvane::brackenmoor
{
namespace
{
struct LaneFeedSums
{
    // Two running sums per lane, for the low and the high pair of each group of four samples.
    __m128d a0 = _mm_setzero_pd(), a1 = _mm_setzero_pd();
    __m128d b0 = _mm_setzero_pd(), b1 = _mm_setzero_pd();
    double tailA = 0.0, tailB = 0.0;
};

[[gnu::always_inline]] inline __m128 laneFeedFiniteOrZero (__m128 v) noexcept
{
    // x - x is 0 exactly for finite x and NaN for infinities and NaN.
    return _mm_and_ps (v, _mm_cmpeq_ps (_mm_sub_ps (v, v), _mm_setzero_ps()));
}

[[gnu::always_inline]] inline void addSquares (__m128 v, __m128d& low, __m128d& high) noexcept
{
    // A float's square is exact in double, so only the order of the additions differs from
    // one running sum.
    const auto l = _mm_cvtps_pd (v);
    const auto h = _mm_cvtps_pd (_mm_movehl_ps (v, v));
    low = _mm_add_pd (low, _mm_mul_pd (l, l));
    high = _mm_add_pd (high, _mm_mul_pd (h, h));
}

/** In Stereo mode both lanes carry the mid signal: it is worked out and summed once. */
template <LaneMode mode>
void splitLaneSignals (const float* left, const float* right, float* laneA, float* laneB, int n, LaneFeedSums& sums) noexcept
{
    const auto half = _mm_set1_ps (0.5f);
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        const auto l = laneFeedFiniteOrZero (_mm_loadu_ps (left + i));
        const auto r = laneFeedFiniteOrZero (_mm_loadu_ps (right + i));

        if constexpr (mode == LaneMode::LeftRight)
        {
            _mm_storeu_ps (laneA + i, l);
            _mm_storeu_ps (laneB + i, r);
            addSquares (l, sums.a0, sums.a1);
            addSquares (r, sums.b0, sums.b1);
        }
        else if constexpr (mode == LaneMode::MidSide)
        {
            const auto a = _mm_mul_ps (_mm_add_ps (l, r), half);
            const auto b = _mm_mul_ps (_mm_sub_ps (l, r), half);
            _mm_storeu_ps (laneA + i, a);
            _mm_storeu_ps (laneB + i, b);
            addSquares (a, sums.a0, sums.a1);
            addSquares (b, sums.b0, sums.b1);
        }
        else
        {
            const auto a = _mm_mul_ps (_mm_add_ps (l, r), half);
            _mm_storeu_ps (laneA + i, a);
            _mm_storeu_ps (laneB + i, a);
            addSquares (a, sums.a0, sums.a1);
        }
    }

    for (; i < n; ++i)
    {
        const auto l = std::isfinite (left[i]) ? left[i] : 0.0f;
        const auto r = std::isfinite (right[i]) ? right[i] : 0.0f;
        const auto a = mode == LaneMode::LeftRight ? l : (l + r) * 0.5f;
        const auto b = mode == LaneMode::LeftRight ? r : mode == LaneMode::MidSide ? (l - r) * 0.5f
                                                                                   : a;
        laneA[i] = a;
        laneB[i] = b;
        sums.tailA += (double) a * (double) a;
        if constexpr (mode != LaneMode::Stereo)
            sums.tailB += (double) b * (double) b;
    }
}

double laneFeedTotal (__m128d s0, __m128d s1, double tail) noexcept
{
    const auto s = _mm_add_pd (s0, s1);
    return _mm_cvtsd_f64 (_mm_add_sd (s, _mm_unpackhi_pd (s, s))) + tail;
}
} // namespace

void feedLanes (const float* left, const float* right, int numSamples, LaneMode mode, SpectrumAnalyzer& analyzerA,
                SpectrumAnalyzer& analyzerB, std::atomic<float>& levelA, std::atomic<float>& levelB) noexcept
{
    if (left == nullptr || right == nullptr || numSamples <= 0)
        return;

    LaneFeedSums sums;

    // Both analysers of a side are cleared and fed together, so their frames normally fill in
    // step; the pieces end wherever either frame completes all the same.
    for (int start = 0; start < numSamples;)
    {
        int roomA = 0, roomB = 0;
        auto* laneA = analyzerA.sampleSpace (roomA);
        auto* laneB = analyzerB.sampleSpace (roomB);
        const auto count = std::min ({ numSamples - start, roomA, roomB });

        switch (mode)
        {
            case LaneMode::LeftRight:
                splitLaneSignals<LaneMode::LeftRight> (left + start, right + start, laneA, laneB, count, sums);
                break;
            case LaneMode::MidSide:
                splitLaneSignals<LaneMode::MidSide> (left + start, right + start, laneA, laneB, count, sums);
                break;
            case LaneMode::Stereo:
                splitLaneSignals<LaneMode::Stereo> (left + start, right + start, laneA, laneB, count, sums);
                break;
        }

        analyzerA.commitSamples (count);
        analyzerB.commitSamples (count);
        start += count;
    }

    const auto sumA = laneFeedTotal (sums.a0, sums.a1, sums.tailA);
    const auto sumB = mode == LaneMode::Stereo ? sumA : laneFeedTotal (sums.b0, sums.b1, sums.tailB);

    levelA.store ((float) std::sqrt (sumA / numSamples), std::memory_order_relaxed);
    levelB.store ((float) std::sqrt (sumB / numSamples), std::memory_order_relaxed);
}
} // namespace harrowvane::brackenmoor
