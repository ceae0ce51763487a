/*
 * Paints the window's background layers in a fixed order: a flat fill, a vertical gradient card, a
 * radial glow, texture and vignette, the outline, edge highlights, and a faint top line.
 * getContentBounds gives the area inside the shell margin where other components belong. Later
 * layers cover earlier ones, so reordering the calls changes the result.
 */
#include "ui_kit/primitives/RootBackground.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::primitives
{
RootBackground::RootBackground()
{
    // The flat fillAll covers every pixel, so JUCE may skip painting whatever lies behind this
    // component.
    setOpaque (true);
}

juce::Rectangle<int> RootBackground::getContentBounds() const
{
    return getLocalBounds().reduced (style::layoutMetrics().shellMargin);
}

void RootBackground::paint (juce::Graphics& g)
{
    const auto& palette = style::palette();
    const auto radius = (float) style::surfaceRadii().windowRadius;
    const auto b = getLocalBounds().toFloat();
    const juce::Rectangle<float> inner { b.getX() + 0.5f, b.getY() + 0.5f,
                                         juce::jmax (0.0f, b.getWidth() - 1.0f), juce::jmax (0.0f, b.getHeight() - 1.0f) };
    const auto cx = inner.getX() + inner.getWidth() / 2.0f;
    const auto cy = inner.getY() + inner.getHeight() / 2.0f;

    // Fills the corners outside the rounded card, which the rounded layers below leave uncovered.
    g.fillAll (palette.backgroundBase);

    juce::ColourGradient body (palette.backgroundTop, cx, inner.getY(), palette.backgroundBase, cx, inner.getBottom(), false);
    // A third stop at 55% of the height, between the top and base colours.
    body.addColour (0.55, palette.backgroundMid);
    g.setGradientFill (body);
    g.fillRoundedRectangle (inner, radius);

    const juce::Colour clear { 0x00000000 };
    // Radial, because the last argument is true. The centre sits 18% of the height above the
    // middle, and the radius reaches the point 48% of the width right and 18% of the height below
    // the middle.
    juce::ColourGradient glow (palette.backgroundGlow.withAlpha (0.14f), cx, cy - 0.18f * inner.getHeight(),
                               clear, cx + 0.48f * inner.getWidth(), cy + 0.18f * inner.getHeight(), true);
    glow.addColour (0.38, palette.backgroundGlow.withAlpha (0.055f));
    // Fully transparent from 72% of the radius outwards, so the glow fades before the card's edge.
    glow.addColour (0.72, clear);
    g.setGradientFill (glow);
    g.fillRoundedRectangle (inner, radius);

    style::drawBrushedTexture (g, inner, radius, 0.018f);
    style::drawVignette (g, inner, radius);

    g.setColour (palette.outline);
    g.drawRoundedRectangle (inner, radius, style::strokeWidths().strokeThin);

    style::drawEdgeHighlightLines (g, inner, radius, 0.05f);

    g.setColour (juce::Colours::white.withAlpha (0.045f));
    // Faint highlight one pixel below the top edge, running from one corner radius to the other so
    // it does not cross the rounded corners.
    g.drawLine (inner.getX() + radius, inner.getY() + 1.0f, inner.getX() + inner.getWidth() - radius, inner.getY() + 1.0f, 1.0f);
}
} // namespace harrowvane::ui_velmar::primitives
