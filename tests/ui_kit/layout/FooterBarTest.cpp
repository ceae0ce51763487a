/*
 * Checks FooterBar geometry and painting: how its content area is inset from its size, and that a
 * rendered bar shows an outline along its top and left edges, a recess that ends at the fill
 * colour, and a rounded bottom corner. Each test builds its own bar, sizes it, then queries it or
 * renders it through the shared image probe helpers.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/layout/FooterBar.h"
#include "ui_kit/style/Theme.h"

namespace layout = harrowvane::ui_velmar::layout;
namespace style = harrowvane::ui_velmar::style;
using namespace harrowvane::testing;

TEST (FooterBar, ContentBoundsAreInset)
{
    layout::FooterBar footer;
    footer.setSize (1648, 56);
    // The inset is 12 on each side and 6 at top and bottom: 1648 - 24 = 1624 wide, 56 - 12 = 44
    // high.
    EXPECT_EQ (footer.getContentBounds(), juce::Rectangle<int> (12, 6, 1624, 44));
    footer.setSize (10, 10);
    // At 10 by 10 the insets exceed the size, so width and height clamp to 0 while the origin
    // stays at (12, 6).
    EXPECT_EQ (footer.getContentBounds(), juce::Rectangle<int> (12, 6, 0, 0));
}

TEST (FooterBar, PaintsARecessedBarWithAnOutline)
{
    layout::FooterBar footer;
    footer.setSize (300, 56);
    const auto image = renderComponent (footer);
    const auto& tokens = style::footerBarTokens();

    EXPECT_TRUE (pixelIs (image, 150, 0, tokens.footerOutline, 2)); // outline over the top line
    EXPECT_TRUE (pixelIs (image, 0, 28, tokens.footerOutline, 2));
    EXPECT_TRUE (pixelIs (image, 150, 53, tokens.footerFill, 3)); // the recess ends at its base colour
    // Passes only when the top row's blue is no higher than the lower row's.
    EXPECT_LT (image.getPixelAt (150, 10).getBlue(), image.getPixelAt (150, 50).getBlue() + 1);
    EXPECT_LT (image.getPixelAt (0, 55).getAlpha(), 128); // rounded bottom corner
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 255);  // the top line runs the full width
}
