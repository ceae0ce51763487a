#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace harrowvane::ui_velmar::layout
{
// Places borrowed child components of a bar at fixed rectangles. The bar owns none of them;
// each entry watches its component, so one deleted by its owner is simply skipped.
//
// The owner's rectangles are kept as given, but a control is never placed where the bar would cut
// it: a rectangle that crosses the bar's right margin (rightMargin pixels in from the right edge)
// or its bottom edge moves left (up) until it fits, and is narrowed only when it is wider than the
// room. A control to the left of one that moved keeps the smaller of its former gap and minGap to
// it, so a moved group never overlaps. A bar not yet laid out (empty bounds) applies the rectangles
// as given.
class SlotList
{
public:
    static constexpr int minGap = 8;

    SlotList (juce::Component& owner, int rightMargin);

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
    // The rectangle the owner gave, before any fitting.
    juce::Rectangle<int> boundsOf (const juce::Component* component) const;

    // The rectangles as the bar applies them, one per entry in list order.
    std::vector<juce::Rectangle<int>> fittedBounds() const;

private:
    struct Entry
    {
        juce::Component::SafePointer<juce::Component> component;
        juce::Rectangle<int> bounds;
    };

    void forgetDeletedComponents();

    juce::Component& owner;
    int rightMargin;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE (SlotList)
};
} // namespace harrowvane::ui_velmar::layout
