/*
 * Paints the kit's surfaces from layered fills inside a rounded rectangle: a base colour, a
 * vertical gradient over it, then clipped shading, a vignette or highlight lines. Raised and
 * recessed surfaces are built from the smaller painters, button bases and meter wells are built on
 * the recessed one, and the textures tile one of the cached grain images. Painters that clip wrap
 * the clip in a saved state; painters that only fill leave behind the fill or colour they set on
 * the graphics.
 */
#include "ui_kit/style/DrawingPrimitives.h"

#include "ui_kit/style/GrainTextures.h"

namespace harrowvane::ui_velmar::style
{
namespace
{
bool isEmpty (juce::Rectangle<float> r) noexcept
{
    // Written as a negated test so that NaN sizes also count as empty.
    return ! (r.getWidth() > 0.0f && r.getHeight() > 0.0f);
}

juce::Rectangle<float> rectNotBelowZero (float x, float y, float w, float h) noexcept
{
    return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
}

const juce::Colour transparentBlack { 0x00000000 };
const juce::Colour transparentWhite { 0x00FFFFFF };

void drawTiled (juce::Graphics& g, juce::Rectangle<float> r, float radius, float opacity, const juce::Image& tile)
{
    // The negated test also rejects a NaN opacity.
    if (isEmpty (r) || ! (opacity > 0.0f))
        return;

    juce::Graphics::ScopedSaveState saved (g);
    clipToRoundedRect (g, r, radius);
    g.setOpacity (opacity);

    // Whole images at whole-pixel positions; the clip trims the last row and column.
    const auto tw = (float) tile.getWidth();
    const auto th = (float) tile.getHeight();
    // Tiles start at the rectangle's top-left and step by the tile size, and drawImageAt truncates
    // each position to whole pixels, so the grain is copied without resampling. A 256-wide tile
    // over a 600-wide rectangle at x 0 is drawn at 0, 256 and 512.
    for (float py = r.getY(); py < r.getBottom(); py += th)
        for (float px = r.getX(); px < r.getRight(); px += tw)
            g.drawImageAt (tile, (int) px, (int) py, false);

    g.setOpacity (1.0f);
}
} // namespace

void clipToRoundedRect (juce::Graphics& g, juce::Rectangle<float> r, float radius)
{
    juce::Path path;
    path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), radius, radius);
    g.reduceClipRegion (path);
}

void drawInnerShade (juce::Graphics& g, juce::Rectangle<float> r, float radius, float alpha)
{
    if (isEmpty (r))
        return;

    juce::Graphics::ScopedSaveState saved (g);
    clipToRoundedRect (g, r, radius);

    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

    // Top shadow: full alpha at the upper edge, fading out over 30% of the height but no more than
    // 8 px, filled over a band at most 10 px tall. A 20 px high box fades over 6 px.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (alpha), x, y,
                                             transparentBlack, x, y + juce::jmin (0.3f * h, 8.0f), false));
    g.fillRect (rectNotBelowZero (x, y, w, juce::jmin (h, 10.0f)));

    // A weaker left shadow at 55% of the alpha, fading over 30% of the width up to 6 px, so the
    // top edge comes out darker than the left.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.55f * alpha), x, y,
                                             transparentBlack, x + juce::jmin (0.3f * w, 6.0f), y, false));
    g.fillRect (rectNotBelowZero (x, y, juce::jmin (w, 8.0f), h));
}

void drawRecessedSurface (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour base, float radius)
{
    if (isEmpty (r))
        return;

    g.setColour (base.darker (0.07f));
    g.fillRoundedRectangle (r, radius);

    // The gradient runs from 14% darker at the top, through 7% darker at 35% of the height, to the
    // base colour at the bottom, over a flat 7%-darker fill, so the recess is darkest just under
    // its upper edge.
    juce::ColourGradient gradient (base.darker (0.14f), r.getX(), r.getY(), base, r.getX(), r.getBottom(), false);
    gradient.addColour (0.35, base.darker (0.07f));
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (r, radius);

    drawInnerShade (g, r, radius, 0.32f);
}

void drawVignette (juce::Graphics& g, juce::Rectangle<float> r, float radius)
{
    if (isEmpty (r))
        return;

    juce::Graphics::ScopedSaveState saved (g);
    clipToRoundedRect (g, r, radius);

    const auto centre = r.getCentre();
    // The radial gradient runs from the centre to a point offset by d on both axes. It stays clear
    // out to 55% of that reach and darkens towards black at alpha 0.22 beyond it, so only the
    // edges and corners dim. For a 100 x 40 rectangle d is 55.
    const auto d = 0.55f * juce::jmax (r.getWidth(), r.getHeight());
    juce::ColourGradient gradient (transparentBlack, centre.x, centre.y,
                                   juce::Colours::black.withAlpha (0.22f), centre.x + d, centre.y + d, true);
    gradient.addColour (0.55, transparentBlack);
    g.setGradientFill (gradient);
    g.fillRect (r);
}

void drawEdgeHighlightLines (juce::Graphics& g, juce::Rectangle<float> r, float radius, float alpha)
{
    if (isEmpty (r))
        return;

    juce::Graphics::ScopedSaveState saved (g);
    clipToRoundedRect (g, r, radius);

    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    g.setColour (juce::Colours::white.withAlpha (alpha));
    // A full-alpha top line and a 65%-alpha left line, each offset half a pixel to land on pixel
    // centres. Both are shortened by the radius at each end so they stop where the corners start
    // to curve.
    g.drawLine (x + radius, y + 0.5f, x + w - radius, y + 0.5f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.65f * alpha));
    g.drawLine (x + 0.5f, y + radius, x + 0.5f, y + h - radius, 1.0f);
}

