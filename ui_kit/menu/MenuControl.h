#pragma once

#include "ui_kit/menu/MenuItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace harrowvane::ui_velmar::controls
{
// The header's menu button. A release on it opens a drop-down list of the owner's items on a
// transparent popup that covers the whole top-level component, so that a click anywhere
// outside the list closes it. The control performs nothing itself: it calls onItemSelected
// with the chosen item, whose result keeps the menu open (true) or closes it (false).
class MenuControl : public juce::Component
{
public:
    class Popup;

    MenuControl();
    ~MenuControl() override;

    std::function<bool (const MenuItem&)> onItemSelected;
    std::function<void()> onOpened;
    std::function<void()> onClosed;

    static bool isSelectable (const MenuItem& item);

    void setItems (std::vector<MenuItem> newItems);
    const std::vector<MenuItem>& getItems() const noexcept { return items; }

    void setScale (float newScale);
    float getScale() const noexcept { return scale; }

    void openMenu();
    void closeMenu();
    void toggleMenu();
    void setMenuOpen (bool shouldBeOpen);
    bool isMenuOpen() const noexcept { return open; }
    bool isHovered() const noexcept { return hovered; }

    // The popup while it exists; it is rebuilt on every opening.
    Popup* getPopup() const noexcept { return popup.get(); }

    bool triggerItem (int index);
    bool triggerItemById (const juce::String& id);

    juce::Rectangle<int> preferredBounds() const;
    // The list panel in the top-level component's coordinates.
    juce::Rectangle<int> menuBounds() const;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    friend class Popup;

    // max (scale, 0.25): the factor every panel size is multiplied by.
    float sizeScale() const noexcept;
    int scaled (int size) const noexcept;
    int rowHeight (const MenuItem& item) const noexcept;

    std::vector<MenuItem> items;
    std::unique_ptr<Popup> popup;
    float scale = 1.0f;
    bool open = false;
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuControl)
};
} // namespace harrowvane::ui_velmar::controls
