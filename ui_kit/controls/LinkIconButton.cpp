/*
 * Paints a toggle button as three layers: the shared toggle frame, two overlapping outlined
 * ellipses forming a chain link, and the shared hover and press overlay drawn last so it also
 * shades the links. Links use the accent colour when on and the primary text colour when off;
 * clicking flips the toggle state.
 */
#include "ui_kit/controls/LinkIconButton.h"

#include "ui_kit/controls/ToggleButtonFrame.h"
#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::controls
{
LinkIconButton::LinkIconButton (juce::Colour accent) : juce::Button ("Link"), accentColour (accent)
{
    setClickingTogglesState (true);
}

LinkIconButton::~LinkIconButton() = default;

void LinkIconButton::setAccentColor (juce::Colour accent)
{
    if (accent == accentColour)
        return;
    accentColour = accent;
    repaint();
}

void LinkIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto on = getToggleState();

    toggleButtonFrame::drawFrame (g, bounds, on, accentColour, juce::Colour (toggleButtonFrame::regularOutline));

    const auto x = bounds.getX();
    const auto y = bounds.getY();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    // Link sizes scale with the button but are capped; for a 30 by 30 button each link is 9.6 by
    // 10, they overlap by 3.36, and the pair spans 15.84 pixels centred horizontally.
    const auto linkWidth = juce::jmin (0.32f * w, 16.0f);
    const auto linkHeight = juce::jmin (0.55f * h, 10.0f);
    const auto overlap = 0.35f * linkWidth;
    const auto x1 = x + w / 2.0f - (2.0f * linkWidth - overlap) / 2.0f;
    const auto y1 = y + h / 2.0f - linkHeight / 2.0f;

    g.setColour (on ? accentColour : style::palette().textPrimary);
    g.drawEllipse (x1, y1, linkWidth, linkHeight, 1.6f);
    g.drawEllipse (x1 + linkWidth - overlap, y1, linkWidth, linkHeight, 1.6f);

    toggleButtonFrame::drawInteractionOverlay (g, bounds, highlighted, down);
}
} // namespace harrowvane::ui_velmar::controls
