/*
 * Checks HeaderBar's starting texts, its painted logo, and how each text is cased and centred. It
 * also checks that every setter repaints even when the value is unchanged, and how the content
 * area is inset. Most tests render two headers that differ in one setting and compare them, either
 * as whole images or by the columns where their pixels differ. renderHeader builds each header
 * fresh, and differingColumns finds those columns, so no state is shared between cases.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/RepaintCounter.h"
#include "ui_kit/layout/HeaderBar.h"
#include "ui_kit/style/Theme.h"

namespace header_bar_test
{
namespace layout = harrowvane::ui_velmar::layout;
namespace style = harrowvane::ui_velmar::style;
using namespace harrowvane::testing;

namespace
{
// Sizes the header before running setUp, so setters act on a bar that is already laid out; 800 by
// 68 is the default.
juce::Image renderHeader (const std::function<void (layout::HeaderBar&)>& setUp, int w = 800, int h = 68)
{
    layout::HeaderBar header;
    header.setSize (w, h);
    setUp (header);
    return renderComponent (header);
}

// Horizontal extent of the pixels that differ between two renderings inside an area.
juce::Range<int> differingColumns (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // first starts at the largest int and last at -1, so any differing pixel narrows them; last
    // staying below 0 means nothing differed.
    int first = std::numeric_limits<int>::max(), last = -1;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                first = juce::jmin (first, x);
                last = juce::jmax (last, x);
            }
    // A half-open range, so differences at columns 10 and 14 give Range (10, 15); no difference
    // gives an empty range.
    return last < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}
} // namespace

TEST (HeaderBar, StartsWithTheMakersTextsAndLogo)
{
    layout::HeaderBar header;
    EXPECT_EQ (header.getBrandText(), "HARROWVANE");
    EXPECT_EQ (header.getTitle(), "Harrowvane");
    EXPECT_EQ (header.getSubtitle(), "");
    EXPECT_EQ (header.getPresetName(), "Default");
    EXPECT_TRUE (header.hasLogo());
    EXPECT_EQ (header.getSlotCount(), 0);
}

TEST (HeaderBar, LogoDiscIsDrawnInTheAccentColour)
{
    const auto image = renderHeader ([] (auto&) {});
    // The 30-pixel logo box sits at (29, 19); the disc fills the middle 20 pixels, the white
    // wave crosses its centre line.
    EXPECT_TRUE (pixelIs (image, 44, 28, juce::Colour (0xFFF67F2D), 3));
    EXPECT_TRUE (pixelIs (image, 39, 30, juce::Colour (0xFFF67F2D), 3));
    const auto corner = image.getPixelAt (30, 20); // inside the box, outside the disc
    EXPECT_LT (corner.getRed(), 40);

    // The wave is white somewhere across the middle row of the disc.
    bool white = false;
    // Scans a 15 by 6 window around the disc's middle for any pixel within distance 10 of white,
    // rather than one exact point, so the test does not depend on the wave's precise shape.
    for (int x = 37; x <= 51; ++x)
        for (int y = 32; y <= 37; ++y)
            white = white || colourDistance (image.getPixelAt (x, y), juce::Colours::white) <= 10;
    EXPECT_TRUE (white);
}

TEST (HeaderBar, TextsAreShownAsSpecifiedCase)
{
    const auto brandUpper = renderHeader ([] (auto& h) { h.setBrandText ("HARROWVANE"); });
    // Brand text renders in capitals whatever case it is given, so lower-case input must give the
    // identical image.
    EXPECT_TRUE (sameImage (renderHeader ([] (auto& h) { h.setBrandText ("harrowvane"); }), brandUpper));

    const auto subtitleUpper = renderHeader ([] (auto& h) { h.setSubtitle ("MASTERING EQ"); });
    EXPECT_TRUE (sameImage (renderHeader ([] (auto& h) { h.setSubtitle ("mastering eq"); }), subtitleUpper));

    // The title is drawn as set.
    EXPECT_FALSE (sameImage (renderHeader ([] (auto& h) { h.setTitle ("brackenmoor"); }),
                             renderHeader ([] (auto& h) { h.setTitle ("BRACKENMOOR"); })));

    // The preset name is stored but not shown.
    const auto plain = renderHeader ([] (auto&) {});
    EXPECT_TRUE (sameImage (renderHeader ([] (auto& h) { h.setPresetName ("Warm Master"); }), plain));
    // Shows a subtitle does change the image, so the equality above means the preset name is
    // hidden rather than that nothing is drawn.
    EXPECT_FALSE (sameImage (subtitleUpper, plain));
}

TEST (HeaderBar, TitleAndSubtitleAreCentredEvenWhenNarrowerThanTheirBoxes)
{
    for (const int width : { 800, 400 })
    {
        // Brand text is cleared in all three renders, so the only differences come from the title
        // or the subtitle.
        const auto none = renderHeader ([] (auto& h) { h.setBrandText ({}); h.setTitle ({}); }, width);
        const auto titled = renderHeader ([] (auto& h) { h.setBrandText ({}); h.setTitle ("MMMM"); }, width);
        const auto subtitled = renderHeader ([] (auto& h) { h.setBrandText ({}); h.setTitle ({}); h.setSubtitle ("MMMM"); }, width);

        // The title is looked for in rows 8 to 40 and the subtitle in rows 40 to 60, across the
        // full width.
        const auto titleColumns = differingColumns (none, titled, { 0, 8, width, 32 });
        const auto subtitleColumns = differingColumns (none, subtitled, { 0, 40, width, 20 });
        ASSERT_FALSE (titleColumns.isEmpty()) << width;
        ASSERT_FALSE (subtitleColumns.isEmpty()) << width;
        // The midpoint of the differing columns must lie within 2 pixels of the bar's centre: 400
        // at width 800, 200 at width 400.
        EXPECT_NEAR ((titleColumns.getStart() + titleColumns.getEnd()) / 2.0, width / 2.0, 2.0) << width;
        EXPECT_NEAR ((subtitleColumns.getStart() + subtitleColumns.getEnd()) / 2.0, width / 2.0, 2.0) << width;
        // Nothing of the title lands outside its 32-pixel band.
        EXPECT_TRUE (differingColumns (none, titled, { 0, 40, width, 28 }).isEmpty()) << width;
    }
}

TEST (HeaderBar, SettersAlwaysRepaint)
{
    layout::HeaderBar header;
    header.setSize (400, 68);
    RepaintCounter repaints (header);

    // Each of the four calls passes the value the header already holds, yet each must still
    // repaint once, giving a count of 4.
    header.setTitle (header.getTitle());
    header.setSubtitle ({});
    header.setBrandText ("HARROWVANE");
    header.setPresetName ("Default");
    EXPECT_EQ (repaints.count(), 4);
}

TEST (HeaderBar, ContentBoundsAreInset)
{
    layout::HeaderBar header;
    header.setSize (1648, 68);
    // The inset is 30 on each side and 12 at top and bottom: 1648 - 60 = 1588 wide, 68 - 24 = 44
    // high.
    EXPECT_EQ (header.getContentBounds(), juce::Rectangle<int> (30, 12, 1588, 44));
    header.setSize (50, 20);
    // At 50 by 20 the insets exceed the size, so the area collapses to zero size at (30, 12).
    EXPECT_EQ (header.getContentBounds(), juce::Rectangle<int> (30, 12, 0, 0));
}
} // namespace header_bar_test
