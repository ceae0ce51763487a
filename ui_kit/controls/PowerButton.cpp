/*
 * Paints a square toggle with a stroked power symbol. The path is built once in a 24 by 24 design
 * space. On each paint it is copied and scaled into the button, between the shared frame and the
 * shared overlay.
 */
#include "ui_kit/controls/PowerButton.h"

#include "ui_kit/controls/ToggleButtonFrame.h"

namespace harrowvane::ui_velmar::controls
{
PowerButton::PowerButton (juce::Colour accent) : juce::Button ("Power"), accentColour (accent)
{
    // Drawn in a 24 x 24 design space: an open ring with its gap at the top, and the stem.
    powerSymbol.addCentredArc (12.0f, 12.0f, 9.6f, 9.6f, 0.0f, 0.6974336f, 5.5857515f, true);
    powerSymbol.startNewSubPath (12.0f, 12.0f);
    // The stem reaches above the design box, but scale-to-fit measures the path's own bounds, so
    // the stem still fits.
    powerSymbol.lineTo (12.0f, -1.2f);
    setClickingTogglesState (true);
}

PowerButton::~PowerButton() = default;

void PowerButton::setAccentColor (juce::Colour accent)
{
    if (accent == accentColour)
        return;
    accentColour = accent;
    repaint();
}

void PowerButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto on = getToggleState();

    toggleButtonFrame::drawFrame (g, bounds, on, accentColour, juce::Colour (toggleButtonFrame::regularOutline));

    const auto iconColour = on ? accentColour : juce::Colour (0xFF4A535B);
    // The icon keeps 22 percent of the width clear on every side, so a 30 by 30 button gets a 16.8
    // pixel square.
    const auto iconArea = bounds.reduced (0.22f * bounds.getWidth());
    auto symbol = powerSymbol;
    symbol.applyTransform (symbol.getTransformToScaleToFit (iconArea, true, juce::Justification::centred));

    if (on)
    {
        g.setColour (accentColour.withAlpha (0.3f));
        // A wider translucent stroke under the thin one forms the glow.
        g.strokePath (symbol, juce::PathStrokeType (3.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setColour (iconColour);
    g.strokePath (symbol, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    toggleButtonFrame::drawInteractionOverlay (g, bounds, highlighted, down);
}
} // namespace harrowvane::ui_velmar::controls
