/*
 * Paints one edit-command button in layers, a base, an inset surface and a border, and returns the
 * icon colour for its state.
 */
#include "ui_kit/commands/EditCommandButton.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::controls
{
juce::Colour paintEditCommandButton (juce::Graphics& g, juce::Rectangle<int> bounds, bool enabled, bool hot)
{
    const auto& tokens = style::editCommandTokens();
    const auto& palette = style::palette();
    const auto r = bounds.toFloat();
    const auto radius = (float) tokens.cornerRadius;

    const auto surface = hot ? tokens.surfaceHovered : (enabled ? tokens.surfaceNormal : tokens.surfaceDisabled);
    style::drawButtonBase (g, r, hot, palette.accent, radius);

    // Hovered, the inset surface is skipped and the base alone shows.
    if (! hot)
    {
        // Inset by 1 px and clamped at 0, so a tiny button gets an empty rectangle rather than a
        // negative one.
        const auto inner = juce::Rectangle<float> (r.getX() + 1.0f, r.getY() + 1.0f,
                                                   juce::jmax (0.0f, r.getWidth() - 2.0f),
                                                   juce::jmax (0.0f, r.getHeight() - 2.0f));
        g.setColour (surface.withAlpha (0.92f));
        g.fillRoundedRectangle (inner, juce::jmax (radius - 1.0f, 0.0f));
    }

    // The half-pixel inset puts the border's centre line inside the bounds.
    const auto edge = juce::Rectangle<float> (r.getX() + 0.5f, r.getY() + 0.5f,
                                              juce::jmax (0.0f, r.getWidth() - 1.0f),
                                              juce::jmax (0.0f, r.getHeight() - 1.0f));
    g.setColour (enabled ? tokens.border : palette.outlineFaint);
    g.drawRoundedRectangle (edge, radius, style::strokeWidths().strokeThin);

    // Disabled wins over hot, though the pair control passes hot only for enabled buttons.
    if (! enabled)
        return tokens.iconDisabled;
    return hot ? tokens.iconHovered : tokens.iconNormal;
}
} // namespace harrowvane::ui_velmar::controls
