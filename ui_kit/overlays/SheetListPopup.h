#pragma once

#include "ui_kit/overlays/PopupHosting.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::overlays
{
// A nearly transparent sheet over its host with a list panel drawn on it. The row under the
// mouse is tracked for painting; a release on a row of the panel chooses it, and a release
// outside the panel or a plain Escape closes the list. The owner deletes the sheet on closing,
// which may happen inside these handlers: they touch nothing after handing over.
class SheetListPopup : public juce::Component
{
public:
    ~SheetListPopup() override;

    // The row under a point in popup coordinates, or -1.
    virtual int rowAt (juce::Point<int> position) const = 0;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;

protected:
    SheetListPopup();

    // The row under the mouse, or -1.
    int getHotRow() const noexcept { return hotRow; }

    // The list panel in popup coordinates.
    virtual juce::Rectangle<int> getPanelBounds() const = 0;
    // Both may delete this popup.
    virtual void chooseRow (int row) = 0;
    virtual void closeList() = 0;

private:
    int hotRow = -1;
    PopupFocusKeeper focusKeeper;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SheetListPopup)
};
} // namespace harrowvane::ui_velmar::overlays