void drawRaisedSurface (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour base, float radius)
{
    if (isEmpty (r))
        return;

    g.setColour (base);
    g.fillRoundedRectangle (r, radius);

    // Light-to-dark gradient: 6% brighter at the top, the base colour at 42%, 5% darker at 78% and
    // 9% darker at the bottom.
    juce::ColourGradient gradient (base.brighter (0.06f), r.getX(), r.getY(),
                                   base.darker (0.09f), r.getX(), r.getBottom(), false);
    gradient.addColour (0.42, base);
    gradient.addColour (0.78, base.darker (0.05f));
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (r, radius);

    drawVignette (g, r, radius);
    drawEdgeHighlightLines (g, r, radius, 0.06f);
}

void drawHaloOutline (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, float radius, float intensity)
{
    if (isEmpty (r) || ! (intensity > 0.0f))
        return;

    // Intensity above 1 is capped, so the halo's alpha never exceeds 0.07; drawButtonBase's 0.08
    // gives 0.0056. The halo is stroked one pixel outside the rectangle, with the radius grown to
    // match.
    g.setColour (colour.withAlpha (juce::jmin (intensity, 1.0f) * 0.07f));
    g.drawRoundedRectangle (rectNotBelowZero (r.getX() - 1.0f, r.getY() - 1.0f, r.getWidth() + 2.0f, r.getHeight() + 2.0f),
                            radius + 1.0f, 1.0f);
}

void drawGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float intensity)
{
    if (! (radius > 0.0f) || ! (intensity > 0.0f))
        return;

    // Intensity is clamped to 0..1 and scales a centre alpha of 0.1 and an alpha of 0.03 at 55% of
    // the gradient's reach.
    const auto k = juce::jlimit (0.0f, 1.0f, intensity);
    juce::ColourGradient gradient (colour.withAlpha (0.1f * k), centre.x, centre.y,
                                   colour.withAlpha (0.0f), centre.x + radius, centre.y + radius, true);
    gradient.addColour (0.55, colour.withAlpha (0.03f * k));
    g.setGradientFill (gradient);
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}

void drawKnobCap (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom)
{
    if (isEmpty (r))
        return;

    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

    g.setGradientFill (juce::ColourGradient (top, x + w / 2.0f, y, bottom, x + w / 2.0f, y + h, false));
    g.fillEllipse (r);

    // m is half the shorter side and sets the reach of the highlight and shade gradients. The
    // inner ellipse is inset by 4% of the width on every side, so the width sets the vertical
    // inset too.
    const auto m = juce::jmin (w, h) / 2.0f;
    const auto inner = rectNotBelowZero (x + 0.04f * w, y + 0.04f * w, 0.92f * w, h - 0.08f * w);

    // A white highlight centred up and left of the middle and a black shade centred down and
    // right, both filled over the inner ellipse, followed by a faint white rim.
    const juce::Point<float> light { x + 0.32f * w, y + 0.18f * h };
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.22f), light.x, light.y,
                                             transparentWhite, light.x + 0.85f * m, light.y + 0.85f * m, true));
    g.fillEllipse (inner);

    const juce::Point<float> shade { x + 0.72f * w, y + 0.85f * h };
    g.setGradientFill (juce::ColourGradient (transparentBlack, shade.x, shade.y,
                                             juce::Colours::black.withAlpha (0.35f), shade.x + 0.75f * m,
                                             shade.y + 0.75f * m, true));
    g.fillEllipse (inner);

    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawEllipse (rectNotBelowZero (x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f), 1.0f);
}

void drawButtonBase (juce::Graphics& g, juce::Rectangle<float> r, bool on, juce::Colour accent, float radius)
{
    if (isEmpty (r))
        return;

    // One fixed base colour for on and another for off. The on state adds only a faint accent
    // wash, inset by a pixel, and a halo; the off state gets highlight lines instead.
    drawRecessedSurface (g, r, juce::Colour (on ? 0xFF14181Cu : 0xFF0A0D10u), radius);

    if (! on)
    {
        drawEdgeHighlightLines (g, r, radius, 0.05f);
        return;
    }

    g.setColour (accent.withAlpha (0.025f));
    g.fillRoundedRectangle (rectNotBelowZero (r.getX() + 1.0f, r.getY() + 1.0f, r.getWidth() - 2.0f, r.getHeight() - 2.0f),
                            juce::jmax (0.0f, radius - 1.0f));
    drawHaloOutline (g, r, accent, radius, 0.08f);
}

void drawMeterWell (juce::Graphics& g, juce::Rectangle<float> r, float radius)
{
    drawRecessedSurface (g, r, juce::Colour (0xFF070A0Cu), radius);
}

void drawBrushedTexture (juce::Graphics& g, juce::Rectangle<float> r, float radius, float opacity)
{
    drawTiled (g, r, radius, opacity, brushedTextureImage());
}

void drawNoiseTexture (juce::Graphics& g, juce::Rectangle<float> r, float radius, float opacity)
{
    drawTiled (g, r, radius, opacity, noiseTextureImage());
}
} // namespace harrowvane::ui_velmar::style
