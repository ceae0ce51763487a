#include "editor/EditorLayoutMath.h"

#include "ui_kit/style/Theme.h"

#include <cmath>

namespace harrowvane::brackenmoor::editorlayout
{
namespace style = ui_velmar::style;

namespace
{
constexpr int slotTop = 18;      // header controls: (68 - 32) / 2
constexpr int footerItemTop = 6; // footer readouts and meters
constexpr int footerItemHeight = 44;

// Matches copy/paste's preferred size; the control sizes itself and the slot follows it.
constexpr int copyPasteWidth = 44;

// Lays an item of the given size at the top of what is left of a column, centred horizontally.
// When less height is left than the item needs, it rides up by half the shortfall.
juce::Rectangle<int> takeCentred (juce::Rectangle<int>& rest, int itemWidth, int itemHeight)
{
    const auto slice = rest.removeFromTop (itemHeight);
    return slice.withSizeKeepingCentre (itemWidth, itemHeight);
}

void skip (juce::Rectangle<int>& rest, int gap)
{
    rest.removeFromTop (juce::jmin (gap, rest.getHeight()));
}
} // namespace

WindowFit fitWindow (int windowWidth, int windowHeight)
{
    WindowFit fit;

    auto scale = 1.0f;
    if (windowWidth > 0 && windowHeight > 0)
        scale = juce::jmin ((float) windowWidth / (float) designWidth, (float) windowHeight / (float) designHeight);
    scale = juce::jmax (scale, 0.01f);
    fit.scale = scale;

    // Grow along the side with room to spare instead of leaving a bar.
    if (juce::roundToInt ((float) designWidth * scale) < windowWidth - 1)
        fit.logicalWidth = juce::jmax (designWidth, (int) std::ceil ((float) windowWidth / scale));
    if (juce::roundToInt ((float) designHeight * scale) < windowHeight - 1)
        fit.logicalHeight = juce::jmax (designHeight, (int) std::ceil ((float) windowHeight / scale));

    const auto width = juce::roundToInt ((float) fit.logicalWidth * scale);
    const auto height = juce::roundToInt ((float) fit.logicalHeight * scale);
    fit.content = { (windowWidth - width) / 2, (windowHeight - height) / 2, width, height };
    return fit;
}

int barWidth (int logicalWidth)
{
    return juce::jmax (0, logicalWidth - 2 * style::layoutMetrics().shellMargin);
}

HeaderSlotRects headerSlots (int logicalWidth, bool hasAbControl)
{
    const auto a = juce::jmax (designWidth, logicalWidth);
    const auto d = a / 2;
    const auto& commands = style::editCommandTokens();
    const auto& ab = style::abControlTokens();
    const auto& menu = style::menuControlTokens();

    HeaderSlotRects slots;
    slots.presetSelector = { d + 268, slotTop, 260, 32 };
    slots.undoRedo = { d + 540, slotTop, commands.controlWidth, commands.controlHeight };
    if (hasAbControl)
        slots.ab = juce::Rectangle<int> { d + 628, slotTop, ab.abWidth, ab.abHeight };
    slots.copyPaste = { d + (hasAbControl ? 708 : 628), slotTop, copyPasteWidth, 32 };
    // Right-aligned inside the header bar, which is narrower than the frame by the shell margins.
    slots.menu = { barWidth (a) - menu.buttonWidth - barRightMargin, slotTop, menu.buttonWidth, menu.buttonHeight };
    return slots;
}

FooterSlotRects footerSlots (int logicalWidth)
{
    const auto a = juce::jmax (designWidth, logicalWidth);

    FooterSlotRects slots;
    slots.oversampling = { 12, footerItemTop, 104, footerItemHeight };
    slots.latency = { 124, footerItemTop, 80, footerItemHeight };
    slots.sampleRate = { 212, footerItemTop, 100, footerItemHeight };
    slots.inputMeters = { 320, footerItemTop, 360, footerItemHeight };
    slots.outputMeters = { a - 672, footerItemTop, 360, footerItemHeight };
    slots.outputMode = { a - 302, footerItemTop, 130, footerItemHeight };
    slots.cpu = { a - 162, footerItemTop, 72, footerItemHeight };
    // Flush with the same right margin as the header's menu button.
    slots.versionLabel = { barWidth (a) - barRightMargin - 46, 26, 46, 18 };
    return slots;
}

BroadStripRects broadStrip (LaneMode mode)
{
    // In stereo only lane A's row shows; it sits where lane B's row would start in the split modes
    // minus one column, and its letter keeps the same 18-unit lead as in those modes so that it
    // never lies under a button.
    const auto firstA = mode == LaneMode::Stereo ? 812 : 756;
    constexpr int firstB = 892;
    constexpr int step = 36;
    constexpr int letterLead = 18;

    BroadStripRects strip;
    strip.broadLabel = { 690, 23, 44, 24 };
    strip.laneLabels[0] = { firstA - letterLead, 23, 12, 24 };
    strip.laneLabels[1] = { firstB - letterLead, 23, 12, 24 };

    for (size_t band = 0; band < 3; ++band)
    {
        const auto offset = step * (int) band;
        strip.bandLabels[0][band] = { firstA + offset, 9, 32, 12 };
        strip.buttons[0][band] = { firstA + offset, 23, 32, 24 };
        strip.bandLabels[1][band] = { firstB + offset, 9, 32, 12 };
        strip.buttons[1][band] = { firstB + offset, 23, 32, 24 };
    }
    return strip;
}

juce::Rectangle<int> laneLowerBounds (juce::Rectangle<int> r)
{
    constexpr int maxRowHeight = 170;
    constexpr int sideReserve = 103;

    const auto innerHeight = juce::jmax (r.getHeight() - 6, 0);
    const auto innerWidth = juce::jmax (r.getWidth() - 12, 0);
    const auto rowHeight = juce::jmin (innerHeight, maxRowHeight);
    const auto left = juce::jmin (innerWidth, sideReserve);
    const auto right = juce::jmin (innerWidth - left, sideReserve);
    return { r.getX() + 6 + left, r.getY() + 3 + innerHeight - rowHeight, innerWidth - left - right, rowHeight };
}

ShelfColumnRects shelfColumn (juce::Rectangle<int> column)
{
    const auto width = juce::jmax (column.getWidth(), 0);
    const auto height = juce::jmax (column.getHeight() - 4, 0);
    auto rest = juce::Rectangle<int> (column.getX(), column.getY() + 2, width, height);

    ShelfColumnRects rects;
    rects.title = rest.removeFromTop (16);
    skip (rest, 6);
    rects.button = takeCentred (rest, 58, 32);
    skip (rest, 10);
    rects.freqKnob = takeCentred (rest, 95, 80);
    skip (rest, 10);
    rects.gainKnob = takeCentred (rest, 95, 100);
    return rects;
}

std::optional<ShelfStripRects> shelfStrip (int width, int height)
{
    if (width < 13 || height < 7)
        return std::nullopt;

    constexpr int columnWidth = 95;
    constexpr int columnGap = 8;
    constexpr int curveBelowGap = 178; // keeps the curve above the band row

    auto free = width - 12;
    const auto columnHeight = height - 6;
    const auto leftWidth = juce::jmin (free, columnWidth);
    free -= leftWidth;
    const auto gap = juce::jmin (free, columnGap);
    free -= gap;
    const auto rightWidth = juce::jmin (leftWidth, free);
    free -= rightWidth;

    ShelfStripRects rects;
    rects.low = shelfColumn ({ 6, 3, leftWidth, columnHeight });
    rects.high = shelfColumn ({ 6 + leftWidth + gap + free, 3, rightWidth, columnHeight });

    free -= juce::jmin (free, columnGap) + 4;
    rects.curve = { leftWidth + gap + 8, 3, juce::jmax (free, 0),
                    juce::jmax (columnHeight - juce::jmin (columnHeight, curveBelowGap), 0) };
    return rects;
}

std::optional<std::array<juce::Rectangle<int>, 3>> bandRow (int width, int height)
{
    if (width < 3 || height < 7)
        return std::nullopt;

    const auto c = (width - 2) / 3;
    const auto h = height - 6;
    return std::array<juce::Rectangle<int>, 3> { { { 2, 3, juce::jmax (c - 2, 0), h },
                                                   { c + 2, 3, juce::jmax (c - 2, 0), h },
                                                   { 2 * c + 2, 3, juce::jmax (width - 4 - 2 * c, 0), h } } };
}

juce::Rectangle<int> characterKnobBounds (int holderWidth, int holderHeight)
{
    return { 6, 6, juce::jmax (holderWidth - 12, 0), juce::jmax (holderHeight - 12, 0) };
}
} // namespace harrowvane::brackenmoor::editorlayout
