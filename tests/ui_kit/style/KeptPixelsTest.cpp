#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/style/KeptPixels.h"

#include <memory>
#include <utility>
#include <vector>

namespace style = harrowvane::ui_velmar::style;
using harrowvane::testing::sameImage;

namespace keptpixelstest
{
// An image with opaque, translucent and clear pixels, and no two rows or columns alike, so that
// a pixel copied from the wrong place shows.
juce::Image patternImage (juce::Image::PixelFormat format, int width, int height)
{
    juce::Image image (format, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto alpha = format == juce::Image::RGB ? 255 : (x + 2 * y) % 7 == 0 ? 0
                : (x * 37 + y * 11) % 4 == 0                                           ? 90
                                                                                       : 255;
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 7 + y), (juce::uint8) (y * 5), (juce::uint8) (x ^ y), (juce::uint8) alpha));
        }
    return image;
}

// A window's repaint: many small rectangles, some touching, some overlapping the image's edges.
juce::RectangleList<int> scatteredRectangles (int width, int height)
{
    juce::RectangleList<int> list;
    juce::Random random (11);
    for (int i = 0; i < 40; ++i)
        list.add ({ random.nextInt (width), random.nextInt (height), 3 + random.nextInt (40), 2 + random.nextInt (30) });
    return list;
}

juce::Image destination (juce::Image::PixelFormat format)
{
    juce::Image image (format, 160, 120, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF203040), 0.0f, 0.0f, juce::Colour (0xFFC0A080), 160.0f, 120.0f, false));
    g.fillAll();
    return image;
}

struct CopyCase
{
    const char* name;
    float contextScale;
    juce::Point<int> contextOrigin;
    juce::AffineTransform placement;
    juce::Image::PixelFormat source, target;
    float opacity;
};
} // namespace keptpixelstest

using namespace keptpixelstest;

// Whatever the scale, offset, formats and opacity, the copy through the clip's rectangles gives
// what drawImageTransformed gives, pixel for pixel, including where the renderer has to resample.
TEST (DrawImageOnDevicePixels, GivesTheSamePixelsAsDrawImageTransformed)
{
    const std::vector<CopyCase> cases {
        { "one to one", 1.0f, { 5, 3 }, juce::AffineTransform::translation (13.0f, 7.0f), juce::Image::ARGB, juce::Image::ARGB, 1.0f },
        { "opaque into opaque", 1.0f, { 0, 0 }, juce::AffineTransform::translation (-9.0f, 20.0f), juce::Image::RGB, juce::Image::RGB, 1.0f },
        { "half size, image at device size", 0.5f, { 4, 2 }, juce::AffineTransform::scale (2.0f).translated (30.0f, 18.0f), juce::Image::ARGB, juce::Image::RGB, 1.0f },
        { "double size, image at device size", 2.0f, { 1, 1 }, juce::AffineTransform::scale (0.5f).translated (7.0f, 3.5f), juce::Image::ARGB, juce::Image::ARGB, 1.0f },
        { "a sixteenth of a pixel off", 1.0f, { 0, 0 }, juce::AffineTransform::translation (10.0625f, 4.0f), juce::Image::ARGB, juce::Image::ARGB, 1.0f },
        { "a third of a pixel off, resampled", 1.0f, { 0, 0 }, juce::AffineTransform::translation (10.33f, 4.0f), juce::Image::ARGB, juce::Image::ARGB, 1.0f },
        { "scaled, resampled", 1.0f, { 0, 0 }, juce::AffineTransform::scale (0.9f).translated (6.0f, 2.0f), juce::Image::ARGB, juce::Image::RGB, 1.0f },
        { "half opacity", 1.0f, { 2, 2 }, juce::AffineTransform::translation (3.0f, 9.0f), juce::Image::ARGB, juce::Image::RGB, 0.5f },
        { "invisible", 1.0f, { 0, 0 }, juce::AffineTransform::translation (3.0f, 9.0f), juce::Image::ARGB, juce::Image::ARGB, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto image = patternImage (c.source, 130, 90);
        const auto clip = scatteredRectangles (160, 120);
        const auto draw = [&] (juce::Image& target, bool throughClip) {
            juce::Graphics g (target);
            g.reduceClipRegion (clip);
            g.setOrigin (c.contextOrigin);
            g.addTransform (juce::AffineTransform::scale (c.contextScale));
            g.setColour (juce::Colours::black.withAlpha (c.opacity));
            if (throughClip)
                style::drawImageOnDevicePixels (g, image, c.placement);
            else
                g.drawImageTransformed (image, c.placement, false);
        };

        auto expected = destination (c.target);
        auto actual = destination (c.target);
        draw (expected, false);
        draw (actual, true);
        EXPECT_TRUE (sameImage (actual, expected)) << c.name;
    }
}

namespace keptpixelstest
{
// An opaque panel of gradients with a child whose colour changes, as a meter does in the footer.
// (A translucent component kept as pixels is blended twice, and comes out a level apart at
// places, as with setBufferedToImage.)
class Lamp : public juce::Component
{
public:
    juce::Colour colour { 0xFF30C060 };
    void paint (juce::Graphics& g) override
    {
        g.setColour (colour);
        g.fillEllipse (getLocalBounds().toFloat().reduced (1.5f));
    }
};

class Panel : public juce::Component
{
public:
    Panel()
    {
        addAndMakeVisible (lamp);
        setOpaque (true);
        setSize (150, 100);
        lamp.setBounds (40, 30, 33, 21);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF283038));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF102030), 0.0f, 0.0f, juce::Colour (0x80E0C0A0), 150.0f, 100.0f, true));
        g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (2.0f), 9.0f);
    }

    Lamp lamp;
};

