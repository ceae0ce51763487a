/*
 * Checks the panel primitive in three ways: the content rectangle it reports for each variant with
 * and without a title, the pixels it paints for known and unknown variants and tones, and which
 * setters cause a repaint. Every render goes through renderPanel, which builds a fresh panel each
 * time, so two compared images differ only in the arguments passed.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/RepaintCounter.h"
#include "ui_kit/primitives/Panel.h"
#include "ui_kit/style/Theme.h"

namespace primitives = harrowvane::ui_velmar::primitives;
namespace style = harrowvane::ui_velmar::style;
using namespace harrowvane::testing;

namespace
{
// Tone and title are applied before sizing and rendering. The 200 x 120 default box matches the
// width used by the content-bounds cases below.
juce::Image renderPanel (int variant, int tone, const juce::String& title, int w = 200, int h = 120)
{
    primitives::Panel panel (variant);
    panel.setTone (tone);
    panel.setTitle (title);
    panel.setSize (w, h);
    return renderComponent (panel);
}
} // namespace

TEST (Panel, ContentBoundsFollowVariantPaddingAndTitleBand)
{
    struct Case
    {
        int variant;
        bool titled;
        int height;
        juce::Rectangle<int> expected;
    };
    // Each row is padding plus an optional 28-pixel title band. Variant 0 pads 16 on every side:
    // 200 - 32 = 168 wide and 120 - 32 = 88 high. A title moves the top from 16 to 44 and leaves
    // 88 - 28 = 60. Variants 2 and 3 pad 14 and variant 4 pads 10, while 9 and -1 fall back to
    // variant 0. At height 50 only 18 pixels remain inside, so the band takes those 18 (top 34)
    // and the content is 0 high.
    const Case cases[] = {
        { 0, false, 120, { 16, 16, 168, 88 } },
        { 1, false, 120, { 16, 16, 168, 88 } },
        { 2, false, 120, { 14, 14, 172, 92 } },
        { 3, false, 120, { 14, 14, 172, 92 } },
        { 4, false, 120, { 10, 10, 180, 100 } },
        { 9, false, 120, { 16, 16, 168, 88 } },
        { -1, false, 120, { 16, 16, 168, 88 } },
        { 0, true, 120, { 16, 44, 168, 60 } }, // a 28-pixel title band
        { 4, true, 120, { 10, 38, 180, 72 } },
        { 0, true, 20, { 16, 16, 168, 0 } }, // never negative
        { 0, true, 50, { 16, 34, 168, 0 } }, // the band takes what is left
        { 0, false, 10, { 16, 16, 168, 0 } },
    };
    for (const auto& c : cases)
    {
        primitives::Panel panel (c.variant);
        panel.setSize (200, c.height);
        if (c.titled)
            panel.setTitle ("Band");
        EXPECT_EQ (panel.getContentBounds(), c.expected) << "variant " << c.variant << " titled " << c.titled << " h " << c.height;
    }
}

TEST (Panel, UnknownVariantsAndTonesPaintAsTheDefaults)
{
    // Tones 7 and -2 and variant 9 must render pixel for pixel like tone 0 and variant 0, with and
    // without a title.
    EXPECT_TRUE (sameImage (renderPanel (0, 7, "Gain"), renderPanel (0, 0, "Gain")));
    EXPECT_TRUE (sameImage (renderPanel (0, -2, {}), renderPanel (0, 0, {})));
    EXPECT_TRUE (sameImage (renderPanel (9, 0, {}), renderPanel (0, 0, {})));
    EXPECT_TRUE (sameImage (renderPanel (3, 1, {}), renderPanel (1, 1, {}))); // same radius, padding is not painted

    // ... while the known ones really differ.
    for (int tone = 1; tone <= 3; ++tone)
        EXPECT_FALSE (sameImage (renderPanel (0, tone, {}), renderPanel (0, 0, {}))) << "tone " << tone;
    // Variant 1 and variant 4 must each differ from the variant they are compared with, so the
    // fallback checks above cannot pass merely because every variant paints alike.
    EXPECT_FALSE (sameImage (renderPanel (1, 0, {}), renderPanel (0, 0, {})));
    EXPECT_FALSE (sameImage (renderPanel (4, 0, {}), renderPanel (1, 0, {})));
}

TEST (Panel, TitleIsUpperCasedAndOnlyDrawnWhenSet)
{
    const auto untitled = renderPanel (0, 0, {});
    const auto titled = renderPanel (0, 0, "Low band");
    // Every title pixel is expected inside this box. The count comparison below fails if any
    // differing pixel lies outside it.
    const juce::Rectangle<int> titleArea { 18, 13, 164, 17 };

    // Identical images for lower- and upper-case input show that the text is upper-cased before
    // drawing.
    EXPECT_TRUE (sameImage (renderPanel (0, 0, "LOW BAND"), titled));
    EXPECT_EQ (countDifferingPixels (untitled, titled),
               countDifferingPixels (untitled.getClippedImage (titleArea), titled.getClippedImage (titleArea)))
        << "the title paints outside its box";
    EXPECT_GT (countDifferingPixels (untitled, titled), 0);

    // Tone 2 titles use the accent colour: the most opaque title pixel is orange, not grey.
    const auto accented = renderPanel (0, 2, "Low band");
    const auto plainAccented = renderPanel (0, 2, {});
    // Tracks the largest red-minus-blue value among title pixels that differ from the untitled
    // tone-2 render, so pixels of the panel body never count.
    int reddest = 0;
    for (int y = titleArea.getY(); y < titleArea.getBottom(); ++y)
        for (int x = titleArea.getX(); x < titleArea.getRight(); ++x)
            if (accented.getPixelAt (x, y) != plainAccented.getPixelAt (x, y))
                reddest = juce::jmax (reddest, accented.getPixelAt (x, y).getRed() - accented.getPixelAt (x, y).getBlue());
    EXPECT_GT (reddest, 100);
}

TEST (Panel, BodyColourShowsThroughInTheMiddle)
{
    // Over a clear image the stacked body layers keep the body's own colour in the centre.
    const auto image = renderPanel (0, 0, {});
    // Where layers stack, the centre alpha may exceed panelBase's own alpha. The colour check
    // therefore uses panelBase at the measured alpha, with a tolerance of 3.
    const auto centreAlpha = image.getPixelAt (100, 60).getAlpha();
    EXPECT_GE (centreAlpha, style::palette().panelBase.getAlpha());
    EXPECT_TRUE (pixelIs (image, 100, 60, style::palette().panelBase.withAlpha (centreAlpha), 3));
    EXPECT_TRUE (pixelIs (image, 0, 0, juce::Colours::transparentBlack, 0)); // outside the rounded corner
}

TEST (Panel, SettersRepaintOnlyOnChange)
{
    primitives::Panel panel (0);
    panel.setSize (100, 60);
    RepaintCounter repaints (panel);

    // Re-setting the values the panel starts with (variant 0 from the constructor, tone 0, no
    // title) must not repaint.
    panel.setVariant (0);
    panel.setTone (0);
    panel.setTitle ({});
    EXPECT_EQ (repaints.count(), 0);

    panel.setVariant (2);
    panel.setTone (1);
    panel.setTitle ("Mid");
    EXPECT_EQ (repaints.count(), 3);

    panel.setTitle ("Mid");
    EXPECT_EQ (repaints.count(), 3);
    EXPECT_EQ (panel.getVariant(), 2);
    EXPECT_EQ (panel.getTone(), 1);
}
