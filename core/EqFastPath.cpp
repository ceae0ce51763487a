#include "core/EqFastPath.h"

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <emmintrin.h>

namespace harrowvane::brackenmoor
{
namespace
{
// Beyond these the plain code's overflow checks on the internal terms could fire without the
// output check firing first; the designs stay far inside both.
constexpr double coefficientLimit = 1.0e10;
constexpr double stateLimit = 1.0e50;

struct Stage
{
    __m128d b0, b1, b2, a1, a2;
    __m128d z1, z2;
    __m128 trim; // applied to the float result, lanes 0 and 1
};

struct Constants
{
    __m128d zero = _mm_setzero_pd();
    __m128d offset = _mm_set1_pd (BiquadSection::denormalOffset);
    __m128d largest = _mm_set1_pd (BiquadSection::largestFloat);
    __m128d absMask = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffffLL));
};

/** One section step for both lanes. Flags in `bad` any lane whose output leaves the float range
    or is not a number; the state update mirrors the plain code's silence rule. */
inline __m128d stepSection (Stage& s, __m128d x, __m128d& bad, const Constants& k) noexcept
{
    const auto y = _mm_add_pd (_mm_mul_pd (s.b0, x), s.z1);
    const auto t1 = _mm_add_pd (_mm_sub_pd (_mm_mul_pd (s.b1, x), _mm_mul_pd (s.a1, y)), s.z2);
    const auto t2 = _mm_sub_pd (_mm_mul_pd (s.b2, x), _mm_mul_pd (s.a2, y));

    bad = _mm_or_pd (bad, _mm_cmpnle_pd (_mm_and_pd (y, k.absMask), k.largest));

    const auto silent = _mm_and_pd (_mm_and_pd (_mm_cmpeq_pd (x, k.zero), _mm_cmpeq_pd (s.z1, k.zero)),
                                    _mm_cmpeq_pd (t1, k.zero));
    s.z1 = _mm_andnot_pd (silent, _mm_add_pd (t1, k.offset));
    s.z2 = _mm_andnot_pd (silent, _mm_add_pd (t2, k.offset));
    return y;
}

inline __m128 finiteOrZero (__m128 v) noexcept
{
    return _mm_and_ps (v, _mm_cmpeq_ps (_mm_sub_ps (v, v), _mm_setzero_ps()));
}

bool withinLimits (const BiquadSection& s) noexcept
{
    return std::abs (s.b0) <= coefficientLimit && std::abs (s.b1) <= coefficientLimit
        && std::abs (s.b2) <= coefficientLimit && std::abs (s.a1) <= coefficientLimit
        && std::abs (s.a2) <= coefficientLimit && std::abs (s.z1) <= stateLimit && std::abs (s.z2) <= stateLimit;
}

Stage makeStage (const BiquadSection& a, const BiquadSection& b, float trimA, float trimB) noexcept
{
    return { _mm_set_pd (b.b0, a.b0), _mm_set_pd (b.b1, a.b1), _mm_set_pd (b.b2, a.b2),
             _mm_set_pd (b.a1, a.a1), _mm_set_pd (b.a2, a.a2), _mm_set_pd (b.z1, a.z1),
             _mm_set_pd (b.z2, a.z2), _mm_set_ps (1.0f, 1.0f, trimB, trimA) };
}

void storeState (const Stage& s, BiquadSection& a, BiquadSection& b) noexcept
{
    _mm_storel_pd (&a.z1, s.z1);
    _mm_storeh_pd (&b.z1, s.z1);
    _mm_storel_pd (&a.z2, s.z2);
    _mm_storeh_pd (&b.z2, s.z2);
}

float trimAfter (const LaneChain& chain, int section) noexcept
{
    switch (section)
    {
        case LaneChain::lowShelf: return chain.lowShelfTrim;
        case LaneChain::lowBand: return chain.lowTrim;
        case LaneChain::midBand: return chain.midTrim;
        default: return 1.0f;
    }
}

/** Input side for the whole chunk: non-finite samples to 0, M/S encoding and input gains,
    written as interleaved lane pairs. */
