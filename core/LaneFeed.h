#pragma once

#include "core/LaneMode.h"
#include "core/SpectrumAnalyzer.h"

#include <atomic>

namespace harrowvane::brackenmoor
{
/** One side of the processor's display feed (before or after the EQ): splits a stereo block into
    the two lane signals the lane mode selects, appends them to the lanes' analysers and stores
    each lane's linear RMS over the block. A non-finite sample counts as 0. Writes straight into
    the analysers' frames; the squares are summed in double precision in a few interleaved
    partial sums, which moves a level by far less than a display can show. */
void feedLanes (const float* left, const float* right, int numSamples, LaneMode mode, SpectrumAnalyzer& analyzerA,
                SpectrumAnalyzer& analyzerB, std::atomic<float>& levelA, std::atomic<float>& levelB) noexcept;
} // namespace harrowvane::brackenmoor
