/*
 * Draws a spectrum chart: input, output and difference traces taken from a snapshot, any number of
 * caller-supplied extra traces, a baseline, and a right-aligned legend of toggle chips, or a
 * waiting message when no trace has data. paintChart and the hitTestLegend overloads take all
 * their state as arguments, and both build the legend through legendEntries and chipRectangles, so
 * a click hits exactly the chip that was drawn. Legend ids 0 to 2 stand for input, output and
 * difference, and 3 + k for extra trace k. The component keeps the snapshot, visibility, config,
 * extra traces, accent role and scale, repaints after each setter, and on a chip click toggles
 * visibility before telling its owner.
 */
#include "ui_kit/chart/SpectrumChartComponent.h"

#include "ui_kit/chart/SpectrumChartMapping.h"
#include "ui_kit/style/KeptPixels.h"
#include "ui_kit/style/UiFont.h"

#include <algorithm>
#include <cmath>

namespace harrowvane::ui_velmar::controls
{
namespace
{
using Mapping = SpectrumChartMapping;

// active chooses the on or off look of a chip; traceId is the value hitTestLegend returns for it.
struct SpectrumChartLegendEntry
{
    juce::String label;
    juce::Colour colour;
    bool active = false;
    std::size_t traceId = 0;
};

// Chip geometry in unscaled pixels: 18 high, 4 apart, at least 48 wide, with the row's top 28
// below the area's top. The scale changes only the legend font, never these.
constexpr int chipHeight = 18;
constexpr int chipGap = 4;
constexpr int chipMinWidth = 48;
constexpr float legendTop = 28.0f;

// A fully transparent colour counts as unset and gives the accent; any nonzero alpha keeps the
// given colour.
juce::Colour accentOr (juce::Colour colour, juce::Colour accent)
{
    return colour.getAlpha() == 0 ? accent : colour;
}

// The entries that get a chip, in drawing order; paint and hit testing both build them here.
std::vector<SpectrumChartLegendEntry> legendEntries (const SpectrumChartTraceConfig& config,
                                                     SpectrumChartVisibility visibility,
                                                     juce::Colour accent,
                                                     const std::vector<SpectrumChartExtraTrace>& extraTraces)
{
    // This order is the left-to-right chip order; an unavailable built-in trace gets no chip,
    // which moves the chips before it.
    std::vector<SpectrumChartLegendEntry> entries;
    if (config.inputAvailable)
        entries.push_back ({ "IN", config.inputColour, visibility.input, 0 });
    if (config.outputAvailable)
        entries.push_back ({ "OUT", config.outputColour, visibility.output, 1 });
    if (config.differenceAvailable)
        entries.push_back ({ "DIFF", accentOr (config.differenceColour, accent), visibility.difference, 2 });

    for (std::size_t k = 0; k < extraTraces.size(); ++k)
    {
        const auto& trace = extraTraces[k];
        // An extra trace hidden from the legend gets no chip, but the index k still sets traceId 3
        // + k, so ids follow positions in extraTraces and not chip positions.
        if (trace.showInLegend)
            entries.push_back ({ trace.label.isEmpty() ? juce::String ("TRACE") : trace.label,
                                 accentOr (trace.colour, accent), trace.visible, 3 + k });
    }
    return entries;
}

// Right-aligned row of chips, the last one ending at the area's right edge.
std::vector<juce::Rectangle<int>> chipRectangles (const std::vector<SpectrumChartLegendEntry>& entries,
                                                  juce::Rectangle<float> area)
{
    std::vector<int> widths;
    widths.reserve (entries.size());
    int total = 0;
    for (const auto& entry : entries)
    {
        // Width is 7 pixels per character plus 24, floored at 48: IN gives 14 + 24 = 38, raised to
        // 48, and DIFF gives 28 + 24 = 52.
        widths.push_back (std::max (chipMinWidth, 7 * entry.label.length() + 24));
        total += widths.back();
    }
    if (! entries.empty())
        total += chipGap * (int) (entries.size() - 1);

    std::vector<juce::Rectangle<int>> chips;
    chips.reserve (entries.size());
    // Starting at the right edge minus the total makes the last chip end at that edge. For the
    // three built-ins the total is 48 + 48 + 52 + 2 × 4 = 156.
    auto x = juce::roundToInt (area.getRight() - (float) total);
    const auto y = juce::roundToInt (area.getY() + legendTop);
    for (const auto w : widths)
    {
        chips.emplace_back (x, y, w, chipHeight);
        x += w + chipGap;
    }
    return chips;
}

void drawTrace (juce::Graphics& g, juce::Rectangle<float> area, const float* values, std::size_t count,
                const std::function<float (std::size_t)>& frequencyOf, juce::Colour colour, bool fill,
                int scaleMode, bool tilt, float alpha, float thickness)
{
    const auto path = Mapping::buildTracePath (area, values, count, frequencyOf, scaleMode, tilt);
    if (path.isEmpty())
        return;

    // Traces change on every tick, and a tick repaints a scatter of rectangles around them.
    if (fill)
    {
        // The fill closes the trace path down to the bottom corners, right then left, and fades
        // the colour from alpha 0.22 at the top to 0.02 at the bottom.
        auto filled = path;
        filled.lineTo (area.getRight(), area.getBottom());
        filled.lineTo (area.getX(), area.getBottom());
        filled.closeSubPath();
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.22f), area.getCentreX(), area.getY(),
                                                 colour.withAlpha (0.02f), area.getCentreX(), area.getBottom(),
                                                 false));
        style::fillPathInClip (g, filled);
    }

    // A non-positive thickness falls back to a default by scale mode: 1.45 for the difference
    // scale, 1.15 otherwise. The built-in traces pass their own thickness, so only an extra
    // trace's lineThickness can reach this.
    if (thickness <= 0.0f)
        thickness = Mapping::scaleFromMode (scaleMode) == Mapping::Scale::difference ? 1.45f : 1.15f;

    g.setColour (colour.withAlpha (alpha));
    style::strokePathInClip (g, path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawLegend (juce::Graphics& g, juce::Rectangle<float> area, float scale,
                 const std::vector<SpectrumChartLegendEntry>& entries)
{
    const auto& palette = style::palette();
    // These are the same rectangles hitTestLegend tests against.
    const auto chips = chipRectangles (entries, area);
    // Text costs even where it is clipped away: a repaint that does not reach the legend skips it.
    juce::Rectangle<int> legendBounds;
    for (const auto& chip : chips)
        legendBounds = legendBounds.getUnion (chip);
    if (! g.clipRegionIntersects (legendBounds))
        return;
    g.setFont (style::uiFont (10.0f * scale, style::FontWeight::bold));

    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        const auto chip = chips[i].toFloat();
        const auto cx = chip.getX(), cy = chip.getY(), cw = chip.getWidth(), ch = chip.getHeight();

        // Active chips get a faint fill of the trace colour, a stronger outline and a full dot;
        // inactive chips get a dark fill, a muted outline, a faded dot and a diagonal strike line.
        g.setColour (entry.active ? entry.colour.withAlpha (0.13f) : juce::Colour (0xFF05080A).withAlpha (0.78f));
        g.fillRoundedRectangle (chip, 3.0f);

        g.setColour (entry.active ? entry.colour.withAlpha (0.7f) : palette.outline.withAlpha (0.48f));
        // The half-pixel inset keeps the 0.8-pixel stroke inside the chip, and the max with zero
        // keeps the size from going negative.
        g.drawRoundedRectangle (cx + 0.5f, cy + 0.5f, std::max (cw - 1.0f, 0.0f), std::max (ch - 1.0f, 0.0f),
                                3.0f, 0.8f);

        g.setColour (entry.colour.withAlpha (entry.active ? 1.0f : 0.24f));
        g.fillEllipse (cx + 4.0f, cy + 6.0f, 7.0f, 7.0f);

        if (! entry.active)
        {
            g.setColour (palette.textTertiary.withAlpha (0.58f));
            g.drawLine (cx + 3.0f, cy + 15.0f, cx + cw - 5.0f, cy + 4.0f, 1.0f);
        }

        g.setColour (entry.active ? palette.textPrimary.withAlpha (0.9f) : palette.textTertiary.withAlpha (0.52f));
        // The label starts 14 pixels in, past the 7-pixel dot drawn at x + 4.
        g.drawText (entry.label, juce::Rectangle<float> (cx + 14.0f, cy, std::max (cw - 14.0f, 0.0f), ch),
                    juce::Justification::centredLeft, true);
    }
}
} // namespace