juce::Image paintScaled (juce::Component& c, float scale, const juce::RectangleList<int>* only, juce::Image target = {})
{
    if (target.isNull())
        target = destination (juce::Image::ARGB);
    juce::Graphics g (target);
    if (only != nullptr)
        g.reduceClipRegion (*only);
    g.addTransform (juce::AffineTransform::scale (scale));
    c.paintEntireComponent (g, true);
    return target;
}
} // namespace keptpixelstest

// A component kept as pixels shows what it shows painted directly, at one to one and at half
// size, after a child changed and only the child's pixels were repainted; and the function that
// cuts covered areas keeps the copy out of them.
TEST (KeptPixels, ShowsWhatTheComponentPaintsAndLeavesCoveredAreasAlone)
{
    for (const auto scale : { 1.0f, 0.5f })
    {
        // A cached image is used where a parent paints the component.
        Panel direct, kept;
        juce::Component directParent, keptParent;
        for (auto [parent, panel] : { std::pair { &directParent, &direct }, std::pair { &keptParent, &kept } })
        {
            parent->setSize (150, 100);
            parent->addAndMakeVisible (*panel);
        }
        const auto covered = juce::Rectangle<int> (90, 10, 40, 30);
        kept.setCachedComponentImage (new style::KeptPixels (kept, [covered] (juce::Graphics& g) { g.excludeClipRegion (covered); }));

        // The first picture fills the kept image; outside the covered area it is the direct one.
        auto shown = paintScaled (keptParent, scale, nullptr);
        auto reference = paintScaled (directParent, scale, nullptr);
        const auto coveredPixels = (covered.toFloat() * scale).getSmallestIntegerContainer();
        juce::RectangleList<int> outside (destination (juce::Image::ARGB).getBounds());
        outside.subtract (coveredPixels.expanded (1));
        for (const auto& r : outside)
            EXPECT_TRUE (sameImage (shown.getClippedImage (r).createCopy(), reference.getClippedImage (r).createCopy())) << scale << " " << r.toString();
        EXPECT_TRUE (sameImage (shown.getClippedImage (coveredPixels.reduced (1)).createCopy(),
                                destination (juce::Image::ARGB).getClippedImage (coveredPixels.reduced (1)).createCopy()))
            << "the copy reached into the covered area at scale " << scale;

        // The lamp changes: only its area is marked, and the kept picture follows.
        for (auto* panel : { &direct, &kept })
        {
            panel->lamp.colour = juce::Colour (0xFFE04020);
            panel->lamp.repaint();
        }
        juce::RectangleList<int> marked ((kept.lamp.getBounds().toFloat() * scale).getSmallestIntegerContainer());
        shown = paintScaled (keptParent, scale, &marked, shown);
        reference = paintScaled (directParent, scale, &marked, reference);
        for (const auto& r : outside)
            EXPECT_TRUE (sameImage (shown.getClippedImage (r).createCopy(), reference.getClippedImage (r).createCopy())) << scale << " " << r.toString();
    }
}

