/*
 * Gives labels one of two fixed looks through a shared helper that sets the text, centring, bold
 * font, colour, zero border and click pass-through.
 */
#include "ui_kit/controls/PanelLabelStyle.h"

#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls::panelLabelStyle
{
namespace
{
void applyCommon (juce::Label& label, const juce::String& text, float fontHeight, juce::Colour colour)
{
    // Without a notification, setting the text never reaches the label's listeners.
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (style::uiFont (fontHeight, style::FontWeight::bold));
    label.setColour (juce::Label::textColourId, colour);
    label.setBorderSize (juce::BorderSize<int> (0));
    // Neither the label nor its children take clicks.
    label.setInterceptsMouseClicks (false, false);
}
} // namespace

void applyCaption (juce::Label& label, const juce::String& text)
{
    applyCommon (label, text, 10.5f, style::palette().textSecondary);
}

void applyLinkLabel (juce::Label& label)
{
    applyCommon (label, "LINK", 11.0f, style::palette().textPrimary);
}
} // namespace harrowvane::ui_velmar::controls::panelLabelStyle
