#pragma once

#include "ui_kit/controls/MenuControl.h"

namespace harrowvane::ui_velmar::controls
{
// The open menu: a nearly transparent sheet over the whole top-level component with the list
// panel drawn on it. Its owner creates it on opening and deletes it on closing, which may
// happen inside this popup's own mouse and key handlers.
class MenuControl::Popup : public juce::Component
{
public:
    explicit Popup (MenuControl& ownerToUse);
    ~Popup() override;

    // The row under a point in popup coordinates (the same as the top-level component's), of
    // any kind, or -1 outside the panel and in its padding.
    int rowAt (juce::Point<int> position) const;
    int getHoveredRow() const noexcept { return hoveredRow; }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void paintRow (juce::Graphics& g, const MenuItem& item, juce::Rectangle<int> row, bool isHovered) const;

    MenuControl& owner;
    int hoveredRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Popup)
};
} // namespace harrowvane::ui_velmar::controls
