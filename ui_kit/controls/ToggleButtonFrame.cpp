/*
 * Draws the toggle buttons' shared layers with one corner radius, so the shadow, base, outline and
 * overlay line up.
 */
#include "ui_kit/controls/ToggleButtonFrame.h"

#include "ui_kit/style/DrawingPrimitives.h"

namespace harrowvane::ui_velmar::controls::toggleButtonFrame
{
namespace
{
constexpr float cornerSize = 4.0f;
}

void drawFrame (juce::Graphics& g, juce::Rectangle<float> bounds, bool on, juce::Colour accent, juce::Colour outline)
{
    g.setColour (juce::Colour (0x55000000));
    // The shadow is the button's own shape moved down one pixel, drawn before the base so that it
    // shows below the bottom edge.
    g.fillRoundedRectangle (bounds.translated (0.0f, 1.0f), cornerSize);

    style::drawButtonBase (g, bounds, on, accent, cornerSize);

    g.setColour (outline);
    // The outline is inset half a pixel so the 1 pixel stroke stays inside the bounds.
    g.drawRoundedRectangle (bounds.getX() + 0.5f, bounds.getY() + 0.5f,
                            juce::jmax (bounds.getWidth() - 1.0f, 0.0f), juce::jmax (bounds.getHeight() - 1.0f, 0.0f),
                            cornerSize, 1.0f);
}

void drawInteractionOverlay (juce::Graphics& g, juce::Rectangle<float> bounds, bool highlighted, bool down)
{
    if (down)
        g.setColour (juce::Colour (0x33000000));
    else if (highlighted)
        g.setColour (juce::Colour (0x12FFFFFF));
    else
        return;
    g.fillRoundedRectangle (bounds, cornerSize);
}
} // namespace harrowvane::ui_velmar::controls::toggleButtonFrame