// Clicks on the chart never take keyboard focus.
SpectrumChartComponent::SpectrumChartComponent()
{
    setWantsKeyboardFocus (false);
}

SpectrumChartComponent::~SpectrumChartComponent() = default;

void SpectrumChartComponent::paintChart (juce::Graphics& g, juce::Rectangle<float> area,
                                         const SpectrumChartSnapshot& snapshot, SpectrumChartVisibility visibility,
                                         style::AccentColorRole accentRole, float scale,
                                         SpectrumChartTraceConfig config,
                                         const std::vector<SpectrumChartExtraTrace>& extraTraces)
{
    const auto accent = style::accentColor (accentRole);
    const auto differenceColour = accentOr (config.differenceColour, accent);

    // A trace needs at least two values to be drawn.
    const auto usable = [] (const float* values, std::size_t count) { return values != nullptr && count > 1; };
    // Only inputDb is checked here; outputDb is checked apart, before the output and difference
    // traces are drawn.
    const auto snapshotUsable = snapshot.valid && usable (snapshot.inputDb, snapshot.binCount);
    // Extra traces with data are enough to skip the waiting message even without a snapshot.
    const auto hasData = snapshotUsable
        || std::any_of (extraTraces.begin(), extraTraces.end(),
                        [&] (const auto& t) { return usable (t.values, t.count); });

    if (hasData)
    {
        // The bin count is capped at maxBins, the size of the fixed difference buffer below.
        const auto n = std::min (snapshot.binCount, Mapping::maxBins);

        g.setColour (accent.withAlpha (0.24f));
        // The baseline sits one pixel above the bottom so the whole line stays inside the area.
        g.drawLine (area.getX(), area.getBottom() - 1.0f, area.getRight(), area.getBottom() - 1.0f, 1.0f);

        if (snapshotUsable)
        {
            // A built-in trace is drawn only when it is both available and visible.
            if (config.inputAvailable && visibility.input)
                drawTrace (g, area, snapshot.inputDb, n, snapshot.binFrequency, config.inputColour, true, 0, true,
                           0.62f, 1.15f);

            if (config.outputAvailable && visibility.output && snapshot.outputDb != nullptr)
                drawTrace (g, area, snapshot.outputDb, n, snapshot.binFrequency, config.outputColour, true, 0, true,
                           0.62f, 1.15f);

            if (config.differenceAvailable && visibility.difference && snapshot.outputDb != nullptr)
            {
                // The values are faded here and the path fades them once more; the display has
                // always shown the steeper roll-off towards 20 kHz, so both stay.
                std::array<float, Mapping::maxBins> difference;
                // computeDifference fills the first n entries of the buffer from the input and
                // output values.
                Mapping::computeDifference (snapshot.inputDb, snapshot.outputDb, n, snapshot.binFrequency, difference);
                drawTrace (g, area, difference.data(), n, snapshot.binFrequency, differenceColour, true, 1, false,
                           0.88f, 1.45f);
            }
        }

        // Extra traces draw over the built-ins in vector order, each with its own count and
        // frequency function; they are not capped at maxBins here.
        for (const auto& trace : extraTraces)
            if (trace.visible && usable (trace.values, trace.count))
                drawTrace (g, area, trace.values, trace.count, trace.binFrequency, accentOr (trace.colour, accent),
                           trace.fill, trace.scaleMode, trace.tilt, trace.alpha, trace.lineThickness);
    }
    else
    {
        g.setColour (style::palette().textTertiary.withAlpha (0.5f));
        g.setFont (style::uiFont (12.0f * scale, style::FontWeight::bold));
        g.drawText ("WAITING FOR AUDIO", area.toNearestInt(), juce::Justification::centred, true);
    }

    // The legend is drawn in both branches, so its chips stay clickable while the chart waits for
    // audio.
    drawLegend (g, area, scale, legendEntries (config, visibility, accent, extraTraces));
}

