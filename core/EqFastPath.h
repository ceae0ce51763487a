#pragma once

#include "core/BiquadSection.h"
#include "core/LaneChain.h"

#include <array>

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

    /** Whether a wider instruction set may be used when the processor has it (the default);
        both give the same bits. */
    void allowWideInstructions (bool shouldAllow) noexcept { widestAllowed = shouldAllow; }

private:
    bool wideAvailable = false;
    bool widestAllowed = true;
    alignas (16) std::array<float, 2 * maxChunk> frames {};
};
} // namespace harrowvane::brackenmoor
