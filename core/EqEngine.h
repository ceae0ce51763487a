#pragma once

#include "core/BiquadSection.h"
#include "core/EqEngineSettings.h"
#include "core/EqFastPath.h"
#include "core/LaneChain.h"
#include "core/SampleRateLimits.h"

#include <array>

namespace harrowvane::brackenmoor
{
/** The per-block audio engine: M/S encoding, input and output gains, the two lane chains and the
    character harmonics, processed in place. Coefficients follow the settings at the start of
    every block; there is no smoothing and no latency. */
class EqEngine
{
public:
    static constexpr double minSampleRate = minSupportedSampleRate;
    static constexpr double maxSampleRate = maxSupportedSampleRate;
    static constexpr double characterLowPassHz = 19000.0;

    /** Accepts finite rates 8000..384000 Hz and positive block sizes; anything else leaves the
        engine unprepared. Clears all filter memories. */
    void prepare (double newSampleRate, int maximumBlockSize) noexcept;

    /** Stores a sanitised copy: non-finite floats fall back to their defaults, others are
        clamped to 0..1. */
    void setParameters (const EqEngineSettings& newSettings) noexcept;

    /** Processes both channels in place. */
    void process (float* left, float* right, int numSamples) noexcept;

    /** Clears both chains and both character low-passes. */
    void reset() noexcept;

    bool isPrepared() const noexcept { return prepared; }
    const EqEngineSettings& getSettings() const noexcept { return settings; }
    const LaneChain& getChain (int lane) const noexcept { return chains[(size_t) lane]; }

    /** Which code processes the samples. All give the same bits; the choice exists so that the
        fast paths can be checked against the plain per-sample code. */
    enum class ProcessingPath
    {
        fastest,          // the fast path with the widest instruction set the processor has
        baselineFastPath, // the fast path with the baseline instruction set
        reference         // the plain per-sample code
    };

    void setProcessingPath (ProcessingPath path) noexcept
    {
        referenceOnly = path == ProcessingPath::reference;
        fastPath.allowWideInstructions (path == ProcessingPath::fastest);
    }

private:
    void designCharacterLowPass() noexcept;
    /** Redesigns what the settings changed since the last block. */
    void updateDesigns() noexcept;
    EqBlockParameters blockParameters() const noexcept;

    EqEngineSettings settings;
    double sampleRate = 0.0;
    bool prepared = false;
    std::array<LaneChain, 2> chains {};
    std::array<BiquadSection, 2> characterLowPass {};
    EqFastPath fastPath;
    bool referenceOnly = false;

    EqEngineSettings designedFor;
    EqBlockParameters designedParameters;
    bool designsCurrent = false;
};
} // namespace harrowvane::brackenmoor