namespace keptpixelstest
{
// A spectrum-like line: steep spikes, shallow stretches, and ends beyond the picture on both sides.
juce::Path jaggedLine (float width, float height)
{
    juce::Path line;
    juce::Random random (5);
    for (int i = 0; i <= 96; ++i)
    {
        const auto x = -6.0f + (width + 12.0f) * (float) i / 96.0f;
        const auto y = height * (0.3f + 0.4f * random.nextFloat() * random.nextFloat());
        if (i == 0)
            line.startNewSubPath (x, y);
        else
            line.lineTo (x, y);
    }
    return line;
}

struct FillCase
{
    const char* name;
    float contextScale;
    juce::Point<int> contextOrigin;
    juce::Image::PixelFormat target;
    enum
    {
        verticalGradient,
        horizontalGradient,
        colour
    } fill;
    bool stroke;
};

// The picture with room to its right: a reference filled here has no edge of its own where the
// picture ends, where the renderer shades the last column a level lighter for a shape that goes on.
juce::Image widened (const juce::Image& image)
{
    juce::Image wide (image.getFormat(), image.getWidth() + 40, image.getHeight(), true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            wide.setPixelAt (x, y, image.getPixelAt (x, y));
    return wide;
}
} // namespace keptpixelstest

// Within the clip, a path filled through the clip's rectangles comes out as the same path filled
// with nothing clipped, pixel for pixel, and outside it nothing changes: whatever is repainted
// beside it, a pixel is the same.
TEST (FillPathInClip, GivesWithinTheClipThePixelsOfAnUnclippedFill)
{
    using Fill = FillCase;
    const std::vector<FillCase> cases {
        { "vertical gradient, opaque target", 1.0f, { 0, 0 }, juce::Image::RGB, Fill::verticalGradient, false },
        { "horizontal gradient, half size, moved", 0.5f, { 3, 2 }, juce::Image::ARGB, Fill::horizontalGradient, false },
        { "stroke, translucent colour", 1.0f, { 0, 0 }, juce::Image::ARGB, Fill::colour, true },
        { "stroke, half size, moved, opaque target", 0.5f, { 5, 1 }, juce::Image::RGB, Fill::colour, true },
        { "stroke in a gradient, double size", 2.0f, { 0, 0 }, juce::Image::ARGB, Fill::horizontalGradient, true },
    };

    for (const auto& c : cases)
    {
        const auto area = juce::Rectangle<float> (160.0f, 120.0f) / c.contextScale;
        auto shape = jaggedLine (area.getWidth(), area.getHeight());
        const juce::PathStrokeType stroke (1.15f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        if (! c.stroke)
        {
            shape.lineTo (area.getRight() + 6.0f, area.getBottom());
            shape.lineTo (-6.0f, area.getBottom());
            shape.closeSubPath();
        }

        const auto clip = scatteredRectangles (160, 120);
        const auto draw = [&] (juce::Image& target, bool throughClip) {
            juce::Graphics g (target);
            if (throughClip)
                g.reduceClipRegion (clip);
            g.setOrigin (c.contextOrigin);
            g.addTransform (juce::AffineTransform::scale (c.contextScale));
            if (c.fill == Fill::verticalGradient)
                g.setGradientFill (juce::ColourGradient (juce::Colour (0x38747A7C), 0.0f, 0.0f, juce::Colour (0x05747A7C), 0.0f, area.getHeight(), false));
            else if (c.fill == Fill::horizontalGradient)
                g.setGradientFill (juce::ColourGradient (juce::Colour (0x4CE0A040), 10.0f, 0.0f, juce::Colour (0xFF40A0E0), area.getWidth() - 10.0f, 0.0f, false));
            else
                g.setColour (juce::Colour (0xFF747A7C).withAlpha (0.62f));
            if (c.stroke)
                throughClip ? style::strokePathInClip (g, shape, stroke) : g.strokePath (shape, stroke);
            else
                throughClip ? style::fillPathInClip (g, shape) : g.fillPath (shape);
        };

        const auto before = destination (c.target);
        auto unclipped = widened (before);
        auto actual = before.createCopy();
        draw (unclipped, false);
        draw (actual, true);

        auto expected = before.createCopy();
        for (const auto& r : clip)
            for (int y = r.getY(); y < juce::jmin (r.getBottom(), 120); ++y)
                for (int x = r.getX(); x < juce::jmin (r.getRight(), 160); ++x)
                    expected.setPixelAt (x, y, unclipped.getPixelAt (x, y));
        EXPECT_TRUE (sameImage (actual, expected)) << c.name;
    }
}