int SpectrumChartComponent::hitTestLegend (juce::Point<int> p, juce::Rectangle<float> area,
                                           SpectrumChartTraceConfig config,
                                           const std::vector<SpectrumChartExtraTrace>& extraTraces)
{
    // Visibility and accent do not change chip rectangles, so defaults are passed; only
    // availability and the extra traces decide which chips exist.
    const auto entries = legendEntries (config, {}, {}, extraTraces);
    const auto chips = chipRectangles (entries, area);
    for (std::size_t i = 0; i < chips.size(); ++i)
        if (chips[i].contains (p))
            return (int) entries[i].traceId;
    // -1 means no chip was hit.
    return -1;
}

int SpectrumChartComponent::hitTestLegend (juce::Point<int> p, juce::Rectangle<float> area,
                                           SpectrumChartTraceConfig config)
{
    return hitTestLegend (p, area, config, {});
}

int SpectrumChartComponent::hitTestLegend (juce::Point<int> p, juce::Rectangle<float> area)
{
    return hitTestLegend (p, area, SpectrumChartTraceConfig {}, {});
}

std::array<juce::Rectangle<int>, 3> SpectrumChartComponent::legendChipBounds (juce::Rectangle<float> area)
{
    // Reads the first three chips of the legend built from a default config with no extra traces.
    const auto chips = chipRectangles (legendEntries ({}, {}, {}, {}), area);
    return { chips[0], chips[1], chips[2] };
}

