/*
 * Paints the shared readout frame. A recessed rounded box in the token colours comes first, then
 * the fixed label in a small font and the subclass's value text in a larger one, both left-aligned
 * inside the horizontal padding. A disabled readout switches to the disabled fill and text colour,
 * while the outline colour stays the same.
 */
#include "ui_kit/status/StatusReadoutControl.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
StatusReadoutControl::StatusReadoutControl (const style::StatusReadoutTokens& readoutTokens, juce::String labelText)
    : tokens (readoutTokens), label (std::move (labelText))
{
    setSize (tokens.width, tokens.height);
}

StatusReadoutControl::~StatusReadoutControl() = default;

void StatusReadoutControl::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds();
    const auto enabled = isEnabled();
    // Inset by half a pixel and shrunk by one so the outline lies on pixel centres inside the
    // bounds. jmax keeps a zero-sized component from getting a negative size.
    const auto r = juce::Rectangle<float> ((float) b.getX() + 0.5f, (float) b.getY() + 0.5f,
                                           (float) juce::jmax (b.getWidth() - 1, 0), (float) juce::jmax (b.getHeight() - 1, 0));
    const auto radius = (float) tokens.cornerRadius;

    style::drawRecessedSurface (g, r, enabled ? tokens.fill : tokens.disabledFill, radius);
    g.setColour (tokens.outline);
    g.drawRoundedRectangle (r, radius, style::strokeWidths().strokeThin);

    const auto textX = b.getX() + tokens.horizontalPadding;
    // jmax keeps the text width from going negative when the component is narrower than twice the
    // padding. The label box is 14 px tall and the value box 18 px, each placed from its own top
    // token, and drawText's last argument shortens overlong text with an ellipsis.
    const auto textW = juce::jmax (b.getWidth() - 2 * tokens.horizontalPadding, 0);

    g.setFont (style::uiFont (tokens.labelFontSize));
    g.setColour (enabled ? tokens.labelColour : tokens.disabledText);
    g.drawText (getLabelText(), juce::Rectangle<int> (textX, b.getY() + tokens.labelTop, textW, 14),
                juce::Justification::centredLeft, true);

    g.setFont (style::uiFont (tokens.valueFontSize));
    g.setColour (enabled ? tokens.valueColour : tokens.disabledText);
    g.drawText (getValueText(), juce::Rectangle<int> (textX, b.getY() + tokens.valueTop, textW, 18),
                juce::Justification::centredLeft, true);
}

// Readouts only show figures: a click changes nothing.
void StatusReadoutControl::mouseUp (const juce::MouseEvent&) {}
} // namespace harrowvane::ui_velmar::controls
