#include "core/LaneFeed.h"

#include "core/WideInstructions.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>

namespace harrowvane::brackenmoor
{
namespace
{
/** Splits one piece of a block into the lanes; returns the sums of the squares of lane A's and
    lane B's samples, in that order. */
using SplitPiece = __m128d (*) (const float*, const float*, float*, float*, int) noexcept;

[[gnu::always_inline]] inline bool allFinite (__m128d sums) noexcept
{
    return _mm_movemask_pd (_mm_cmpeq_pd (_mm_sub_pd (sums, sums), _mm_setzero_pd())) == 3;
}

/** One side's feed: the block goes into the analysers' frames in pieces that end wherever
    either frame completes (both analysers of a side are cleared and fed together, so their frames
    normally fill in step and a block is one piece), and each lane's mean square into its level.

    A piece is split first as if every sample were finite, which it nearly always is. A sample
    that is not makes the sum of squares of a lane it goes into non-finite (each channel goes into
    at least one), and the piece is then split again over the same places with such samples as 0.
    Finite samples can make an infinity too, when a mid signal overflows; the second split then
    gives the same lanes. */
template <SplitPiece splitAssumingFinite, SplitPiece splitZeroingNonFinite>
[[gnu::always_inline]] inline void feedSide (const float* left, const float* right, int numSamples, SpectrumAnalyzer& analyzerA,
                                             SpectrumAnalyzer& analyzerB, LaneLevel& levelA, LaneLevel& levelB) noexcept
{
    // Worked out while the lanes are collected, instead of dividing by the length afterwards.
    const auto perSample = _mm_set1_pd (1.0 / numSamples);
    auto squares = _mm_setzero_pd();

    for (int start = 0; start < numSamples;)
    {
        int roomA = 0, roomB = 0;
        auto* laneA = analyzerA.sampleSpace (roomA);
        auto* laneB = analyzerB.sampleSpace (roomB);
        const auto count = std::min ({ numSamples - start, roomA, roomB });

        auto piece = splitAssumingFinite (left + start, right + start, laneA, laneB, count);
        if (! allFinite (piece))
            piece = splitZeroingNonFinite (left + start, right + start, laneA, laneB, count);
        squares = _mm_add_pd (squares, piece);

        analyzerA.commitSamples (count);
        analyzerB.commitSamples (count);
        start += count;
    }

    const auto meanSquares = _mm_mul_pd (squares, perSample);
    levelA.write (_mm_cvtsd_f64 (meanSquares));
    levelB.write (_mm_cvtsd_f64 (_mm_unpackhi_pd (meanSquares, meanSquares)));
}

using FeedSide = void (*) (const float*, const float*, int, SpectrumAnalyzer&, SpectrumAnalyzer&, LaneLevel&, LaneLevel&) noexcept;

struct SideFeeds
{
    FeedSide stereo, leftRight, midSide;
};

// A float's square is exact in double, so however the squares are grouped into partial sums
// only the order of the additions differs from one running sum.
namespace baselineFeed
{
[[gnu::always_inline]] inline __m128 finiteOrZero (__m128 v) noexcept
{
    // x - x is 0 exactly for finite x and NaN for infinities and NaN.
    return _mm_and_ps (v, _mm_cmpeq_ps (_mm_sub_ps (v, v), _mm_setzero_ps()));
}

[[gnu::always_inline]] inline void addSquares (__m128 v, __m128d& low, __m128d& high) noexcept
{
    const auto l = _mm_cvtps_pd (v);
    const auto h = _mm_cvtps_pd (_mm_movehl_ps (v, v));
    low = _mm_add_pd (low, _mm_mul_pd (l, l));
    high = _mm_add_pd (high, _mm_mul_pd (h, h));
}

/** Lane A's two partial sums and lane B's, added up into one pair (A, B). */
[[gnu::always_inline]] inline __m128d totals (__m128d a0, __m128d a1, __m128d b0, __m128d b1) noexcept
{
    const auto a = _mm_add_pd (a0, a1);
    const auto b = _mm_add_pd (b0, b1);
    return _mm_add_pd (_mm_unpacklo_pd (a, b), _mm_unpackhi_pd (a, b));
}

/** In Stereo mode both lanes carry the mid signal: it is worked out and summed once. */
template <LaneMode mode, bool zeroNonFinite>
__m128d splitSamples (const float* left, const float* right, float* laneA, float* laneB, int n) noexcept
{
    const auto half = _mm_set1_ps (0.5f);
    auto a0 = _mm_setzero_pd(), a1 = _mm_setzero_pd();
    auto b0 = _mm_setzero_pd(), b1 = _mm_setzero_pd();
    double tailA = 0.0, tailB = 0.0;
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        auto l = _mm_loadu_ps (left + i);
        auto r = _mm_loadu_ps (right + i);
        if constexpr (zeroNonFinite)
        {
            l = finiteOrZero (l);
            r = finiteOrZero (r);
        }

        if constexpr (mode == LaneMode::LeftRight)
        {
            _mm_storeu_ps (laneA + i, l);
            _mm_storeu_ps (laneB + i, r);
            addSquares (l, a0, a1);
            addSquares (r, b0, b1);
        }
        else if constexpr (mode == LaneMode::MidSide)
        {
            const auto a = _mm_mul_ps (_mm_add_ps (l, r), half);
            const auto b = _mm_mul_ps (_mm_sub_ps (l, r), half);
            _mm_storeu_ps (laneA + i, a);
            _mm_storeu_ps (laneB + i, b);
            addSquares (a, a0, a1);
            addSquares (b, b0, b1);
        }
        else
        {
            const auto a = _mm_mul_ps (_mm_add_ps (l, r), half);
            _mm_storeu_ps (laneA + i, a);
            _mm_storeu_ps (laneB + i, a);
            addSquares (a, a0, a1);
        }
    }

