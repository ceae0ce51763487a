#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harrowvane::ui_velmar::controls
{
// Which built-in traces exist (only those are drawn and get a legend chip) and their colours.
struct SpectrumChartTraceConfig
{
    bool inputAvailable = true;
    bool outputAvailable = true;
    bool differenceAvailable = true;
    juce::Colour inputColour { 0xFF6F777B };
    juce::Colour outputColour { 0xFF4A5256 };
    // Fully transparent stands for the chart's accent colour.
    juce::Colour differenceColour { 0x00000000 };
};
} // namespace harrowvane::ui_velmar::controls
