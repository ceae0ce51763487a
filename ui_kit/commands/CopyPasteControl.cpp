/*
 * Lays out and draws the copy and paste buttons, leaving enabling, hover and clicks to
 * EditCommandPairControl. The constructor hands the base class rules under which a present
 * do-callback enables a button. The overridden bounds hooks share fittedButtonWidth, so both
 * buttons shrink together when the control is narrower than 44 px.
 */
#include "ui_kit/commands/CopyPasteControl.h"

#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::controls
{
namespace
{
constexpr int controlWidth = 44;
constexpr int controlHeight = 32;
constexpr int buttonWidth = 20;
constexpr int buttonGap = 4;

// Narrower than its preferred width (a slot that gives less room), the control narrows both
// buttons instead of cutting the paste button off at its right edge.
int fittedButtonWidth (int controlWidthNow)
{
    // At 44 px each button is 20 px wide; at 30 px each gets (30 - 4) / 2 = 13; below 4 px the
    // width is 0.
    return juce::jlimit (0, buttonWidth, (controlWidthNow - buttonGap) / 2);
}

void drawCopyIcon (juce::Graphics& g, juce::Rectangle<int> r, juce::Colour colour)
{
    const auto cx = (float) (r.getX() + r.getWidth() / 2);
    const auto cy = (float) (r.getY() + r.getHeight() / 2);

    g.setColour (colour);
    g.drawRoundedRectangle ({ cx - 7.0f, cy - 7.0f, 12.0f, 13.0f }, 2.0f, 1.4f);
    // The filled front sheet covers the part of the back outline it overlaps; the panel-coloured
    // inset then hollows it out before its own outline is drawn.
    g.fillRoundedRectangle ({ cx - 4.0f, cy - 4.0f, 12.0f, 13.0f }, 2.0f);
    g.setColour (style::palette().panelBase);
    g.fillRoundedRectangle ({ cx - 2.0f, cy - 2.0f, 8.0f, 9.0f }, 1.5f);
    g.setColour (colour);
    g.drawRoundedRectangle ({ cx - 4.0f, cy - 4.0f, 12.0f, 13.0f }, 2.0f, 1.4f);
}

void drawPasteIcon (juce::Graphics& g, juce::Rectangle<int> r, juce::Colour colour)
{
    const auto cx = (float) (r.getX() + r.getWidth() / 2);
    const auto cy = (float) (r.getY() + r.getHeight() / 2);

    g.setColour (colour);
    g.drawRoundedRectangle ({ cx - 6.0f, cy - 6.0f, 12.0f, 14.0f }, 1.8f, 1.4f);
    // A clip tab on top and two short text lines inside the board.
    g.fillRoundedRectangle ({ cx - 3.0f, cy - 8.0f, 6.0f, 4.0f }, 1.0f);
    g.fillRect (juce::Rectangle<float> (cx - 3.5f, cy - 1.0f, 7.0f, 1.0f));
    g.fillRect (juce::Rectangle<float> (cx - 3.5f, cy + 2.0f, 5.0f, 1.0f));
}
} // namespace

CopyPasteControl::CopyPasteControl()
    : EditCommandPairControl ([] {
          Rules pairRules;
          pairRules.defaultTextA = "Copy";
          pairRules.defaultTextB = "Paste";
          pairRules.doCallbackEnables = true;
          // A right click must not paste over the user's settings by accident.
          pairRules.leftButtonOnly = true;
          return pairRules;
      }())
{
    setSize (controlWidth, controlHeight);
    setRepaintsOnMouseActivity (true);
    setWantsKeyboardFocus (false);
    // Brings the enabled flags in line with the current callbacks before the first paint.
    refreshState();
}

CopyPasteControl::~CopyPasteControl() = default;

juce::Rectangle<int> CopyPasteControl::getPreferredBounds() const { return { 0, 0, controlWidth, controlHeight }; }
juce::Rectangle<int> CopyPasteControl::getCopyButtonBounds() const
{
    return { 0, 0, fittedButtonWidth (getWidth()), controlHeight };
}

juce::Rectangle<int> CopyPasteControl::getPasteButtonBounds() const
{
    const auto w = fittedButtonWidth (getWidth());
    // At 44 px the paste button starts at 24; at 30 px jmin picks 30 - 13 = 17, so it ends flush
    // with the right edge.
    return { juce::jmin (buttonWidth + buttonGap, getWidth() - w), 0, w, controlHeight };
}

void CopyPasteControl::drawIconA (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const
{
    drawCopyIcon (g, bounds, colour);
}

void CopyPasteControl::drawIconB (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const
{
    drawPasteIcon (g, bounds, colour);
}
} // namespace harrowvane::ui_velmar::controls