void encode (const float* left, const float* right, float* frames, int n, const EqBlockParameters& p) noexcept
{
    const auto half = _mm_set1_ps (0.5f);
    const auto gainA = _mm_set1_ps (p.inGainA);
    const auto gainB = _mm_set1_ps (p.inGainB);
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        auto l = finiteOrZero (_mm_loadu_ps (left + i));
        auto r = finiteOrZero (_mm_loadu_ps (right + i));
        auto a = l, b = r;
        if (p.msMode)
        {
            a = _mm_mul_ps (_mm_add_ps (l, r), half);
            b = _mm_mul_ps (_mm_sub_ps (l, r), half);
        }
        a = _mm_mul_ps (a, gainA);
        b = _mm_mul_ps (b, gainB);
        _mm_store_ps (frames + 2 * i, _mm_unpacklo_ps (a, b));
        _mm_store_ps (frames + 2 * i + 4, _mm_unpackhi_ps (a, b));
    }

    for (; i < n; ++i)
    {
        const auto l = std::isfinite (left[i]) ? left[i] : 0.0f;
        const auto r = std::isfinite (right[i]) ? right[i] : 0.0f;
        frames[2 * i] = (p.msMode ? (l + r) * 0.5f : l) * p.inGainA;
        frames[2 * i + 1] = (p.msMode ? (l - r) * 0.5f : r) * p.inGainB;
    }
}

void deinterleave (const float* frames, float* left, float* right, int n) noexcept
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const auto lo = _mm_load_ps (frames + 2 * i);     // l0 r0 l1 r1
        const auto hi = _mm_load_ps (frames + 2 * i + 4); // l2 r2 l3 r3
        _mm_storeu_ps (left + i, _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (2, 0, 2, 0)));
        _mm_storeu_ps (right + i, _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (3, 1, 3, 1)));
    }
    for (; i < n; ++i)
    {
        left[i] = frames[2 * i];
        right[i] = frames[2 * i + 1];
    }
}

struct OutputSide
{
    __m128 outGains;
    __m128 third, second;
    __m128 sideSign;
    Stage lowPass;
};

/** Output gains, M/S decoding, character and the final non-finite check for one frame. */
template <bool msMode, bool withCharacter>
inline void finishFrame (__m128 lanes, OutputSide& o, float* frame, __m128d& bad, const Constants& k) noexcept
{
    auto v = _mm_mul_ps (lanes, o.outGains);

    if constexpr (msMode)
    {
        const auto a = _mm_shuffle_ps (v, v, _MM_SHUFFLE (0, 0, 0, 0));
        const auto b = _mm_xor_ps (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)), o.sideSign);
        v = _mm_add_ps (a, b);
    }

    if constexpr (withCharacter)
    {
        const auto squared = _mm_mul_ps (v, v);
        const auto harmonics = _mm_add_ps (_mm_mul_ps (o.third, _mm_mul_ps (squared, v)), _mm_mul_ps (o.second, squared));
        const auto filtered = stepSection (o.lowPass, _mm_cvtps_pd (harmonics), bad, k);
        v = _mm_add_ps (_mm_cvtpd_ps (filtered), v);
    }

    _mm_storel_pi (reinterpret_cast<__m64*> (frame), finiteOrZero (v));
}

/** The chain of N active sections, run as a wavefront: in iteration j section s works on sample
    j - s, so the N steps of one iteration are independent of each other. */
template <int N, bool msMode, bool withCharacter>
bool runChain (Stage* stagesIn, OutputSide& output, float* frames, int n) noexcept
{
    const Constants k;
    __m128d bad = k.zero;

    if constexpr (N == 0)
    {
        for (int i = 0; i < n; ++i)
            finishFrame<msMode, withCharacter> (_mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (frames + 2 * i))),
                                                output, frames + 2 * i, bad, k);
    }
    else
    {
        Stage stages[(std::size_t) N];
        for (int s = 0; s < N; ++s)
            stages[s] = stagesIn[s];

        __m128d x[(std::size_t) N];
        for (int s = 0; s < N; ++s)
            x[s] = k.zero;

        const auto loadInput = [&] (int j) {
            x[0] = _mm_cvtps_pd (_mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (frames + 2 * j))));
        };

        // Later sections first: each consumes its input before the section in front of it
        // replaces that input for the next iteration.
        const auto iterate = [&] (int j, auto bounded) {
            for (int s = N - 1; s >= 0; --s)
            {
                if constexpr (decltype (bounded)::value)
                {
                    const auto sample = j - s;
                    if (sample < 0 || sample >= n)
                        continue;
                }

                const auto y = stepSection (stages[s], x[s], bad, k);
                const auto rounded = _mm_mul_ps (_mm_cvtpd_ps (y), stages[s].trim);

                if (s == N - 1)
                    finishFrame<msMode, withCharacter> (rounded, output, frames + 2 * (j - s), bad, k);
                else
                    x[s + 1] = _mm_cvtps_pd (rounded);
            }
        };

        using Bounded = std::true_type;
        using Unbounded = std::false_type;

        int j = 0;
        for (; j < N - 1 && j < n; ++j)
        {
            loadInput (j);
            iterate (j, Bounded {});
        }
        for (; j < n; ++j)
        {
            loadInput (j);
            iterate (j, Unbounded {});
        }
        for (; j < n + N - 1; ++j)
            iterate (j, Bounded {});

        if (_mm_movemask_pd (bad) != 0)
            return false;

        for (int s = 0; s < N; ++s)
            stagesIn[s] = stages[s];
    }

    return _mm_movemask_pd (bad) == 0;
}

