/*
 * Draws a bold section heading with a two-line rule under it. It takes no mouse clicks and
 * repaints only when the title actually changes.
 */
#include "ui_kit/primitives/SectionTitle.h"

#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::primitives
{
SectionTitle::SectionTitle (const juce::String& initialTitle) : title (initialTitle)
{
    // Neither this component nor its children take clicks, so clicks reach what lies behind it.
    setInterceptsMouseClicks (false, false);
}

void SectionTitle::setTitle (const juce::String& newTitle)
{
    if (newTitle == title)
        return;
    title = newTitle;
    repaint();
}

void SectionTitle::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds();
    // Reserves up to 6 pixels at the bottom for the rule. Example: height 20 puts the text in the
    // top 14 pixels and the rule lines at y 14 and 15.
    const auto ruleGap = juce::jmin (b.getHeight(), 6);
    const auto ruleY = b.getY() + b.getHeight() - ruleGap;

    g.setColour (style::palette().textPrimary);
    g.setFont (style::uiFont (13.0f, style::FontWeight::bold));
    g.drawText (title, b.withHeight (b.getHeight() - ruleGap), juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (0xFF3A4650u));
    g.drawHorizontalLine (ruleY, (float) b.getX(), (float) b.getRight());
    g.setColour (juce::Colour (0xFF000000u));
    // The second line sits directly under the first, giving a two-tone rule.
    g.drawHorizontalLine (ruleY + 1, (float) b.getX(), (float) b.getRight());
}
} // namespace harrowvane::ui_velmar::primitives
