#pragma once

#include "ui_kit/layout/SlotList.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::layout
{
// The bottom strip of the window: a recessed bar with slots where the owner places its
// footer items at fixed rectangles.
class FooterBar : public juce::Component
{
public:
    FooterBar() = default;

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
    // Slotted controls keep this distance from the bar's right edge.
    static int slotRightMargin();

    SlotList slots { *this, slotRightMargin() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FooterBar)
};
} // namespace harrowvane::ui_velmar::layout
