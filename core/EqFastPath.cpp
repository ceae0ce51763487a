/*
 * Runs the engine's per-sample chain with lanes A and B packed into the low and high halves of
 * SSE2 double registers. Each time the designs or block switches change, makePlan packs every
 * section that works in at least one lane into a Stage, holding coefficients, an off-lane mask and
 * trims. Each chunk, process loads the current filter states into those stages and rejects
 * out-of-range ones. It then encodes the samples into interleaved frames and runs the kernel
 * chosen at that moment. It writes states and samples back only when the run ends with done. Any
 * other outcome returns false with the caller's samples and the filter states as they were.
 * processPlain is the reference the kernels match.
 */
#include "core/EqFastPath.h"

#include "core/WideInstructions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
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
// States whose magnitude exceeds this, or that are NaN, make loadStates refuse the chunk.
constexpr double stateLimit = 1.0e50;

// Each __m128d holds lane A in its low half and lane B in its high half, following the _mm_set_pd
// argument order in makeStage.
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
    // The warm run assumed no state would hit exactly 0; this result asks for a rerun that handles
    // it.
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

Stage makeStage (const BiquadSection& a, const BiquadSection& b, bool offA, bool offB, float trimA, float trimB) noexcept
{
    // A switched-off lane gets all bits set in keep, so the kernels can pass its sample and states
    // through with a blend.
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

// Only the low shelf, low band and mid band carry a trim after them; every other section
// multiplies by 1.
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
// One table per instruction set keeps encode, run and deinterleave from the same compilation
// together.
struct Kernel
{
    void (*encode) (const float*, const float*, float*, int, const EqBlockParameters&) noexcept;
    RunResult (*run) (int, Stage*, OutputSide&, float*, int, bool, bool, bool) noexcept;
    void (*deinterleave) (const float*, float*, float*, int) noexcept;
};

constexpr Kernel baselineKernel { baseline::encode, baseline::runActive, baseline::deinterleave };
// runGrouped itself hands section counts outside 1..8 to runActive.
constexpr Kernel wideKernel { wide::encode, wide::runGrouped, wide::deinterleave };
} // namespace

// The processor check happens once here, so process only reads a flag.
EqFastPath::EqFastPath() noexcept
    : wideAvailable (processorHasWideInstructions())
{
}

namespace
{
// Ties the layout to packedStageSize in the header and to the 16-byte alignment of plannedStages.
static_assert (sizeof (Stage) == 144 && alignof (Stage) <= 16);

bool coefficientsWithinLimits (const BiquadSection& s) noexcept
{
    return std::abs (s.b0) <= coefficientLimit && std::abs (s.b1) <= coefficientLimit
        && std::abs (s.b2) <= coefficientLimit && std::abs (s.a1) <= coefficientLimit
        && std::abs (s.a2) <= coefficientLimit;
}

/** Fills in a planned stage's states from its two sections; false when they are beyond what the
    fast path can match. `warm` is cleared when a working lane's z1 is 0. */
bool loadStates (Stage& stage, const BiquadSection& a, const BiquadSection& b, bool& warm) noexcept
{
    const auto z1 = _mm_set_pd (b.z1, a.z1);
    const auto z2 = _mm_set_pd (b.z2, a.z2);
    // Clearing the sign bit gives magnitudes; a NaN compares false against the limit and so fails
    // the check.
    const auto absMask = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffffLL));
    const auto limit = _mm_set1_pd (stateLimit);
    const auto within = _mm_and_pd (_mm_cmple_pd (_mm_and_pd (z1, absMask), limit), _mm_cmple_pd (_mm_and_pd (z2, absMask), limit));
    stage.z1 = z1;
    stage.z2 = z2;
    // Only lanes that are working count: a z1 of +0 or -0 there turns warm off for this chunk.
    warm = warm && _mm_movemask_pd (_mm_andnot_pd (stage.keep, _mm_cmpeq_pd (z1, _mm_setzero_pd()))) == 0;
    return _mm_movemask_pd (within) == 3;
}
} // namespace

void EqFastPath::makePlan (const std::array<LaneChain, 2>& chains, const std::array<BiquadSection, 2>& lowPass,
                           const EqBlockParameters& p) noexcept
{
    // Set first, so that a plan that returns early as not runnable is not rebuilt every chunk; it
    // stays that way until the designs or switches change.
    planCurrent = true;
    runnable = false;
    plannedLaneAOn = p.laneAOn;
    plannedLaneBOn = p.laneBOn;
    plannedCharacter = p.withCharacter;
    plannedMasked = false;
    coefficientsWarm = true;
    plannedCount = 0;

    // The raw bytes are given their objects by placement new below, and process reads them through
    // std::launder.
    auto* stages = reinterpret_cast<Stage*> (plannedStages);
    const auto& chainA = chains[0];
    const auto& chainB = chains[1];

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
            // A skipped section cannot apply a trim, so a non-unit trim in a lane that is on makes
            // the whole plan fall to the plain code.
            if (trimA != 1.0f || trimB != 1.0f)
                return;
            continue;
        }

        if (! coefficientsWithinLimits (a) || ! coefficientsWithinLimits (b))
            return;

        // A working lane with b0 = 0 rules out the warm run for every chunk of this plan.
        coefficientsWarm = coefficientsWarm && (offA || a.b0 != 0.0) && (offB || b.b0 != 0.0);
        // Any off lane makes the kernels blend by keep instead of taking the fast unmasked
        // variant.
        plannedMasked = plannedMasked || offA || offB;
        plannedSectionOf[(size_t) plannedCount] = s;
        new (stages + plannedCount++) Stage (makeStage (a, b, offA, offB, trimA, trimB));
    }

    if (p.withCharacter)
    {
        if (lowPass[0].bypass || lowPass[1].bypass || ! coefficientsWithinLimits (lowPass[0])
            || ! coefficientsWithinLimits (lowPass[1]))
            return;
        coefficientsWarm = coefficientsWarm && lowPass[0].b0 != 0.0 && lowPass[1].b0 != 0.0;
        // The low-pass always sits in the fixed slot after the largest possible number of
        // sections, not at plannedCount.
        new (stages + LaneChain::numSections) Stage (makeStage (lowPass[0], lowPass[1], false, false, 1.0f, 1.0f));
    }

    runnable = true;
}

