/*
 * Paints a clickable on/off toggle in two looks. Each setter stores its value and repaints only
 * when it changed, and paintButton reads the toggle state, style and label at paint time. It draws
 * the shared frame first, then the look's own content, then the shared hover and press overlay, so
 * that overlay also tints the content.
 */
#include "ui_kit/controls/OnOffButton.h"

#include "ui_kit/controls/ToggleButtonFrame.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
OnOffButton::OnOffButton (juce::Colour accent) : juce::Button ("OnOff"), accentColour (accent)
{
    // Each click flips the toggle state by itself, so listeners already read the new state in
    // their click handler.
    setClickingTogglesState (true);
}

OnOffButton::~OnOffButton() = default;

void OnOffButton::setAccentColor (juce::Colour accent)
{
    if (accent == accentColour)
        return;
    accentColour = accent;
    repaint();
}

void OnOffButton::setLabel (const juce::String& newLabel)
{
    if (newLabel == buttonLabel)
        return;
    buttonLabel = newLabel;
    repaint();
}

void OnOffButton::setStyle (int style)
{
    if (style == buttonStyle)
        return;
    buttonStyle = style;
    repaint();
}

void OnOffButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto on = getToggleState();
    // Only style 1 is compact; any other value, not just 0, paints the pill with text.
    const auto compact = buttonStyle == 1;

    // An off compact switch has no content, so a lighter outline keeps it visible.
    toggleButtonFrame::drawFrame (g, bounds, on, accentColour,
                                  juce::Colour (compact && ! on ? toggleButtonFrame::compactOffOutline
                                                                : toggleButtonFrame::regularOutline));

    if (! compact)
    {
        g.setColour (on ? accentColour : style::palette().textPrimary);
        g.setFont (style::uiFont (14.0f, style::FontWeight::bold));
        // An empty label falls back to ON or OFF from the state, so a cleared label still reads.
        const auto shown = buttonLabel.isNotEmpty() ? buttonLabel : juce::String (on ? "ON" : "OFF");
        g.drawText (shown, getLocalBounds(), juce::Justification::centred, true);
    }
    else if (on)
    {
        const auto x = bounds.getX();
        const auto y = bounds.getY();
        const auto w = bounds.getWidth();
        const auto h = bounds.getHeight();
        g.setColour (accentColour.withAlpha (0.85f));
        // The insets never go negative on tiny bounds. A 20 by 12 switch gets a 16 by 8 accent
        // pill at (2, 2) and a highlight strip 14 wide and 3.6 high (30 percent of 12, at least
        // 2).
        g.fillRoundedRectangle (x + 2.0f, y + 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f), 3.0f);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.fillRoundedRectangle (x + 3.0f, y + 3.0f, juce::jmax (w - 6.0f, 0.0f), juce::jmax (0.3f * h, 2.0f), 2.0f);
    }

    toggleButtonFrame::drawInteractionOverlay (g, bounds, highlighted, down);
}
} // namespace harrowvane::ui_velmar::controls
