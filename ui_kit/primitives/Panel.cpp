/*
 * Paints a rounded card and reports the area inside it for content. An int variant picks the
 * corner radius and padding, and an int tone picks the body colour, outline colour and stroke
 * width, through the lookup helpers. Each setter repaints only when its value changes.
 * getContentBounds and paint both depend on whether the title is set, so the title band is
 * reserved only for a titled panel.
 */
#include "ui_kit/primitives/Panel.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::primitives
{
namespace
{
float cornerRadiusFor (int variant)
{
    const auto& radii = style::surfaceRadii();
    // Variants 1 and 3 share the tight radius, 4 uses the small radius, and all others use the
    // default.
    if (variant == 1 || variant == 3)
        return (float) radii.panelRadiusTight;
    if (variant == 4)
        return (float) radii.panelRadiusSmall;
    return (float) radii.panelRadius;
}

int paddingFor (int variant)
{
    const auto& metrics = style::layoutMetrics();
    // Variant 1 keeps the default padding even though it has tight corners.
    switch (variant)
    {
        case 2: return metrics.panelPaddingTight;
        case 3: return metrics.panelPaddingSide;
        case 4: return metrics.panelPaddingCompact;
        default: return metrics.panelPadding;
    }
}

juce::Colour bodyColourFor (int tone)
{
    const auto& palette = style::palette();
    switch (tone)
    {
        case 1: return palette.panelBaseAlt;
        case 2: return palette.panelBaseHot;
        // Tone 3 is the base body colour at 52% of its alpha, so what lies behind shows through.
        case 3: return palette.panelBase.withMultipliedAlpha (0.52f);
        default: return palette.panelBase;
    }
}

juce::Colour outlineColourFor (int tone)
{
    const auto& palette = style::palette();
    switch (tone)
    {
        case 1: return palette.outlineSoft;
        case 2: return palette.outlineAccent;
        case 3: return palette.outlineFaint;
        default: return palette.outline;
    }
}

float strokeWidthFor (int tone)
{
    const auto& strokes = style::strokeWidths();
    // Tone 3 falls through to the thin stroke, like tone 0.
    if (tone == 1)
        return strokes.strokeMedium;
    if (tone == 2)
        return strokes.strokeThick;
    return strokes.strokeThin;
}

int titleBandHeight()
{
    // The title's top offset plus its rounded font size. Example: an offset of 8 with a 12.6-point
    // title would reserve 8 + 13 = 21.
    return style::layoutMetrics().panelTitleTop + juce::roundToInt (style::typography().panelTitleSize);
}
} // namespace

Panel::Panel (int initialVariant) : variant (initialVariant) {}

void Panel::setVariant (int newVariant)
{
    if (newVariant == variant)
        return;
    variant = newVariant;
    repaint();
}

void Panel::setTone (int newTone)
{
    if (newTone == tone)
        return;
    tone = newTone;
    repaint();
}

void Panel::setTitle (const juce::String& newTitle)
{
    if (newTitle == title)
        return;
    title = newTitle;
    repaint();
}

juce::Rectangle<int> Panel::getContentBounds() const
{
    // Padding is removed on all four sides first; the title band comes out of what remains.
    auto content = getLocalBounds().reduced (paddingFor (variant));
    if (title.isNotEmpty())
        content.removeFromTop (juce::jmin (content.getHeight(), titleBandHeight()));
    return content;
}

void Panel::paint (juce::Graphics& g)
{
    const auto& palette = style::palette();
    const auto radius = cornerRadiusFor (variant);
    const auto b = getLocalBounds().toFloat();
    // The outline is aligned like in the popup: half a pixel in and one pixel smaller, clamped at
    // zero.
    const juce::Rectangle<float> inner { b.getX() + 0.5f, b.getY() + 0.5f,
                                         juce::jmax (0.0f, b.getWidth() - 1.0f), juce::jmax (0.0f, b.getHeight() - 1.0f) };

    g.setColour (palette.dropShadow);
    // The shadow is drawn one pixel lower and before the surface, so only a 1-pixel strip shows
    // below the card.
    g.fillRoundedRectangle (inner.translated (0.0f, 1.0f), radius);

    style::drawRaisedSurface (g, inner, bodyColourFor (tone), radius);

    g.setColour (palette.panelSheen);
    // Sheen over at most the top 28 pixels, or the whole card if it is shorter.
    g.fillRoundedRectangle (inner.withHeight (juce::jmin (inner.getHeight(), 28.0f)), radius);

    if (tone == 2)
    {
        g.setColour (palette.accentWash);
        // The accent wash is inset one pixel so it stays inside the outline drawn after it.
        g.fillRoundedRectangle ({ inner.getX() + 1.0f, inner.getY() + 1.0f,
                                  juce::jmax (0.0f, inner.getWidth() - 2.0f), juce::jmax (0.0f, inner.getHeight() - 2.0f) },
                                radius);
        style::drawHaloOutline (g, inner, palette.accent, radius, 0.35f);
    }

    g.setColour (outlineColourFor (tone));
    // The outline is drawn last among the surface layers, so it sits over the wash and the halo.
    g.drawRoundedRectangle (inner, radius, strokeWidthFor (tone));

    if (title.isEmpty())
        return;

    const auto& metrics = style::layoutMetrics();
    const auto titleSize = style::typography().panelTitleSize;
    const auto area = getLocalBounds();
    // Inset from the sides by panelTitleInset at panelTitleTop, 2 pixels taller than the rounded
    // font size. The band getContentBounds reserves is sized from the same values.
    const juce::Rectangle<int> titleArea { area.getX() + metrics.panelTitleInset,
                                           area.getY() + metrics.panelTitleTop,
                                           juce::jmax (0, area.getWidth() - 2 * metrics.panelTitleInset),
                                           juce::roundToInt (titleSize) + 2 };
    g.setColour (tone == 2 ? palette.accent : palette.textSecondary);
    g.setFont (style::uiFont (titleSize, style::FontWeight::bold));
    // The stored title keeps its case; only the drawn text is upper case.
    g.drawText (title.toUpperCase(), titleArea, juce::Justification::centredLeft, true);
}
} // namespace harrowvane::ui_velmar::primitives
