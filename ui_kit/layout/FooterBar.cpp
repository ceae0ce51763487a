/*
 * Paints the window's footer strip and keeps the owner's footer items at their slot rectangles
 * through a SlotList, which fits them against the bar's current size. The slot methods only
 * forward to that list.
 */
#include "ui_kit/layout/FooterBar.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::layout
{
// The footer content inset on the right.
int FooterBar::slotRightMargin() { return style::footerBarTokens().footerContentInsetX; }

void FooterBar::setSlot (juce::Component* component, juce::Rectangle<int> bounds) { slots.set (component, bounds); }
void FooterBar::removeSlot (juce::Component* component) { slots.remove (component); }
void FooterBar::clearSlots() { slots.clear(); }
int FooterBar::getSlotCount() const { return slots.size(); }
juce::Rectangle<int> FooterBar::getSlotBounds (juce::Component* component) const { return slots.boundsOf (component); }

juce::Rectangle<int> FooterBar::getContentBounds() const
{
    const auto& tokens = style::footerBarTokens();
    return getLocalBounds().reduced (tokens.footerContentInsetX, tokens.footerContentInsetY);
}

void FooterBar::resized()
{
    // The list fits rectangles against the bar's width and height, so every resize must refit
    // them.
    slots.apply();
}

void FooterBar::paint (juce::Graphics& g)
{
    const auto& tokens = style::footerBarTokens();
    const auto radius = (float) tokens.footerRadius;
    const auto w = getWidth();
    const auto h = getHeight();

    style::drawRecessedSurface (g, getLocalBounds().toFloat(), tokens.footerFill, radius);

    g.setColour (tokens.footerTopLine);
    // A coloured line on the top row and a faint white one just under it mark the bar's upper edge
    // over the recessed fill.
    g.drawHorizontalLine (0, 0.0f, (float) w);
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.drawHorizontalLine (1, 0.0f, (float) w);

    g.setColour (tokens.footerOutline);
    g.drawRoundedRectangle ({ 0.5f, 0.5f, (float) juce::jmax (0, w - 1), (float) juce::jmax (0, h - 1) },
                            radius, style::strokeWidths().strokeThin);
}
} // namespace harrowvane::ui_velmar::layout