    for (; i < n; ++i)
    {
        const auto l = ! zeroNonFinite || std::isfinite (left[i]) ? left[i] : 0.0f;
        const auto r = ! zeroNonFinite || std::isfinite (right[i]) ? right[i] : 0.0f;
        const auto a = mode == LaneMode::LeftRight ? l : (l + r) * 0.5f;
        const auto b = mode == LaneMode::LeftRight ? r : mode == LaneMode::MidSide ? (l - r) * 0.5f
                                                                                   : a;
        laneA[i] = a;
        laneB[i] = b;
        tailA += (double) a * (double) a;
        if constexpr (mode != LaneMode::Stereo)
            tailB += (double) b * (double) b;
    }

    if constexpr (mode == LaneMode::Stereo)
        return _mm_add_pd (totals (a0, a1, a0, a1), _mm_set1_pd (tailA));
    else
        return _mm_add_pd (totals (a0, a1, b0, b1), _mm_set_pd (tailB, tailA));
}

template <LaneMode mode>
void feed (const float* left, const float* right, int numSamples, SpectrumAnalyzer& analyzerA, SpectrumAnalyzer& analyzerB,
           LaneLevel& levelA, LaneLevel& levelB) noexcept
{
    feedSide<splitSamples<mode, false>, splitSamples<mode, true>> (left, right, numSamples, analyzerA, analyzerB, levelA, levelB);
}

constexpr SideFeeds feeds { feed<LaneMode::Stereo>, feed<LaneMode::LeftRight>, feed<LaneMode::MidSide> };
} // namespace baselineFeed
} // namespace

