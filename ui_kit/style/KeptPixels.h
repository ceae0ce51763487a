#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace harrowvane::ui_velmar::style
{
/** Draws an image as Graphics::drawImageTransformed does, with the current colour's alpha. Where
    the transform puts the image on whole device pixels of the software renderer and the colour
    is opaque, the clip is cut to the image as a list of rectangles: under a clip of many small rectangles (a window's
    repaint), drawImageTransformed first turns the image's whole area into an edge table and cuts
    every gap between the rectangles out of it, which costs far more than copying the pixels.
    The pixels are the same either way. */
void drawImageOnDevicePixels (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& placement);

/** Fills a path with the current fill, as Graphics::fillPath does. Under the software renderer's
    clip of several rectangles (a window's repaint), fillPath builds the path's edge table over the
    clip's bounds and then cuts each gap between the rectangles out of it, a pass over the rows per
    gap; here the table's runs are cut to the rectangles as they are drawn. The table also reaches
    a column past the clip, where fillPath's ends at the clip's bounds and shades its last column a
    level lighter wherever the path goes on: a pixel comes out the same whatever else is repainted
    with it, as with nothing clipped. */
void fillPathInClip (juce::Graphics& g, const juce::Path& path);

/** Strokes a path as Graphics::strokePath does, filling the outline with fillPathInClip. */
void strokePathInClip (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke);

/** A component kept as pixels, children included, as setBufferedToImage keeps it, and put back
    with drawImageOnDevicePixels. An optional function cuts from the clip what need not be copied
    because something opaque covers it anyway. */
class KeptPixels : public juce::CachedComponentImage
{
public:
    using CutCovered = std::function<void (juce::Graphics&)>;

    explicit KeptPixels (juce::Component& ownerToUse, CutCovered cutCoveredToUse = {});

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    juce::Component& owner;
    CutCovered cutCovered;
    juce::Image image;
    juce::RectangleList<int> valid;
};
} // namespace harrowvane::ui_velmar::style
