#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace harrowvane::ui_velmar::layout
{
// Places borrowed child components of a bar at fixed rectangles. The bar owns none of them;
// each entry watches its component, so one deleted by its owner is simply skipped.
class SlotList
{
public:
    explicit SlotList (juce::Component& owner);

    // Adds or replaces the component's rectangle, makes it a visible child of the owner when it
    // is not one already, then applies every rectangle in list order. A null component is ignored.
    void set (juce::Component* component, juce::Rectangle<int> bounds);

    // Drops the component's entry and takes it off the owner; an unknown component changes nothing.
    void remove (juce::Component* component);

    // Takes every listed component off the owner and empties the list.
    void clear();

    // Sets every listed component to its rectangle, in list order.
    void apply();

    int size() const;
    juce::Rectangle<int> boundsOf (const juce::Component* component) const;

private:
    struct Entry
    {
        juce::Component::SafePointer<juce::Component> component;
        juce::Rectangle<int> bounds;
    };

    void forgetDeletedComponents();

    juce::Component& owner;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE (SlotList)
};
} // namespace harrowvane::ui_velmar::layout