// For processors with AVX-512: sixteen samples a step, and a block's last few in one masked step.
#pragma GCC push_options
#pragma GCC target("avx512f,avx512vl,avx512dq")
namespace
{
namespace wideFeed
{
[[gnu::always_inline]] inline __m512 finiteOrZero (__m512 v) noexcept
{
    constexpr int nanOrInfinity = 0x01 | 0x08 | 0x10 | 0x80; // quiet NaN, +inf, -inf, signalling NaN
    return _mm512_maskz_mov_ps (_knot_mask16 (_mm512_fpclass_ps_mask (v, nanOrInfinity)), v);
}

[[gnu::always_inline]] inline void addSquares (__m512 v, __m512d& low, __m512d& high) noexcept
{
    const auto l = _mm512_cvtps_pd (_mm512_castps512_ps256 (v));
    const auto h = _mm512_cvtps_pd (_mm256_castpd_ps (_mm512_extractf64x4_pd (_mm512_castps_pd (v), 1)));
    // The product is exact, so the fused multiply-add rounds as the add alone would.
    low = _mm512_fmadd_pd (l, l, low);
    high = _mm512_fmadd_pd (h, h, high);
}

struct Sums
{
    __m512d a0, a1, b0, b1;
};

/** Both lanes of sixteen samples (zeros past a masked load's end add nothing to the sums). */
template <LaneMode mode, bool zeroNonFinite>
[[gnu::always_inline]] inline void lanesOf (__m512 left, __m512 right, __m512& a, __m512& b, Sums& sums) noexcept
{
    const auto l = zeroNonFinite ? finiteOrZero (left) : left;
    const auto r = zeroNonFinite ? finiteOrZero (right) : right;

    if constexpr (mode == LaneMode::LeftRight)
    {
        a = l;
        b = r;
    }
    else
    {
        const auto half = _mm512_set1_ps (0.5f);
        a = _mm512_mul_ps (_mm512_add_ps (l, r), half);
        b = mode == LaneMode::MidSide ? _mm512_mul_ps (_mm512_sub_ps (l, r), half) : a;
    }

    addSquares (a, sums.a0, sums.a1);
    if constexpr (mode != LaneMode::Stereo)
        addSquares (b, sums.b0, sums.b1);
}

template <LaneMode mode, bool zeroNonFinite>
__m128d splitSamples (const float* left, const float* right, float* laneA, float* laneB, int n) noexcept
{
    const auto zero = _mm512_setzero_pd();
    Sums sums { zero, zero, zero, zero };
    __m512 a, b;
    int i = 0;

    for (; i + 16 <= n; i += 16)
    {
        lanesOf<mode, zeroNonFinite> (_mm512_loadu_ps (left + i), _mm512_loadu_ps (right + i), a, b, sums);
        _mm512_storeu_ps (laneA + i, a);
        _mm512_storeu_ps (laneB + i, b);
    }

    if (i < n)
    {
        const auto keep = (__mmask16) ((1u << (n - i)) - 1u);
        lanesOf<mode, zeroNonFinite> (_mm512_maskz_loadu_ps (keep, left + i), _mm512_maskz_loadu_ps (keep, right + i), a, b, sums);
        _mm512_mask_storeu_ps (laneA + i, keep, a);
        _mm512_mask_storeu_ps (laneB + i, keep, b);
    }

    // Lane A's eight partial sums and lane B's, interleaved and added up into one pair (A, B).
    const auto sumA = _mm512_add_pd (sums.a0, sums.a1);
    const auto sumB = mode == LaneMode::Stereo ? sumA : _mm512_add_pd (sums.b0, sums.b1);
    const auto pairs = _mm512_add_pd (_mm512_unpacklo_pd (sumA, sumB), _mm512_unpackhi_pd (sumA, sumB));
    const auto quads = _mm256_add_pd (_mm512_castpd512_pd256 (pairs), _mm512_extractf64x4_pd (pairs, 1));
    return _mm_add_pd (_mm256_castpd256_pd128 (quads), _mm256_extractf128_pd (quads, 1));
}

template <LaneMode mode>
void feed (const float* left, const float* right, int numSamples, SpectrumAnalyzer& analyzerA, SpectrumAnalyzer& analyzerB,
           LaneLevel& levelA, LaneLevel& levelB) noexcept
{
    feedSide<splitSamples<mode, false>, splitSamples<mode, true>> (left, right, numSamples, analyzerA, analyzerB, levelA, levelB);
}

constexpr SideFeeds feeds { feed<LaneMode::Stereo>, feed<LaneMode::LeftRight>, feed<LaneMode::MidSide> };
} // namespace wideFeed
} // namespace
#pragma GCC pop_options

namespace
{
const bool wideFeedAvailable = processorHasWideInstructions();

FeedSide feedFor (const SideFeeds& set, LaneMode mode) noexcept
{
    switch (mode)
    {
        case LaneMode::LeftRight: return set.leftRight;
        case LaneMode::MidSide: return set.midSide;
        case LaneMode::Stereo: break;
    }
    return set.stereo;
}
} // namespace

void feedLanes (const float* left, const float* right, int numSamples, LaneMode mode, SpectrumAnalyzer& analyzerA,
                SpectrumAnalyzer& analyzerB, LaneLevel& levelA, LaneLevel& levelB, LaneFeedInstructions instructions) noexcept
{
    if (left == nullptr || right == nullptr || numSamples <= 0)
        return;

    const auto& set = instructions == LaneFeedInstructions::widest && wideFeedAvailable ? wideFeed::feeds : baselineFeed::feeds;
    feedFor (set, mode) (left, right, numSamples, analyzerA, analyzerB, levelA, levelB);
}
} // namespace harrowvane::brackenmoor
