/*
 * Checks the side panel's optional vertical divider. It is drawn only for a non-negative x and a
 * bottom greater than its top, it changes only its own two-pixel column, and setDivider repaints
 * only when one of its three values changes.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/RepaintCounter.h"
#include "ui_kit/primitives/SidePanel.h"

namespace primitives = harrowvane::ui_velmar::primitives;
using namespace harrowvane::testing;

namespace
{
// With setOne false no divider is set, which gives the baseline the other renders are compared
// with.
juce::Image renderWithDivider (int x, int top, int bottom, bool setOne = true)
{
    primitives::SidePanel panel;
    panel.setSize (80, 60);
    if (setOne)
        panel.setDivider (x, top, bottom);
    return renderComponent (panel);
}
} // namespace

TEST (SidePanel, DrawsADividerOnlyWithAPlaceAndALength)
{
    const auto plain = renderWithDivider (0, 0, 0, false);

    struct Case
    {
        int x, top, bottom;
    };
    // Two negative positions, then a zero-length span and an inverted span. Each must render
    // exactly like the baseline.
    for (const auto& c : { Case { -1, 5, 50 }, Case { -20, 5, 50 }, Case { 30, 20, 20 }, Case { 30, 40, 10 } })
        EXPECT_TRUE (sameImage (renderWithDivider (c.x, c.top, c.bottom), plain)) << c.x << " " << c.top << " " << c.bottom;

    const auto divided = renderWithDivider (30, 10, 40);
    EXPECT_NE (divided.getPixelAt (30, 25), plain.getPixelAt (30, 25));
    EXPECT_GT (divided.getPixelAt (30, 25).getBlue(), plain.getPixelAt (30, 25).getBlue()); // the grey line is lighter

    // Only columns 30 and 31, rows 10 to 39 change.
    const juce::Rectangle<int> line { 30, 10, 2, 30 };
    // Top is inclusive and bottom exclusive: a span of 10 to 40 changes 30 rows, two columns wide.
    EXPECT_EQ (countDifferingPixels (plain, divided),
               countDifferingPixels (plain.getClippedImage (line), divided.getClippedImage (line)));

    // x = 0 is a valid place.
    EXPECT_FALSE (sameImage (renderWithDivider (0, 10, 40), plain));
}

TEST (SidePanel, SetDividerRepaintsOnlyOnChange)
{
    primitives::SidePanel panel;
    panel.setSize (80, 60);
    RepaintCounter repaints (panel);

    panel.setDivider (-1, 0, 0); // the initial values
    EXPECT_EQ (repaints.count(), 0);
    panel.setDivider (30, 10, 40);
    panel.setDivider (30, 10, 40);
    EXPECT_EQ (repaints.count(), 1);
    panel.setDivider (30, 10, 41);
    EXPECT_EQ (repaints.count(), 2);
}
