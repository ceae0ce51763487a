/*
 * Renders components or drawing calls into software ARGB images and checks their pixels for tests.
 * Both render paths clamp each side to at least one pixel and fill the background only when it is
 * not transparent. Every check measures colour difference as the largest single channel gap. The
 * checks return gtest assertion results whose failure text names the pixel and the colours in hex.
 * saveProbeImage writes a PNG beside the test executable for a person to inspect.
 */
#include "support/ImageProbe.h"

#include <cstdlib>

namespace harrowvane::testing
{
juce::Image renderComponent (juce::Component& component, juce::Colour background)
{
    // A zero-size component still yields a 1 x 1 image, so pixel probes always have something to
    // read.
    const auto w = juce::jmax (1, component.getWidth());
    const auto h = juce::jmax (1, component.getHeight());
    return renderDrawing (
        w, h, [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); },
        background);
}

juce::Image renderDrawing (int width, int height,
                           const std::function<void (juce::Graphics&)>& draw,
                           juce::Colour background)
{
    // A software image, so the pixels are the renderer's and can be read back directly.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true,
                       juce::SoftwareImageType());
    {
        // The Graphics is scoped so that it is destroyed, finishing its drawing, before the image
        // is returned.
        juce::Graphics g (image);
        // The image starts cleared to transparent black, so a transparent background needs no
        // fill.
        if (! background.isTransparent())
            g.fillAll (background);
        draw (g);
    }
    return image;
}

int colourDistance (juce::Colour a, juce::Colour b)
{
    // Example: 0xFF102030 against 0xFF152030 gives 5, because only red differs and it differs by
    // 5, so tolerance 5 accepts it and tolerance 4 does not.
    return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                       std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

juce::String describeColour (juce::Colour c)
{
    // Padding to eight digits keeps the leading zeros of a low alpha visible, so 0x00112233 is not
    // shown as 0x112233.
    return "0x" + juce::String::toHexString ((int) c.getARGB()).paddedLeft ('0', 8).toUpperCase();
}

::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    // Coordinates outside the image fail with a message instead of reading past the image.
    if (! image.getBounds().contains (x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") lies outside the "
                                             << image.getWidth() << " x " << image.getHeight() << " image";

    const auto actual = image.getPixelAt (x, y);
    if (colourDistance (actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                         << describeColour (actual) << ", expected "
                                         << describeColour (expected) << " within " << tolerance;
}

::testing::AssertionResult areaIs (const juce::Image& image, juce::Rectangle<int> area, juce::Colour expected, int tolerance)
{
    const auto clipped = area.getIntersection (image.getBounds());
    // An area that reaches outside the image, even by one pixel, fails outright rather than being
    // checked in part.
    if (clipped != area)
        return ::testing::AssertionFailure() << "area " << area.toString() << " is not inside the image";

    // Stops at the first pixel out of tolerance and reports only that pixel.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (colourDistance (image.getPixelAt (x, y), expected) > tolerance)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                     << describeColour (image.getPixelAt (x, y)) << ", expected "
                                                     << describeColour (expected) << " within " << tolerance;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult areaHasPixelsOtherThan (const juce::Image& image, juce::Rectangle<int> area,
                                                   juce::Colour colour, int tolerance)
{
    // Unlike areaIs, the part of the area outside the image is dropped, so an area lying wholly
    // outside fails as if every pixel matched.
    const auto clipped = area.getIntersection (image.getBounds());
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            if (colourDistance (image.getPixelAt (x, y), colour) > tolerance)
                return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "every pixel of " << area.toString() << " is "
                                         << describeColour (colour) << " within " << tolerance;
}

int countPixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    int count = 0;
    // The area is not clipped here, so callers must keep it inside the image.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (colourDistance (image.getPixelAt (x, y), colour) <= tolerance)
                ++count;
    return count;
}

int countDifferingPixels (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes count every pixel of the larger one as differing, so a 4 x 4 image
    // against a 2 x 2 image gives 16.
    if (a.getBounds() != b.getBounds())
        return juce::jmax (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());

    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++count;
    return count;
}

::testing::AssertionResult sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return ::testing::AssertionFailure() << "sizes differ: " << a.getBounds().toString()
                                             << " and " << b.getBounds().toString();

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): "
                                                     << describeColour (a.getPixelAt (x, y)) << " vs "
                                                     << describeColour (b.getPixelAt (x, y)) << "; "
                                                     << countDifferingPixels (a, b) << " pixels differ";
    return ::testing::AssertionSuccess();
}
void saveProbeImage (const juce::Image& image, const juce::String& fileName)
{
    // The folder sits beside the executable and is created on each call; an existing folder is
    // kept.
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("ui_images");
    folder.createDirectory();
    const auto file = folder.getChildFile (fileName);
    // Deleted first because FileOutputStream appends to an existing file rather than replacing it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // EXPECT makes a failed write non-fatal, and the message names the path.
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (image, out)) << file.getFullPathName();
}
} // namespace harrowvane::testing
