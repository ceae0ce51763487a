/*
 * Renders each style drawing primitive into an 80 by 60 image over a fixed background and checks
 * the pixels with the ImageProbe helpers. A shared table lists every primitive that draws into a
 * rectangle, with a flag for those that set a clip of their own. The tests cover empty rectangles
 * drawing nothing and clipping primitives restoring the graphics state. They also cover glow and
 * halo clamping their intensity, top-to-bottom shading of surfaces, the knob cap staying inside
 * its circle, and the button base showing its on/off state.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/style/DrawingPrimitives.h"

#include <functional>
#include <vector>

namespace drawing_primitives_test
{
namespace style = harrowvane::ui_velmar::style;
using namespace harrowvane::testing;

namespace
{
using Draw = std::function<void (juce::Graphics&, juce::Rectangle<float>)>;

// A rectangle primitive with a label for failure messages, so one loop can run the same check on
// every entry.
struct NamedDraw
{
    const char* name;
    Draw draw;
    bool clips; // draws inside a clip of its own, which it must undo
};

// The accent passed to primitives that take a colour. The background differs from it, so any drawn
// pixel shows up against an untouched render.
const juce::Colour orange { 0xFFF67F2D };
const juce::Colour background { 0xFF406080 };

// Wraps each primitive in a common signature, with a corner radius of 5 and fixed extra arguments,
// so only the target rectangle varies between tests.
std::vector<NamedDraw> everyRectangleDrawing()
{
    return {
        { "raised", [] (auto& g, auto r) { style::drawRaisedSurface (g, r, orange, 5.0f); }, true },
        { "recessed", [] (auto& g, auto r) { style::drawRecessedSurface (g, r, orange, 5.0f); }, true },
        { "vignette", [] (auto& g, auto r) { style::drawVignette (g, r, 5.0f); }, true },
        { "edge lines", [] (auto& g, auto r) { style::drawEdgeHighlightLines (g, r, 5.0f, 1.0f); }, true },
        { "inner shade", [] (auto& g, auto r) { style::drawInnerShade (g, r, 5.0f, 1.0f); }, true },
        { "halo", [] (auto& g, auto r) { style::drawHaloOutline (g, r, orange, 5.0f, 1.0f); }, false },
        { "knob cap", [] (auto& g, auto r) { style::drawKnobCap (g, r, orange, juce::Colours::black); }, false },
        { "button on", [] (auto& g, auto r) { style::drawButtonBase (g, r, true, orange, 5.0f); }, true },
        { "button off", [] (auto& g, auto r) { style::drawButtonBase (g, r, false, orange, 5.0f); }, true },
        { "meter well", [] (auto& g, auto r) { style::drawMeterWell (g, r, 5.0f); }, true },
        { "brushed", [] (auto& g, auto r) { style::drawBrushedTexture (g, r, 5.0f, 1.0f); }, true },
        { "noise", [] (auto& g, auto r) { style::drawNoiseTexture (g, r, 5.0f, 1.0f); }, true },
    };
}

// Every test image shares one size and background, so two renders compare pixel for pixel.
juce::Image render (const std::function<void (juce::Graphics&)>& draw)
{
    return renderDrawing (80, 60, draw, background);
}
} // namespace

TEST (DrawingPrimitives, EmptyRectanglesDrawNothing)
{
    const auto untouched = render ([] (juce::Graphics&) {});
    // Zero and negative widths and heights, each on one axis only, so a primitive must check both
    // dimensions before drawing.
    const juce::Rectangle<float> empties[] = { { 10, 10, 0, 30 }, { 10, 10, 40, 0 }, { 10, 10, -5, 30 }, { 10, 10, 40, -1 } };

    for (const auto& d : everyRectangleDrawing())
    {
        // Each one really draws on a proper rectangle, so an unchanged image means it skipped.
        EXPECT_FALSE (sameImage (render ([&] (auto& g) { d.draw (g, { 10, 10, 40, 30 }); }), untouched)) << d.name;
        // A primitive given an empty rectangle must leave the image identical to the blank render.
        for (const auto& r : empties)
            EXPECT_TRUE (sameImage (render ([&] (auto& g) { d.draw (g, r); }), untouched)) << d.name << " " << r.toString();
    }
}

// After a clipping primitive returns, a full red fill must cover the whole image. If the primitive
// left its clip in place, pixels outside its rectangle would keep the background and the check
// would fail.
TEST (DrawingPrimitives, ClippingDrawingsRestoreTheGraphicsState)
{
    for (const auto& d : everyRectangleDrawing())
    {
        // Halo and knob cap set no clip of their own, so there is nothing for them to restore.
        if (! d.clips)
            continue;
        const auto image = render ([&] (juce::Graphics& g) {
            d.draw (g, { 10, 10, 40, 30 });
            g.fillAll (juce::Colours::red);
        });
        EXPECT_TRUE (areaIs (image, image.getBounds(), juce::Colours::red, 0)) << d.name;
    }
}

TEST (DrawingPrimitives, GlowAndHaloClampTheirIntensity)
{
    const auto untouched = render ([] (juce::Graphics&) {});
    // Glow centred in the 80 by 60 image, so a radius of 20 stays inside it.
    const auto glow = [] (float radius, float k) {
        return render ([=] (juce::Graphics& g) { style::drawGlow (g, { 40, 30 }, radius, orange, k); });
    };
    const auto halo = [] (float k) {
        // The rectangle starts at half-pixel coordinates, so its left edge at x 10.5 leaves column
        // 9 just outside it, where the ring is probed below.
        return render ([=] (juce::Graphics& g) { style::drawHaloOutline (g, { 10.5f, 10.5f, 40, 30 }, orange, 4.0f, k); });
    };

    EXPECT_TRUE (sameImage (glow (20.0f, 1.5f), glow (20.0f, 1.0f)));
    EXPECT_FALSE (sameImage (glow (20.0f, 0.5f), glow (20.0f, 1.0f)));
    for (const auto& [radius, k] : { std::pair { 0.0f, 1.0f }, { -3.0f, 1.0f }, { 20.0f, 0.0f }, { 20.0f, -1.0f } })
        EXPECT_TRUE (sameImage (glow (radius, k), untouched)) << radius << " " << k;

    EXPECT_TRUE (sameImage (halo (2.0f), halo (1.0f)));
    EXPECT_TRUE (sameImage (halo (0.0f), untouched));
    EXPECT_TRUE (sameImage (halo (-0.5f), untouched));

    // The halo ring sits one pixel outside the rectangle, at alpha 0.07 of the colour.
    const auto onClear = renderDrawing (80, 60, [] (juce::Graphics& g) {
        style::drawHaloOutline (g, { 10.5f, 10.5f, 40, 30 }, orange, 4.0f, 2.0f);
    });
    // 0.07 of 255 is 17.85, which rounds to 18, and one level either way is allowed. The intensity
    // of 2.0 is clamped to 1, so the full 0.07 applies.
    EXPECT_NEAR (onClear.getPixelAt (9, 25).getAlpha(), juce::roundToInt (0.07f * 255.0f), 1);
    // Column 20 lies inside the rectangle, where the halo must leave the clear image fully
    // transparent.
    EXPECT_EQ (onClear.getPixelAt (20, 25).getAlpha(), 0);
}

// Corner radius 0 over the whole 80 by 60 area, so every probed pixel lies on the surface and none
// on a rounded corner.
TEST (DrawingPrimitives, SurfacesShadeFromTopToBottom)
{
    const juce::Colour base { 0xFF305070 };
    const auto raised = render ([&] (juce::Graphics& g) { style::drawRaisedSurface (g, { 0, 0, 80, 60 }, base, 0.0f); });
    const auto recessed = render ([&] (juce::Graphics& g) { style::drawRecessedSurface (g, { 0, 0, 80, 60 }, base, 0.0f); });

    // Raised: near the base in the middle (gradient stop at 0.42, no vignette inside 0.55).
    EXPECT_TRUE (pixelIs (raised, 40, 27, base, 3));
    // The raised surface is lighter at the top: the blue channel near row 3 exceeds that near row
    // 56.
    EXPECT_GT (raised.getPixelAt (40, 3).getBlue(), raised.getPixelAt (40, 56).getBlue());

    // Recessed: dark at the top, the base itself at the bottom.
    EXPECT_TRUE (pixelIs (recessed, 40, 59, base, 3));
    // The recessed surface runs the other way: darker near the top than near the bottom.
    EXPECT_LT (recessed.getPixelAt (40, 12).getBlue(), recessed.getPixelAt (40, 50).getBlue());
}

// A white cap in a 40 by 40 box. Pixels two in from the box corners lie outside the circle and
// must stay exactly background. The top of the cap must be redder, that is lighter, than the
// bottom.
TEST (DrawingPrimitives, KnobCapStaysInsideItsEllipse)
{
    const auto image = render ([] (juce::Graphics& g) {
        style::drawKnobCap (g, { 10, 10, 40, 40 }, juce::Colours::white, juce::Colours::black);
    });
    EXPECT_TRUE (pixelIs (image, 12, 12, background, 0)); // corner of the box, outside the circle
    EXPECT_TRUE (pixelIs (image, 48, 48, background, 0));
    EXPECT_GT (image.getPixelAt (30, 16).getRed(), image.getPixelAt (30, 44).getRed());
}

// Probes the middle of the body at (30, 30). The on state must be lighter and must lean further
// towards red over blue, from the orange accent, than the off state.
TEST (DrawingPrimitives, ButtonBaseShowsItsState)
{
    const auto on = render ([] (juce::Graphics& g) { style::drawButtonBase (g, { 10, 10, 40, 30 }, true, orange, 5.0f); });
    const auto off = render ([] (juce::Graphics& g) { style::drawButtonBase (g, { 10, 10, 40, 30 }, false, orange, 5.0f); });
    // The on body is lighter (base 0xFF14181C against 0xFF0A0D10) and tinted by the accent.
    EXPECT_GT (on.getPixelAt (30, 30).getRed(), off.getPixelAt (30, 30).getRed());
    EXPECT_GT (on.getPixelAt (30, 30).getRed() - on.getPixelAt (30, 30).getBlue(),
               off.getPixelAt (30, 30).getRed() - off.getPixelAt (30, 30).getBlue());
    EXPECT_EQ (off.getPixelAt (9, 25), background); // nothing outside the body when off
}
} // namespace drawing_primitives_test
