#pragma once

#include "core/BrackenmoorProcessor.h"

#include <algorithm>

namespace harrowvane::brackenmoor
{
/** Test access to what the processor and its analysers keep private. */
struct ProcessorProbe
{
    static SpectrumAnalyzer& analyzer (BrackenmoorProcessor& processor, int lane, bool outputSide)
    {
        return processor.analyzerFor (lane, outputSide);
    }
};

struct SpectrumAnalyzerProbe
{
    /** Whether a transform has ever run: only a transform writes the transform's buffer. */
    static bool hasTransformed (const SpectrumAnalyzer& analyzer)
    {
        return std::any_of (analyzer.fftData.begin(), analyzer.fftData.end(), [] (float x) { return x != 0.0f; });
    }
};
} // namespace harrowvane::brackenmoor
