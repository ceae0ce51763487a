/*
 * Paints one readout box from its tokens: a recessed surface with a thin outline, then a label
 * line and a value line. Both lines are left-aligned inside the horizontal padding.
 */
#include "ui_kit/controls/StatusReadoutPainter.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
void paintStatusReadout (juce::Graphics& g, juce::Rectangle<int> b, const style::StatusReadoutTokens& tokens,
                         const juce::String& label, const juce::String& value, bool enabled)
{
    // The rectangle sits half a pixel in and one pixel smaller, so the thin outline lands on pixel
    // centres inside the bounds; its size clamps at zero.
    const auto r = juce::Rectangle<float> ((float) b.getX() + 0.5f, (float) b.getY() + 0.5f,
                                           (float) juce::jmax (b.getWidth() - 1, 0), (float) juce::jmax (b.getHeight() - 1, 0));
    const auto radius = (float) tokens.cornerRadius;

    style::drawRecessedSurface (g, r, enabled ? tokens.fill : tokens.disabledFill, radius);
    g.setColour (tokens.outline);
    g.drawRoundedRectangle (r, radius, style::strokeWidths().strokeThin);

    const auto textX = b.getX() + tokens.horizontalPadding;
    // The text width never goes negative when the padding exceeds half the width.
    const auto textW = juce::jmax (b.getWidth() - 2 * tokens.horizontalPadding, 0);

    g.setFont (style::uiFont (tokens.labelFontSize));
    g.setColour (enabled ? tokens.labelColour : tokens.disabledText);
    // Rows have fixed heights, 14 for the label and 18 for the value, at the tokens' top offsets,
    // and text that is too long is cut with an ellipsis.
    g.drawText (label, juce::Rectangle<int> (textX, b.getY() + tokens.labelTop, textW, 14), juce::Justification::centredLeft, true);

    g.setFont (style::uiFont (tokens.valueFontSize));
    g.setColour (enabled ? tokens.valueColour : tokens.disabledText);
    g.drawText (value, juce::Rectangle<int> (textX, b.getY() + tokens.valueTop, textW, 18), juce::Justification::centredLeft, true);
}
} // namespace harrowvane::ui_velmar::controls