template <int N>
bool runWithSwitches (Stage* stages, OutputSide& output, float* frames, int n, bool msMode, bool withCharacter) noexcept
{
    if (msMode)
        return withCharacter ? runChain<N, true, true> (stages, output, frames, n)
                             : runChain<N, true, false> (stages, output, frames, n);
    return withCharacter ? runChain<N, false, true> (stages, output, frames, n)
                         : runChain<N, false, false> (stages, output, frames, n);
}

bool runActive (int count, Stage* stages, OutputSide& output, float* frames, int n, bool msMode, bool withCharacter) noexcept
{
    switch (count)
    {
        case 0: return runWithSwitches<0> (stages, output, frames, n, msMode, withCharacter);
        case 1: return runWithSwitches<1> (stages, output, frames, n, msMode, withCharacter);
        case 2: return runWithSwitches<2> (stages, output, frames, n, msMode, withCharacter);
        case 3: return runWithSwitches<3> (stages, output, frames, n, msMode, withCharacter);
        case 4: return runWithSwitches<4> (stages, output, frames, n, msMode, withCharacter);
        case 5: return runWithSwitches<5> (stages, output, frames, n, msMode, withCharacter);
        case 6: return runWithSwitches<6> (stages, output, frames, n, msMode, withCharacter);
        case 7: return runWithSwitches<7> (stages, output, frames, n, msMode, withCharacter);
        case 8: return runWithSwitches<8> (stages, output, frames, n, msMode, withCharacter);
        default: return false;
    }
}
} // namespace

bool EqFastPath::process (std::array<LaneChain, 2>& chains, std::array<BiquadSection, 2>& lowPass,
                          const EqBlockParameters& p, float* left, float* right, int numSamples) noexcept
{
    if (numSamples <= 0 || numSamples > maxChunk)
        return false;

    auto& chainA = chains[0];
    auto& chainB = chains[1];
    const bool lanesOn = p.laneAOn;

    if (p.laneAOn != p.laneBOn)
        return false;

    Stage stages[LaneChain::numSections];
    int sectionOf[LaneChain::numSections];
    int count = 0;

    if (lanesOn)
    {
        for (int s = 0; s < LaneChain::numSections; ++s)
        {
            const auto& a = chainA.sections[(size_t) s];
            const auto& b = chainB.sections[(size_t) s];

            if (a.bypass != b.bypass)
                return false;

            const auto trimA = trimAfter (chainA, s);
            const auto trimB = trimAfter (chainB, s);

            if (a.bypass)
            {
                if (trimA != 1.0f || trimB != 1.0f)
                    return false;
                continue;
            }

            if (! withinLimits (a) || ! withinLimits (b))
                return false;

            sectionOf[count] = s;
            stages[count++] = makeStage (a, b, trimA, trimB);
        }
    }

    OutputSide output;
    output.outGains = _mm_set_ps (1.0f, 1.0f, p.outGainB, p.outGainA);
    output.third = _mm_set1_ps (p.third);
    output.second = _mm_set1_ps (p.second);
    output.sideSign = _mm_set_ps (0.0f, 0.0f, -0.0f, 0.0f);

    if (p.withCharacter)
    {
        if (lowPass[0].bypass || lowPass[1].bypass || ! withinLimits (lowPass[0]) || ! withinLimits (lowPass[1]))
            return false;
        output.lowPass = makeStage (lowPass[0], lowPass[1], 1.0f, 1.0f);
    }

    encode (left, right, frames.data(), numSamples, p);

    if (! runActive (count, stages, output, frames.data(), numSamples, p.msMode, p.withCharacter))
        return false;

    for (int i = 0; i < count; ++i)
    {
        const auto s = (size_t) sectionOf[i];
        storeState (stages[i], chainA.sections[s], chainB.sections[s]);
    }
    if (p.withCharacter)
        storeState (output.lowPass, lowPass[0], lowPass[1]);

    deinterleave (frames.data(), left, right, numSamples);
    return true;
}
} // namespace harrowvane::brackenmoor