// Every setter stores its value and repaints; none compares with the old value first.
void SpectrumChartComponent::setSnapshot (SpectrumChartSnapshot newSnapshot)
{
    snapshot = std::move (newSnapshot);
    repaint();
}

void SpectrumChartComponent::setVisibility (SpectrumChartVisibility newVisibility)
{
    visibility = newVisibility;
    repaint();
}

void SpectrumChartComponent::setTraceConfig (SpectrumChartTraceConfig newConfig)
{
    config = newConfig;
    repaint();
}

void SpectrumChartComponent::setExtraTraces (std::vector<SpectrumChartExtraTrace> traces)
{
    extraTraces = std::move (traces);
    repaint();
}

void SpectrumChartComponent::clearExtraTraces()
{
    extraTraces.clear();
    repaint();
}

void SpectrumChartComponent::setExtraTraceVisible (std::size_t index, bool visible)
{
    // An out-of-range index is ignored, with no repaint.
    if (index >= extraTraces.size())
        return;
    extraTraces[index].visible = visible;
    repaint();
}

void SpectrumChartComponent::setInputAvailable (bool available)
{
    config.inputAvailable = available;
    repaint();
}

void SpectrumChartComponent::setOutputAvailable (bool available)
{
    config.outputAvailable = available;
    repaint();
}

void SpectrumChartComponent::setDifferenceAvailable (bool available)
{
    config.differenceAvailable = available;
    repaint();
}

void SpectrumChartComponent::setInputColour (juce::Colour colour)
{
    config.inputColour = colour;
    repaint();
}

void SpectrumChartComponent::setOutputColour (juce::Colour colour)
{
    config.outputColour = colour;
    repaint();
}

void SpectrumChartComponent::setDifferenceColour (juce::Colour colour)
{
    config.differenceColour = colour;
    repaint();
}

void SpectrumChartComponent::setAccentRole (style::AccentColorRole role)
{
    accentRole = role;
    repaint();
}

// Floors the scale at 0.25: 0.1 becomes 0.25, and NaN, whose comparison is false, becomes 0.25 as
// well.
void SpectrumChartComponent::setScale (float newScale)
{
    // std::max would pass a NaN through.
    scale = newScale >= 0.25f ? newScale : 0.25f;
    repaint();
}

void SpectrumChartComponent::mouseDown (const juce::MouseEvent& event)
{
    // Uses the live bounds, config and extra traces, the same inputs paint uses, so the hit
    // matches what was drawn.
    const auto id = hitTestLegend (event.getPosition(), getLocalBounds().toFloat(), config, extraTraces);
    if (id < 0)
        return;

    // Repaint before telling the owner: the callback may delete this component.
    if (id >= 3)
    {
        // Ids 3 and up map back to index id - 3 in extraTraces, which is checked against the
        // current size.
        const auto k = (std::size_t) (id - 3);
        if (k >= extraTraces.size())
            return;
        extraTraces[k].visible = ! extraTraces[k].visible;
        repaint();
        if (onExtraTraceToggled)
            onExtraTraceToggled (k, extraTraces[k].visible);
    }
    else
    {
        // Id 0 is input, 1 output and anything else here, that is 2, difference.
        auto& flag = id == 0 ? visibility.input : id == 1 ? visibility.output
                                                          : visibility.difference;
        flag = ! flag;
        repaint();
        // The callback receives the whole visibility set after the change.
        if (onVisibilityChanged)
            onVisibilityChanged (visibility);
    }
}

void SpectrumChartComponent::paint (juce::Graphics& g)
{
    // Paints over the full local bounds with the stored state.
    paintChart (g, getLocalBounds().toFloat(), snapshot, visibility, accentRole, scale, config, extraTraces);
}
} // namespace harrowvane::ui_velmar::controls
