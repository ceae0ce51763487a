#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/chrome/ResizeHandleLookAndFeel.h"

namespace chrome = harrowvane::ui_velmar::chrome;
using namespace harrowvane::testing;

namespace
{
// The strokes are thin and anti-aliased; their most opaque pixel carries the stroke colour.
juce::Colour strongestPixel (const juce::Image& image)
{
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    return best;
}

juce::Image renderGrip (bool over, bool dragging)
{
    chrome::ResizeHandleLookAndFeel lf;
    return renderDrawing (24, 24, [&] (juce::Graphics& g) { lf.drawCornerResizer (g, 24, 24, over, dragging); });
}
} // namespace

TEST (ResizeHandleLookAndFeel, GripColourFollowsDraggingThenHover)
{
    struct Case
    {
        bool over, dragging;
        juce::uint32 argb;
    };
    for (const auto& c : { Case { false, false, 0x887F8A92 }, Case { true, false, 0xB09AA6AE },
                           Case { false, true, 0x99F67F2D }, Case { true, true, 0x99F67F2D } })
    {
        const auto expected = juce::Colour (c.argb);
        const auto seen = strongestPixel (renderGrip (c.over, c.dragging));
        EXPECT_LE (colourDistance (seen.withAlpha ((juce::uint8) 255), expected.withAlpha ((juce::uint8) 255)), 3)
            << describeColour (seen) << " over " << c.over << " dragging " << c.dragging;
        EXPECT_LE (seen.getAlpha(), expected.getAlpha() + 1);
        EXPECT_GE (seen.getAlpha(), expected.getAlpha() / 2);
    }
}

TEST (ResizeHandleLookAndFeel, GripSitsInTheBottomRightCorner)
{
    const auto image = renderGrip (false, false);
    // Three diagonals ending 3 pixels in from the corner, the longest spanning 10 pixels.
    EXPECT_TRUE (areaIs (image, { 0, 0, 24, 9 }, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (areaIs (image, { 0, 0, 9, 24 }, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (areaIs (image, { 0, 23, 24, 1 }, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (areaHasPixelsOtherThan (image, { 9, 9, 13, 13 }, juce::Colours::transparentBlack, 0));
}
