#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <functional>

namespace harrowvane::ui_velmar::controls
{
// An additional curve drawn over the analyser traces, with a legend chip of its own.
struct SpectrumChartExtraTrace
{
    juce::String label;                              // empty shows as "TRACE"
    const float* values = nullptr;                   // borrowed, one value per bin
    std::size_t count = 0;                           // at most 2048 are drawn
    std::function<float (std::size_t)> binFrequency; // empty: default spacing over this trace
    juce::Colour colour { 0x00000000 };              // alpha 0 stands for the chart accent
    int scaleMode = 0;                               // 1: difference scale (0..18 dB), else level scale
    bool visible = true;
    bool showInLegend = true;
    bool tilt = false; // display tilt, level scale only
    bool fill = false;
    float alpha = 1.0f;
    float lineThickness = 0.0f; // 0 or less: the scale's default thickness
};
} // namespace harrowvane::ui_velmar::controls
