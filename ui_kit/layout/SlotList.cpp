#include "ui_kit/layout/SlotList.h"

#include <algorithm>

namespace harrowvane::ui_velmar::layout
{
SlotList::SlotList (juce::Component& ownerToUse) : owner (ownerToUse) {}

void SlotList::forgetDeletedComponents()
{
    entries.erase (std::remove_if (entries.begin(), entries.end(),
                                   [] (const Entry& e) { return e.component == nullptr; }),
                   entries.end());
}

void SlotList::set (juce::Component* component, juce::Rectangle<int> bounds)
{
    if (component == nullptr)
        return;

    forgetDeletedComponents();

    auto existing = std::find_if (entries.begin(), entries.end(),
                                  [component] (const Entry& e) { return e.component.getComponent() == component; });
    if (existing != entries.end())
        existing->bounds = bounds;
    else
        entries.push_back ({ component, bounds });

    if (component->getParentComponent() != &owner)
        owner.addAndMakeVisible (component);

    apply();
}

void SlotList::remove (juce::Component* component)
{
    if (component == nullptr)
        return;

    forgetDeletedComponents();

    const auto before = entries.size();
    entries.erase (std::remove_if (entries.begin(), entries.end(),
                                   [component] (const Entry& e) { return e.component.getComponent() == component; }),
                   entries.end());
    if (entries.size() == before)
        return;

    owner.removeChildComponent (component);
    apply();
}

void SlotList::clear()
{
    // Emptied first, so a component that reacts to losing its parent sees a consistent list.
    const auto removed = std::move (entries);
    entries.clear();
    for (const auto& e : removed)
        if (auto* c = e.component.getComponent())
            owner.removeChildComponent (c);
}

void SlotList::apply()
{
    // A copy: a child's resized may call back into the bar and change the list.
    const auto snapshot = entries;
    for (const auto& e : snapshot)
        if (auto* c = e.component.getComponent())
            c->setBounds (e.bounds);
}

int SlotList::size() const
{
    return (int) std::count_if (entries.begin(), entries.end(), [] (const Entry& e) { return e.component != nullptr; });
}

juce::Rectangle<int> SlotList::boundsOf (const juce::Component* component) const
{
    if (component != nullptr)
        for (const auto& e : entries)
            if (e.component.getComponent() == component)
                return e.bounds;
    return {};
}
} // namespace harrowvane::ui_velmar::layout
