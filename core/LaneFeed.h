#pragma once

#include "core/LaneMode.h"
#include "core/SpectrumAnalyzer.h"

#include <atomic>
#include <cmath>

namespace harrowvane::brackenmoor
{
/** A lane's meter level over the latest block. It is kept as the mean square, so that the square
    root is taken when someone reads the level rather than for every block. Written by one thread,
    read by any; relaxed order is enough. */
class LaneLevel
{
public:
    /** The linear RMS of the latest block; 0 before the first and after a clear. */
    float read() const noexcept { return (float) std::sqrt (meanSquare.load (std::memory_order_relaxed)); }

    void write (double newMeanSquare) noexcept { meanSquare.store (newMeanSquare, std::memory_order_relaxed); }
    void clear() noexcept { write (0.0); }

private:
    static_assert (std::atomic<double>::is_always_lock_free);
    std::atomic<double> meanSquare { 0.0 };
};

/** Which instructions the feed may use: the widest this processor has, or the baseline ones alone
    (for comparing the two). Both give the same frames and the same levels within rounding. */
enum class LaneFeedInstructions
{
    widest,
    baseline
};

/** One side of the processor's display feed (before or after the EQ): splits a stereo block into
    the two lane signals the lane mode selects, appends them to the lanes' analysers and stores
    each lane's level over the block. A non-finite sample counts as 0. Writes straight into the
    analysers' frames; the squares are summed in double precision in interleaved partial sums,
    which moves a level by far less than a display can show. */
void feedLanes (const float* left, const float* right, int numSamples, LaneMode mode, SpectrumAnalyzer& analyzerA,
                SpectrumAnalyzer& analyzerB, LaneLevel& levelA, LaneLevel& levelB,
                LaneFeedInstructions instructions = LaneFeedInstructions::widest) noexcept;
} // namespace harrowvane::brackenmoor
