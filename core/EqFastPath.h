#pragma once

#include "core/BiquadSection.h"
#include "core/LaneChain.h"

#include <array>
#include <cstddef>

namespace harrowvane::brackenmoor
{
/** The per-block gains and switches the engine hands to a block run. */
struct EqBlockParameters
{
    float inGainA = 1.0f, inGainB = 1.0f;
    float outGainA = 1.0f, outGainB = 1.0f;
    float third = 0.0f;  // share of y^3 in the character harmonics
    float second = 0.0f; // share of y^2
    bool withCharacter = false;
    bool msMode = false;
    bool laneAOn = true, laneBOn = true;
};

/** Runs a chunk of the engine's per-sample work with both lanes side by side in one SSE2
    register (four sections of both lanes in one AVX-512 register where the processor has it,
    chosen at run time), each section working on a later sample than the one after it so that the
    sections do not wait for each other. It gives bit for bit the result of the plain per-sample code,
    sections and lanes switched off on one side included. Chunks in which a section guard would
    fire are left to the caller: `process` then returns false and leaves the samples and the
    filter states untouched. */
class EqFastPath
{
public:
    static constexpr int maxChunk = 2048;

    /** Looks up the processor's instruction sets, so that processing never has to. */
    EqFastPath() noexcept;

    bool process (std::array<LaneChain, 2>& chains, std::array<BiquadSection, 2>& lowPass,
                  const EqBlockParameters& parameters, float* left, float* right, int numSamples) noexcept;

    /** The plain per-sample code, whose bits every path gives: what the engine runs where the
        fast path declines. */
    static void processPlain (std::array<LaneChain, 2>& chains, std::array<BiquadSection, 2>& lowPass,
                              const EqBlockParameters& parameters, float* left, float* right, int numSamples) noexcept;

    /** Tells the fast path that coefficients, section switches or trims of the chains or the
        character low-pass have changed: it then works out afresh which sections run and how,
        where otherwise it does so only when the block's lane switches or character switch change. */
    void designsChanged() noexcept { planCurrent = false; }

    /** Whether a wider instruction set may be used when the processor has it (the default);
        both give the same bits. */
    void allowWideInstructions (bool shouldAllow) noexcept { widestAllowed = shouldAllow; }

private:
    void makePlan (const std::array<LaneChain, 2>& chains, const std::array<BiquadSection, 2>& lowPass,
                   const EqBlockParameters& parameters) noexcept;

    bool wideAvailable = false;
    bool widestAllowed = true;
    alignas (16) std::array<float, 2 * maxChunk> frames {};

    // The plan: which sections run, with their coefficients, switches and trims packed lane by
    // lane in the kernels' own layout (states are filled in every block), whether the fast path
    // can run them at all, and the block switches it was made for.
    static constexpr std::size_t packedStageSize = 144;
    bool planCurrent = false;
    bool runnable = false;
    bool plannedLaneAOn = false, plannedLaneBOn = false, plannedCharacter = false;
    bool plannedMasked = false;
    bool coefficientsWarm = false; // no working lane has b0 = 0
    int plannedCount = 0;
    std::array<int, LaneChain::numSections> plannedSectionOf {};
    alignas (16) unsigned char plannedStages[(LaneChain::numSections + 1) * packedStageSize] {}; // the low-pass last
};
} // namespace harrowvane::brackenmoor
