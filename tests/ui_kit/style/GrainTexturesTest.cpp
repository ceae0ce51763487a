/*
 * Checks the two grain textures, a 64 by 64 noise image and a 256 by 64 brushed image. Both are
 * generated from a fixed seed, so their first pixels have known values, and every pixel must be an
 * opaque grey within a range. Repeated calls must return the same image object and pixel data.
 * Drawing must tile whole images from the rectangle's origin, clip at its edges, and scale by an
 * opacity that is reset afterwards and draws nothing when zero, negative or NaN.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/GrainTextures.h"

namespace style = harrowvane::ui_velmar::style;
using namespace harrowvane::testing;

namespace
{
// Scans every pixel, stopping at the first one that is not fully opaque or not grey, since ASSERT
// returns from this helper. Then it checks the darkest and lightest grey seen against the allowed
// bounds.
void expectOpaqueGreysWithin (const juce::Image& image, int lowest, int highest)
{
    int seenLow = 255, seenHigh = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            ASSERT_EQ (c.getAlpha(), 255) << x << ", " << y;
            ASSERT_TRUE (c.getRed() == c.getGreen() && c.getGreen() == c.getBlue()) << x << ", " << y;
            seenLow = juce::jmin (seenLow, (int) c.getRed());
            seenHigh = juce::jmax (seenHigh, (int) c.getRed());
        }
    EXPECT_GE (seenLow, lowest);
    EXPECT_LE (seenHigh, highest);
}
} // namespace

// The first three pixels are pinned to exact greys, so any change to the seed or the generator
// fails here.
TEST (GrainTextures, NoiseImageComesFromItsSeed)
{
    const auto& noise = style::noiseTextureImage();
    ASSERT_EQ (noise.getBounds(), juce::Rectangle<int> (0, 0, 64, 64));
    EXPECT_EQ (noise.getPixelAt (0, 0).getARGB(), juce::Colour (102, 102, 102).getARGB());
    EXPECT_EQ (noise.getPixelAt (1, 0).getARGB(), juce::Colour (117, 117, 117).getARGB());
    EXPECT_EQ (noise.getPixelAt (2, 0).getARGB(), juce::Colour (111, 111, 111).getARGB());
    // Noise greys must stay within 96 to 159.
    expectOpaqueGreysWithin (noise, 96, 159);
}

// Pins the first four columns of row 0, and requires every grey to stay within 96 to 160.
TEST (GrainTextures, BrushedImageIsARandomWalkPerRow)
{
    const auto& brushed = style::brushedTextureImage();
    ASSERT_EQ (brushed.getBounds(), juce::Rectangle<int> (0, 0, 256, 64));
    const int firstRow[] = { 132, 136, 135, 137 };
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ (brushed.getPixelAt (x, 0).getRed(), firstRow[x]) << "column " << x;
    expectOpaqueGreysWithin (brushed, 96, 160);

    // Each step moves by -3..+4 (before clamping), and every row restarts near mid grey.
    for (int y = 0; y < 64; ++y)
    {
        // Each row starts within 4 of 128, so no row carries its walk over from the previous one.
        EXPECT_LE (std::abs ((int) brushed.getPixelAt (0, y).getRed() - 128), 4) << "row " << y;
        for (int x = 1; x < 256; ++x)
        {
            // Neighbouring pixels differ by -3 to +4. Clamping at the range ends can only shorten
            // a step, so it stays within the same bounds.
            const auto step = (int) brushed.getPixelAt (x, y).getRed() - (int) brushed.getPixelAt (x - 1, y).getRed();
            ASSERT_TRUE (step >= -3 && step <= 4) << x << ", " << y;
        }
    }
}

// Equal addresses and equal pixel data pointers show each image is built once and then returned by
// reference.
TEST (GrainTextures, ImagesAreBuiltOnceAndShared)
{
    EXPECT_EQ (&style::noiseTextureImage(), &style::noiseTextureImage());
    EXPECT_EQ (&style::brushedTextureImage(), &style::brushedTextureImage());
    EXPECT_EQ (style::brushedTextureImage().getPixelData(), style::brushedTextureImage().getPixelData());
}

// The brushed image is 256 wide, so a 100-column rectangle needs one column of tiles. Its 70 rows
// need all 64 rows of one tile plus 6 from the next. Pixels at y 64 and beyond therefore repeat
// texture row y - 64, offset by the origin (3, 2).
TEST (GrainTextures, TilingRepeatsWholeImagesFromTheRectangleOrigin)
{
    const auto& brushed = style::brushedTextureImage();
    // 100 x 70 at (3, 2): one column, a second row cut off by the clip after 6 lines.
    const auto image = renderDrawing (120, 90, [] (juce::Graphics& g) {
        style::drawBrushedTexture (g, { 3.0f, 2.0f, 100.0f, 70.0f }, 0.0f, 1.0f);
    });

    for (const auto& p : { juce::Point<int> (0, 0), juce::Point<int> (57, 40), juce::Point<int> (99, 63) })
        EXPECT_TRUE (pixelIs (image, p.x + 3, p.y + 2, brushed.getPixelAt (p.x, p.y), 0));
    for (const auto& p : { juce::Point<int> (0, 64), juce::Point<int> (50, 69), juce::Point<int> (99, 66) })
        EXPECT_TRUE (pixelIs (image, p.x + 3, p.y + 2, brushed.getPixelAt (p.x, p.y - 64), 0));

    // Right of x 103 and below y 72 nothing is drawn, so tiles are clipped to the rectangle.
    EXPECT_TRUE (areaIs (image, { 103, 0, 17, 90 }, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (areaIs (image, { 0, 72, 120, 18 }, juce::Colours::transparentBlack, 0));
}

// Over black at opacity 0.5, a noise pixel comes out at about half its texture grey, within 2. The
// red square drawn afterwards must be fully red, which shows the opacity was reset.
TEST (GrainTextures, OpacityScalesTheTextureAndIsResetAfterwards)
{
    const auto& noise = style::noiseTextureImage();
    const auto image = renderDrawing (
        64, 64, [] (juce::Graphics& g) {
            style::drawNoiseTexture (g, { 0.0f, 0.0f, 32.0f, 32.0f }, 0.0f, 0.5f);
            g.setColour (juce::Colours::red);
            g.fillRect (40, 40, 10, 10);
        },
        juce::Colours::black);

    const auto probe = image.getPixelAt (10, 10);
    EXPECT_NEAR (probe.getRed(), noise.getPixelAt (10, 10).getRed() / 2, 2);
    EXPECT_TRUE (pixelIs (image, 45, 45, juce::Colours::red, 0));

    const auto blank = renderDrawing (
        64, 64, [] (juce::Graphics&) {}, juce::Colours::black);
    // Zero, negative and NaN opacity must all leave the black image untouched.
    for (const auto opacity : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
        EXPECT_TRUE (sameImage (renderDrawing (
                                    64, 64, [opacity] (juce::Graphics& g) {
                                        style::drawBrushedTexture (g, { 0.0f, 0.0f, 64.0f, 64.0f }, 4.0f, opacity);
                                    },
                                    juce::Colours::black),
                                blank))
            << "opacity " << opacity;
}
