#pragma once

#include "core/LaneMode.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

namespace harrowvane::brackenmoor::editorlayout
{
// The editor's geometry as plain functions of sizes, so that every rectangle can be checked
// without building a window. All rectangles are design units of the 1672 x 951 layout except
// WindowFit::content, which is in window pixels.

constexpr int designWidth = 1672;
constexpr int designHeight = 951;

// How the frame fills a window of w x h pixels: one uniform scale, and a logical size that grows
// beyond the design size along the window's longer side, so there is never a letterbox.
struct WindowFit
{
    float scale = 1.0f;
    int logicalWidth = designWidth;
    int logicalHeight = designHeight;
    juce::Rectangle<int> content; // where the scaled frame lands in the window
};

// Any size is accepted: an empty or negative window (a host that has not sized it yet) gives
// scale 1 and the design size.
WindowFit fitWindow (int windowWidth, int windowHeight);

// Header items in the header bar's coordinates, for a frame logicalWidth units wide.
struct HeaderSlotRects
{
    juce::Rectangle<int> presetSelector;
    juce::Rectangle<int> undoRedo;
    std::optional<juce::Rectangle<int>> ab;
    juce::Rectangle<int> copyPaste;
    juce::Rectangle<int> menu;
};

HeaderSlotRects headerSlots (int logicalWidth, bool hasAbControl);

// Footer items (without the BROAD strip) in the footer bar's coordinates.
struct FooterSlotRects
{
    juce::Rectangle<int> oversampling;
    juce::Rectangle<int> latency;
    juce::Rectangle<int> sampleRate;
    juce::Rectangle<int> inputMeters;
    juce::Rectangle<int> outputMeters;
    juce::Rectangle<int> outputMode;
    juce::Rectangle<int> cpu;
    juce::Rectangle<int> versionLabel;
};

FooterSlotRects footerSlots (int logicalWidth);

// The width of the header and footer bars inside a frame of that logical width: the shell keeps
// a margin on either side. Every slotted item ends at least barRightMargin before the bar's
// right edge, the room the bars themselves keep free there.
int barWidth (int logicalWidth);
constexpr int barRightMargin = 12;

// The BROAD strip in the footer; lane index 0 is lane A, 1 lane B; band 0 LO, 1 MID, 2 HI.
struct BroadStripRects
{
    juce::Rectangle<int> broadLabel;
    std::array<juce::Rectangle<int>, 2> laneLabels;
    std::array<std::array<juce::Rectangle<int>, 3>, 2> bandLabels;
    std::array<std::array<juce::Rectangle<int>, 3>, 2> buttons;
};

BroadStripRects broadStrip (LaneMode mode);

// A lane's band row inside the lane's content rectangle: bottom-aligned, at most 170 high,
// leaving room for a shelf column on either side.
juce::Rectangle<int> laneLowerBounds (juce::Rectangle<int> laneContent);

struct ShelfColumnRects
{
    juce::Rectangle<int> title;
    juce::Rectangle<int> button;
    juce::Rectangle<int> freqKnob;
    juce::Rectangle<int> gainKnob;
};

// One shelf column stacked top-down: title, on/off button, FREQ knob, GAIN knob; each item
// shrinks or rides up when the column runs out of height.
ShelfColumnRects shelfColumn (juce::Rectangle<int> column);

struct ShelfStripRects
{
    ShelfColumnRects low;
    ShelfColumnRects high;
    juce::Rectangle<int> curve;
};

// The upper part of a lane (holder of width x height): the two shelf columns at the sides and the
// response curve between them. Nothing when the holder is too small to hold anything.
std::optional<ShelfStripRects> shelfStrip (int width, int height);

// The three band sections side by side in a lower holder; nothing when it is too small.
std::optional<std::array<juce::Rectangle<int>, 3>> bandRow (int width, int height);

// The CHARACTER knob inside its holder.
juce::Rectangle<int> characterKnobBounds (int holderWidth, int holderHeight);
} // namespace harrowvane::brackenmoor::editorlayout
