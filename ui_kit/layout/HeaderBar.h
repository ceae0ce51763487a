#pragma once

#include "ui_kit/layout/SlotList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace harrowvane::ui_velmar::layout
{
// The top strip of the window: the maker's logo, brand, title and subtitle, and slots where the
// owner places its header controls at fixed rectangles.
class HeaderBar : public juce::Component
{
public:
    HeaderBar();
    ~HeaderBar() override;

    void setBrandText (const juce::String& text);
    void setTitle (const juce::String& text);
    void setSubtitle (const juce::String& text);
    // Kept for the owner; the bar itself does not show it.
    void setPresetName (const juce::String& text);

    const juce::String& getBrandText() const noexcept { return brandText; }
    const juce::String& getTitle() const noexcept { return titleText; }
    const juce::String& getSubtitle() const noexcept { return subtitleText; }
    const juce::String& getPresetName() const noexcept { return presetNameText; }
    bool hasLogo() const noexcept { return logo != nullptr; }

    // The bar does not own slotted components; they must outlive their slot or be removed.
    void setSlot (juce::Component* component, juce::Rectangle<int> bounds);
    void removeSlot (juce::Component* component);
    void clearSlots();
    int getSlotCount() const;
    juce::Rectangle<int> getSlotBounds (juce::Component* component) const;

    juce::Rectangle<int> getContentBounds() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<juce::Drawable> logo;
    juce::String brandText { "HARROWVANE" };
    juce::String titleText { "Harrowvane" };
    juce::String subtitleText;
    juce::String presetNameText { "Default" };
    // Slotted controls keep this distance from the bar's right edge.
    static int slotRightMargin();

    SlotList slots { *this, slotRightMargin() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderBar)
};
} // namespace harrowvane::ui_velmar::layout
