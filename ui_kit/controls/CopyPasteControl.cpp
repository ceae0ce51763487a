/*
 * A self-contained copy/paste button pair. It keeps the owner's callbacks, derives each button's
 * enabled flag from them and tracks hover. It runs a command on a left-button release and draws
 * its own icons over bodies painted by paintEditCommandButton. refreshState must run whenever the
 * owner's answers may have changed; mouseUp calls it before and after the command.
 */
#include "ui_kit/controls/CopyPasteControl.h"

#include "ui_kit/controls/EditCommandButton.h"
#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::controls
{
namespace
{
    // Copy spans x 0 to 20 and paste x 24 to 44, leaving a 4 px gap; each button takes the full
    // control height.
    constexpr int controlWidth = 44;
    constexpr int controlHeight = 32;
    constexpr int buttonWidth = 20;
    constexpr int pasteButtonX = 24;

    // Two 12 x 13 sheets offset by 3 px. The back one is outlined; the front one is filled,
    // hollowed with the panel colour to leave a 2 px frame, then outlined again over that.
    void drawCopyIcon (juce::Graphics& g, juce::Rectangle<int> r, juce::Colour colour)
    {
        const auto cx = (float) (r.getX() + r.getWidth() / 2);
        const auto cy = (float) (r.getY() + r.getHeight() / 2);

        g.setColour (colour);
        g.drawRoundedRectangle ({ cx - 7.0f, cy - 7.0f, 12.0f, 13.0f }, 2.0f, 1.4f);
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
        g.fillRoundedRectangle ({ cx - 3.0f, cy - 8.0f, 6.0f, 4.0f }, 1.0f);
        g.fillRect (juce::Rectangle<float> (cx - 3.5f, cy - 1.0f, 7.0f, 1.0f));
        g.fillRect (juce::Rectangle<float> (cx - 3.5f, cy + 2.0f, 5.0f, 1.0f));
    }
} // namespace

CopyPasteControl::CopyPasteControl()
{
    setSize (controlWidth, controlHeight);
    // Mouse enter, exit and clicks repaint on their own; not wanting focus keeps a click from
    // moving keyboard focus here.
    setRepaintsOnMouseActivity (true);
    setWantsKeyboardFocus (false);
    refreshState();
}

CopyPasteControl::~CopyPasteControl() = default;

void CopyPasteControl::setCallbacks (EditCommandCallbacks newCallbacks)
{
    callbacks = std::move (newCallbacks);
    refreshState();
}

void CopyPasteControl::clearCallbacks()
{
    callbacks = {};
    refreshState();
}

void CopyPasteControl::refreshState()
{
    enabledA = callbacks.doA && (! callbacks.canA || callbacks.canA());
    enabledB = callbacks.doB && (! callbacks.canB || callbacks.canB());
    repaint();
}

juce::Rectangle<int> CopyPasteControl::getPreferredBounds() const { return { 0, 0, controlWidth, controlHeight }; }
juce::Rectangle<int> CopyPasteControl::getCopyButtonBounds() const { return { 0, 0, buttonWidth, controlHeight }; }
juce::Rectangle<int> CopyPasteControl::getPasteButtonBounds() const { return { pasteButtonX, 0, buttonWidth, controlHeight }; }

// Without text callbacks the labels are the fixed Copy and Paste.
juce::String CopyPasteControl::getTextA() const { return callbacks.textA ? callbacks.textA() : juce::String ("Copy"); }
juce::String CopyPasteControl::getTextB() const { return callbacks.textB ? callbacks.textB() : juce::String ("Paste"); }

int CopyPasteControl::buttonAt (juce::Point<int> position) const
{
    if (getCopyButtonBounds().contains (position))
        return 1;
    if (getPasteButtonBounds().contains (position))
        return 2;
    return 0;
}

void CopyPasteControl::mouseMove (const juce::MouseEvent& e)
{
    const auto index = buttonAt (e.getPosition());
    if (index != hoverIndex)
    {
        hoverIndex = index;
        repaint();
    }
}

void CopyPasteControl::mouseExit (const juce::MouseEvent&)
{
    if (hoverIndex != 0)
    {
        hoverIndex = 0;
        repaint();
    }
}

void CopyPasteControl::mouseUp (const juce::MouseEvent& e)
{
    // A right click must not paste over the user's settings by accident.
    if (! e.mods.isLeftButtonDown())
        return;

    const auto index = buttonAt (e.getPosition());
    if (index == 0)
        return;

    // The command may delete this control; the SafePointer tells the final refresh whether it
    // still exists.
    const juce::Component::SafePointer<CopyPasteControl> safeThis (this);
    // Refreshed first so the click is judged by the owner's current answers, not those from the
    // last paint.
    refreshState();

    const auto& command = index == 1 ? callbacks.doA : callbacks.doB;
    const auto enabled = index == 1 ? enabledA : enabledB;
    if (enabled && command)
    {
        auto run = command;   // the command may replace our callbacks while it runs
        run();
    }

    if (safeThis != nullptr)
        refreshState();
}

void CopyPasteControl::paint (juce::Graphics& g)
{
    const auto copyBounds = getCopyButtonBounds();
    const auto pasteBounds = getPasteButtonBounds();

    // A button gets the hover highlight only while it is enabled; the colour returned for its body
    // is then used for its icon.
    drawCopyIcon (g, copyBounds, paintEditCommandButton (g, copyBounds, enabledA, hoverIndex == 1 && enabledA));
    drawPasteIcon (g, pasteBounds, paintEditCommandButton (g, pasteBounds, enabledB, hoverIndex == 2 && enabledB));
}
} // namespace harrowvane::ui_velmar::controls
