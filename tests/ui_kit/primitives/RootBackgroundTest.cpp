/*
 * Checks that the root background reports itself opaque, insets its content by a fixed 12-pixel
 * margin at any size, and paints every pixel opaque with a top-to-bottom gradient.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/primitives/RootBackground.h"
#include "ui_kit/style/Theme.h"

namespace primitives = harrowvane::ui_velmar::primitives;
namespace style = harrowvane::ui_velmar::style;
using namespace harrowvane::testing;

TEST (RootBackground, IsOpaqueAndInsetsItsContentByTheShellMargin)
{
    primitives::RootBackground background;
    EXPECT_TRUE (background.isOpaque());

    struct Case
    {
        int w, h;
        juce::Rectangle<int> expected;
    };
    // The origin stays at 12, 12 and each side shrinks by 24, clamped at 0. For example, 1672 x
    // 951 gives 1648 x 927, while 30 x 20 gives 6 wide and 20 - 24 = -4, reported as 0 high.
    for (const auto& c : { Case { 1672, 951, { 12, 12, 1648, 927 } }, Case { 30, 20, { 12, 12, 6, 0 } },
                           Case { 10, 10, { 12, 12, 0, 0 } }, Case { 0, 0, { 12, 12, 0, 0 } } })
    {
        background.setSize (c.w, c.h);
        EXPECT_EQ (background.getContentBounds(), c.expected) << c.w << " x " << c.h;
    }
}

TEST (RootBackground, PaintsEveryPixelOpaque)
{
    primitives::RootBackground background;
    background.setSize (300, 200);
    const auto image = renderComponent (background);

    // Outside the rounded corner only the base fill remains.
    EXPECT_TRUE (pixelIs (image, 0, 0, style::palette().backgroundBase, 0));
    EXPECT_TRUE (pixelIs (image, 299, 199, style::palette().backgroundBase, 0));
    // Samples every seventh pixel. ASSERT stops at the first non-opaque one instead of reporting
    // hundreds.
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;

    // Lighter at the top than at the bottom (the body gradient runs top to base).
    EXPECT_GT (image.getPixelAt (150, 20).getBlue(), image.getPixelAt (150, 185).getBlue());

    for (const auto& size : { juce::Point<int> (1, 1), juce::Point<int> (0, 0), juce::Point<int> (2, 300) })
    {
        background.setSize (size.x, size.y);
        // The returned image is discarded; the case passes as long as rendering returns without
        // tripping.
        renderComponent (background); // tiny sizes must not trip the drawing code
    }
}
