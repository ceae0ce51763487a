#pragma once

#include "core/BrackenmoorProcessor.h"

#include <algorithm>
#include <vector>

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

    /** The samples collected towards the next frame. */
    static std::vector<float> pendingSamples (SpectrumAnalyzer& analyzer)
    {
        const auto& samples = analyzer.handOver.writeSlot().samples;
        return { samples.begin(), samples.begin() + analyzer.fifoFill };
    }

    /** Takes the latest complete frame, as the reader would; empty when there is none. */
    static std::vector<float> takeFrame (SpectrumAnalyzer& analyzer)
    {
        if (analyzer.handOver.take() != FrameHandOver<SpectrumAnalyzer::Frame>::Taken::frame)
            return {};
        const auto& samples = analyzer.handOver.readSlot().samples;
        return { samples.begin(), samples.end() };
    }
};
} // namespace harrowvane::brackenmoor
