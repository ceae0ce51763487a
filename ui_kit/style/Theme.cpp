/*
 * Holds the one shared Theme, built as a function-local constant on the first call to theme(), and
 * hands out references into it, so every accessor returns parts of the same object for the whole
 * run. accentColor reads the accent table with a range check, and scaleForBounds and
 * scaledDesignBounds fit the design size into a rectangle while keeping its aspect ratio.
 */
#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::style
{
const Theme& theme()
{
    // Function-local static: concurrent first calls build the record once.
    static const Theme record;
    return record;
}

const Palette& palette() { return theme().palette; }
const Spacing& spacing() { return theme().spacing; }
const LayoutMetrics& layoutMetrics() { return theme().layoutMetrics; }
const SurfaceRadii& surfaceRadii() { return theme().surfaceRadii; }
const StrokeWidths& strokeWidths() { return theme().strokeWidths; }
const Typography& typography() { return theme().typography; }
const KnobTokens& knobTokens() { return theme().knobTokens; }
const HeaderSlots& headerSlots() { return theme().headerSlots; }
const FooterBarTokens& footerBarTokens() { return theme().footerBarTokens; }
const FooterSlots& footerSlots() { return theme().footerSlots; }
const StatusReadoutTokens& cpuUsageTokens() { return theme().cpuUsageTokens; }
const StatusReadoutTokens& latencyTokens() { return theme().latencyTokens; }
const StatusReadoutTokens& sampleRateTokens() { return theme().sampleRateTokens; }
const OutputModeTokens& outputModeTokens() { return theme().outputModeTokens; }
const OversamplingTokens& oversamplingTokens() { return theme().oversamplingTokens; }
const EditCommandTokens& editCommandTokens() { return theme().editCommandTokens; }
const AbControlTokens& abControlTokens() { return theme().abControlTokens; }
const MenuControlTokens& menuControlTokens() { return theme().menuControlTokens; }
const ResizeHandleTokens& resizeHandleTokens() { return theme().resizeHandleTokens; }
const PresetBrowserTokens& presetBrowserTokens() { return theme().presetBrowserTokens; }

juce::Colour accentColor (AccentColorRole role)
{
    const auto& table = theme().accentTable;
    // Role 0, every number below 1 and every number from the table size (31) up all read entry 0,
    // so a bad role still yields a valid colour.
    if (role < 1 || role >= (int) table.size())
        return table[0];
    return table[(size_t) role];
}

float scaleForBounds (juce::Rectangle<int> bounds)
{
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    // Empty or inverted bounds would give a zero or negative factor, so they get the neutral
    // factor 1.
    if (w <= 0 || h <= 0)
        return 1.0f;

    const auto& t = theme();
    // The smaller ratio wins so the design fits both ways: 1000 x 1000 bounds give min(1000/951,
    // 1000/1672), about 0.598.
    const auto s = juce::jmin ((float) h / (float) t.designHeight, (float) w / (float) t.designWidth);
    return juce::jmax (s, 0.01f);
}

juce::Rectangle<int> scaledDesignBounds (juce::Rectangle<int> bounds)
{
    const auto& t = theme();
    const auto s = scaleForBounds (bounds);
    // At that factor, 1000 x 1000 bounds give 1000 x 569, centred with a y offset of (1000 - 569)
    // / 2 = 215; when the 0.01 floor applies, the result is larger than the bounds and the offsets
    // go negative.
    const auto width = juce::roundToInt ((float) t.designWidth * s);
    const auto height = juce::roundToInt ((float) t.designHeight * s);
    return { bounds.getX() + (bounds.getWidth() - width) / 2,
             bounds.getY() + (bounds.getHeight() - height) / 2,
             width, height };
}
} // namespace harrowvane::ui_velmar::style
