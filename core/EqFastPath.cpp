#include "core/EqFastPath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <emmintrin.h>
#include <immintrin.h>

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
    __m128d keep; // all bits set in a lane whose section is switched off there
    __m128 trim;  // applied to the float result, lanes 0 and 1
};

enum class RunResult
{
    done,
    guardFired,
    stateReachedZero
};

struct OutputSide
{
    __m128 outGains;
    __m128 third, second;
    __m128 sideSign;
    Stage lowPass;
    bool msMode;
};

bool withinLimits (const BiquadSection& s) noexcept
{
    return std::abs (s.b0) <= coefficientLimit && std::abs (s.b1) <= coefficientLimit
        && std::abs (s.b2) <= coefficientLimit && std::abs (s.a1) <= coefficientLimit
        && std::abs (s.a2) <= coefficientLimit && std::abs (s.z1) <= stateLimit && std::abs (s.z2) <= stateLimit;
}

Stage makeStage (const BiquadSection& a, const BiquadSection& b, bool offA, bool offB, float trimA, float trimB) noexcept
{
    const auto keep = _mm_castsi128_pd (_mm_set_epi64x (offB ? -1 : 0, offA ? -1 : 0));
    return { _mm_set_pd (b.b0, a.b0), _mm_set_pd (b.b1, a.b1), _mm_set_pd (b.b2, a.b2),
             _mm_set_pd (b.a1, a.a1), _mm_set_pd (b.a2, a.a2), _mm_set_pd (b.z1, a.z1),
             _mm_set_pd (b.z2, a.z2), keep, _mm_set_ps (1.0f, 1.0f, trimB, trimA) };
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

bool isWarm (const BiquadSection& s) noexcept
{
    return s.z1 != 0.0 && s.b0 != 0.0;
}

namespace baseline
{
#include "core/EqFastPathKernel.h"
} // namespace baseline
} // namespace

// For processors with AVX-512: the same frame helpers, and a chain run that steps four sections
// per register (EqFastPathGroupKernel.h).
#pragma GCC push_options
#pragma GCC target("avx512f,avx512vl,avx512dq")
namespace
{
namespace wide
{
#include "core/EqFastPathKernel.h"
#include "core/EqFastPathGroupKernel.h"
} // namespace wide
} // namespace
#pragma GCC pop_options

namespace
{
struct Kernel
{
    void (*encode) (const float*, const float*, float*, int, const EqBlockParameters&) noexcept;
    RunResult (*run) (int, Stage*, OutputSide&, float*, int, bool, bool, bool) noexcept;
    void (*deinterleave) (const float*, float*, float*, int) noexcept;
};

constexpr Kernel baselineKernel { baseline::encode, baseline::runActive, baseline::deinterleave };
constexpr Kernel wideKernel { wide::encode, wide::runGrouped, wide::deinterleave };

bool processorHasWideInstructions() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512vl") && __builtin_cpu_supports ("avx512dq");
}
} // namespace

EqFastPath::EqFastPath() noexcept
    : wideAvailable (processorHasWideInstructions())
{
}

bool EqFastPath::process (std::array<LaneChain, 2>& chains, std::array<BiquadSection, 2>& lowPass,
                          const EqBlockParameters& p, float* left, float* right, int numSamples) noexcept
{
    if (numSamples <= 0 || numSamples > maxChunk)
        return false;

    auto& chainA = chains[0];
    auto& chainB = chains[1];

    Stage stages[LaneChain::numSections];
    int sectionOf[LaneChain::numSections];
    int count = 0;
    bool warm = true;
    bool masked = false;

    // A section joins the run when it works in at least one lane; a lane whose section or whole
    // chain is off there passes its samples through that step untouched. A switched-off lane
    // chain skips its trims too.
    for (int s = 0; s < LaneChain::numSections; ++s)
    {
        const auto& a = chainA.sections[(size_t) s];
        const auto& b = chainB.sections[(size_t) s];
        const bool offA = ! p.laneAOn || a.bypass;
        const bool offB = ! p.laneBOn || b.bypass;
        const auto trimA = p.laneAOn ? trimAfter (chainA, s) : 1.0f;
        const auto trimB = p.laneBOn ? trimAfter (chainB, s) : 1.0f;

        if (offA && offB)
        {
            if (trimA != 1.0f || trimB != 1.0f)
                return false;
            continue;
        }

        if (! withinLimits (a) || ! withinLimits (b))
            return false;

        warm = warm && (offA || isWarm (a)) && (offB || isWarm (b));
        masked = masked || offA || offB;
        sectionOf[count] = s;
        stages[count++] = makeStage (a, b, offA, offB, trimA, trimB);
    }

    OutputSide output;
    output.outGains = _mm_set_ps (1.0f, 1.0f, p.outGainB, p.outGainA);
    output.third = _mm_set1_ps (p.third);
    output.second = _mm_set1_ps (p.second);
    output.sideSign = _mm_set_ps (0.0f, 0.0f, -0.0f, 0.0f);
    output.msMode = p.msMode;

    if (p.withCharacter)
    {
        if (lowPass[0].bypass || lowPass[1].bypass || ! withinLimits (lowPass[0]) || ! withinLimits (lowPass[1]))
            return false;
        warm = warm && isWarm (lowPass[0]) && isWarm (lowPass[1]);
        output.lowPass = makeStage (lowPass[0], lowPass[1], false, false, 1.0f, 1.0f);
    }

    const auto& kernel = widestAllowed && wideAvailable ? wideKernel : baselineKernel;
    kernel.encode (left, right, frames.data(), numSamples, p);
    auto result = kernel.run (count, stages, output, frames.data(), numSamples, p.withCharacter, warm, masked);

    // A state that lands on exactly 0 needs the silence rule: run the chunk again with it.
    if (result == RunResult::stateReachedZero)
    {
        kernel.encode (left, right, frames.data(), numSamples, p);
        result = kernel.run (count, stages, output, frames.data(), numSamples, p.withCharacter, false, masked);
    }

    if (result != RunResult::done)
        return false;

    for (int i = 0; i < count; ++i)
    {
        const auto s = (size_t) sectionOf[i];
        storeState (stages[i], chainA.sections[s], chainB.sections[s]);
    }
    if (p.withCharacter)
        storeState (output.lowPass, lowPass[0], lowPass[1]);

    kernel.deinterleave (frames.data(), left, right, numSamples);
    return true;
}
} // namespace harrowvane::brackenmoor