namespace
{
float plainFiniteOrZero (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}
} // namespace

void EqFastPath::processPlain (std::array<LaneChain, 2>& chains, std::array<BiquadSection, 2>& characterLowPass,
                               const EqBlockParameters& p, float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto l = plainFiniteOrZero (left[i]);
        const auto r = plainFiniteOrZero (right[i]);

        auto a = p.msMode ? (l + r) * 0.5f : l;
        auto b = p.msMode ? (l - r) * 0.5f : r;

        a *= p.inGainA;
        b *= p.inGainB;

        if (p.laneAOn)
            a = chains[0].processSample (a);
        if (p.laneBOn)
            b = chains[1].processSample (b);

        a *= p.outGainA;
        b *= p.outGainB;

        auto outL = p.msMode ? a + b : a;
        auto outR = p.msMode ? a - b : b;

        if (p.withCharacter)
        {
            const auto harmonicsL = p.third * (outL * outL * outL) + p.second * (outL * outL);
            const auto harmonicsR = p.third * (outR * outR * outR) + p.second * (outR * outR);
            outL = characterLowPass[0].processSample (harmonicsL) + outL;
            outR = characterLowPass[1].processSample (harmonicsR) + outR;
        }

        left[i] = plainFiniteOrZero (outL);
        right[i] = plainFiniteOrZero (outR);
    }
}

bool EqFastPath::process (std::array<LaneChain, 2>& chains, std::array<BiquadSection, 2>& lowPass,
                          const EqBlockParameters& p, float* left, float* right, int numSamples) noexcept
{
    // The frames buffer holds 2 x maxChunk floats, so longer chunks, empty chunks and negative
    // counts are declined.
    if (numSamples <= 0 || numSamples > maxChunk)
        return false;

    if (! planCurrent || p.laneAOn != plannedLaneAOn || p.laneBOn != plannedLaneBOn || p.withCharacter != plannedCharacter)
        makePlan (chains, lowPass, p);

    if (! runnable)
        return false;

    auto& chainA = chains[0];
    auto& chainB = chains[1];
    auto* stages = std::launder (reinterpret_cast<Stage*> (plannedStages));
    const auto count = plannedCount;
    const auto masked = plannedMasked;
    const auto& sectionOf = plannedSectionOf;
    // A copy, so that a zero state found in this chunk does not turn the plan's flag off for later
    // chunks.
    bool warm = coefficientsWarm;

    for (int i = 0; i < count; ++i)
    {
        const auto s = (size_t) sectionOf[(size_t) i];
        // Nothing has been written yet, so declining here leaves every sample and state as it was.
        if (! loadStates (stages[i], chainA.sections[s], chainB.sections[s], warm))
            return false;
    }

    OutputSide output;
    output.outGains = _mm_set_ps (1.0f, 1.0f, p.outGainB, p.outGainA);
    output.third = _mm_set1_ps (p.third);
    output.second = _mm_set1_ps (p.second);
    output.sideSign = _mm_set_ps (0.0f, 0.0f, -0.0f, 0.0f);
    output.msMode = p.msMode;

    if (p.withCharacter)
    {
        // The stored low-pass stage supplies the coefficients; its states are then loaded fresh,
        // as for the sections.
        output.lowPass = stages[LaneChain::numSections];
        if (! loadStates (output.lowPass, lowPass[0], lowPass[1], warm))
            return false;
    }

    // Read at each call, so allowWideInstructions takes effect on the next chunk.
    const auto& kernel = widestAllowed && wideAvailable ? wideKernel : baselineKernel;
    kernel.encode (left, right, frames.data(), numSamples, p);
    auto result = kernel.run (count, stages, output, frames.data(), numSamples, p.withCharacter, warm, masked);

    // A state that lands on exactly 0 needs the silence rule: run the chunk again with it.
    if (result == RunResult::stateReachedZero)
    {
        // The first run worked on the frames in place, so they are encoded again from the
        // untouched caller buffers before the cold run.
        kernel.encode (left, right, frames.data(), numSamples, p);
        result = kernel.run (count, stages, output, frames.data(), numSamples, p.withCharacter, false, masked);
    }

    // A fired guard hands the chunk to the plain code, which sees the caller's samples and the
    // states loaded at the start of this chunk.
    if (result != RunResult::done)
        return false;

    // States go back to the chains only after a run that ended with done.
    for (int i = 0; i < count; ++i)
    {
        const auto s = (size_t) sectionOf[(size_t) i];
        storeState (stages[i], chainA.sections[s], chainB.sections[s]);
    }
    if (p.withCharacter)
        storeState (output.lowPass, lowPass[0], lowPass[1]);

    // Writing the caller's buffers comes last, after every check has passed.
    kernel.deinterleave (frames.data(), left, right, numSamples);
    return true;
}
} // namespace harrowvane::brackenmoor
