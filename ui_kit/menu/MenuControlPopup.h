#pragma once

#include "ui_kit/menu/MenuControl.h"
#include "ui_kit/overlays/SheetListPopup.h"

namespace harrowvane::ui_velmar::controls
{
// The open menu: a nearly transparent sheet over the whole top-level component with the list
// panel drawn on it. Its owner creates it on opening and deletes it on closing, which may
// happen inside this popup's own mouse and key handlers.
class MenuControl::Popup : public overlays::SheetListPopup
{
public:
    explicit Popup (MenuControl& ownerToUse);
    ~Popup() override;

    // The row under a point in popup coordinates (the same as the top-level component's), of
    // any kind, or -1 outside the panel and in its padding.
    int rowAt (juce::Point<int> position) const override;
    int getHoveredRow() const noexcept { return getHotRow(); }

    void paint (juce::Graphics& g) override;

protected:
    juce::Rectangle<int> getPanelBounds() const override;
    void chooseRow (int row) override;
    void closeList() override;

private:
    void paintRow (juce::Graphics& g, const MenuItem& item, juce::Rectangle<int> row, bool isHovered) const;

    MenuControl& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Popup)
};
} // namespace harrowvane::ui_velmar::controls
