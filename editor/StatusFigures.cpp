/*
 * Turns the processor's raw rate, latency and load into the footer's figures.
 */
#include "editor/StatusFigures.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace harrowvane::brackenmoor
{
StatusFigures statusFigures (double sampleRate, int latencySamples, double loadProportion)
{
    StatusFigures figures;
    figures.sampleRate = sampleRate > 0.0 ? sampleRate : 48000.0;
    // For example, 480 samples at 48000 Hz give 10 ms.
    figures.latencyMs = (float) ((double) latencySamples * 1000.0 / figures.sampleRate);
    // NaN would pass straight through jlimit, so it is mapped to zero first.
    const auto load = std::isnan (loadProportion) ? 0.0 : juce::jlimit (0.0, 1.0, loadProportion);
    figures.cpuPercent = (float) (load * 100.0);
    return figures;
}
} // namespace harrowvane::brackenmoor
