/*
 * Routes the list sheet's input events. Moving the mouse updates the highlighted row and repaints
 * only when that row changes. A release inside the panel picks the row under it, a release outside
 * closes the list, and a bare Escape closes it too.
 */
#include "ui_kit/overlays/SheetListPopup.h"

namespace harrowvane::ui_velmar::overlays
{
SheetListPopup::SheetListPopup() : focusKeeper (*this) {}

SheetListPopup::~SheetListPopup() = default;

void SheetListPopup::mouseMove (const juce::MouseEvent& e)
{
    const auto row = rowAt (e.getPosition());
    if (row != hotRow)
    {
        hotRow = row;
        repaint();
    }
}

void SheetListPopup::mouseExit (const juce::MouseEvent&)
{
    if (hotRow >= 0)
    {
        hotRow = -1;
        repaint();
    }
}

void SheetListPopup::mouseUp (const juce::MouseEvent& e)
{
    // Both calls may delete this popup: nothing here touches it afterwards.
    if (getPanelBounds().contains (e.getPosition()))
    {
        const auto row = rowAt (e.getPosition());
        // A release inside the panel but between rows picks nothing and leaves the list open.
        if (row >= 0)
            chooseRow (row);
        return;
    }

    closeList();
}

bool SheetListPopup::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown())
    {
        closeList(); // deletes this popup
        return true;
    }
    return false;
}
} // namespace harrowvane::ui_velmar::overlays
