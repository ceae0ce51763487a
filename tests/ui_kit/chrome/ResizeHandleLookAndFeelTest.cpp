#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/chrome/ResizeHandleLookAndFeel.h"

#include <vector>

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

TEST (ResizeHandleLookAndFeel, GripDrawsThreeWholeDiagonalsInTheCorner)
{
    struct Case
    {
        int size;
        int row;               // a row just above the lines' bottom ends
        std::vector<int> lit;  // where each of the three diagonals crosses that row
        std::vector<int> dark; // between them
    };
    // 24 pixels: diagonals 5, 10 and 15 long ending 3 in from the corner. 16 pixels: the 15-long
    // one would run off the grip, so the three move closer together.
    const Case cases[] = { { 24, 20, { 6, 11, 16 }, { 3, 8, 9, 13, 14, 19 } }, { 16, 12, { 2, 5, 9 }, { 0, 11 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        chrome::ResizeHandleLookAndFeel lf;
        const auto image = renderDrawing (c.size, c.size, [&] (juce::Graphics& g) { lf.drawCornerResizer (g, c.size, c.size, false, false); });
        saveProbeImage (image.rescaled (c.size * 8, c.size * 8, juce::Graphics::lowResamplingQuality), "resize_grip_" + juce::String (c.size) + ".png");
        for (const auto x : c.lit)
            EXPECT_GT (image.getPixelAt (x, c.row).getAlpha(), 60) << "x " << x;
        for (const auto x : c.dark)
            EXPECT_LT (image.getPixelAt (x, c.row).getAlpha(), 8) << "x " << x;

        // Nothing reaches the grip's outer edges or its last row.
        EXPECT_TRUE (areaIs (image, { 0, 0, c.size, 1 }, juce::Colours::transparentBlack, 0));
        EXPECT_TRUE (areaIs (image, { 0, 0, 1, c.size }, juce::Colours::transparentBlack, 0));
        EXPECT_TRUE (areaIs (image, { 0, c.size - 1, c.size, 1 }, juce::Colours::transparentBlack, 0));
    }
}
