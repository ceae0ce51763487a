/*
 * Keeps an ordered list of borrowed components with the rectangles an owner gave them, and fits
 * those rectangles inside the owner whenever they are applied. set and remove purge entries whose
 * components were deleted, change the list and reapply; the owner calls apply again from its
 * resized. fittedBounds does all the fitting and returns one rectangle per entry in list order,
 * which apply pairs with its own snapshot of the entries.
 */
#include "ui_kit/layout/SlotList.h"

#include <algorithm>

namespace harrowvane::ui_velmar::layout
{
SlotList::SlotList (juce::Component& ownerToUse, int rightMarginToUse)
    : owner (ownerToUse), rightMargin (std::max (0, rightMarginToUse))
{
}

void SlotList::forgetDeletedComponents()
{
    // A SafePointer reads null once its component is deleted, so these are the dead entries.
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
    // Replacing keeps the entry's place in the list; a new component is appended.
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
    // Nothing was removed, so a component this list never held stays with its parent.
    if (entries.size() == before)
        return;

    owner.removeChildComponent (component);
    apply();
}

void SlotList::clear()
{
    // Emptied first, so a component that reacts to losing its parent sees a consistent list.
    const auto removed = std::move (entries);
    // A moved-from vector is left in a valid but unspecified state, so it is emptied explicitly.
    entries.clear();
    for (const auto& e : removed)
        if (auto* c = e.component.getComponent())
            owner.removeChildComponent (c);
}

std::vector<juce::Rectangle<int>> SlotList::fittedBounds() const
{
    std::vector<juce::Rectangle<int>> fitted;
    fitted.reserve (entries.size());
    for (const auto& e : entries)
        fitted.push_back (e.bounds);

    const auto w = owner.getWidth();
    const auto h = owner.getHeight();
    if (w <= 0 || h <= 0)
        return fitted;

    const auto limitRight = std::max (0, w - rightMargin);

    // Right to left, so that a moved control can push the ones beside it.
    std::vector<size_t> order (entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorted by given x, rightmost first. stable_sort keeps list order among equal x.
    std::stable_sort (order.begin(), order.end(), [this] (size_t a, size_t b) {
        return entries[a].bounds.getX() > entries[b].bounds.getX();
    });

    for (size_t n = 0; n < order.size(); ++n)
    {
        const auto i = order[n];
        const auto given = entries[i].bounds;
        auto right = limitRight;

        // Every control already placed to the right that moved keeps this one at its former
        // distance, or at minGap when that was larger.
        for (size_t m = 0; m < n; ++m)
        {
            const auto j = order[m];
            const auto other = entries[j].bounds;
            // Worked case, with width 400 and margin 12: limitRight is 388, so a 40 wide control
            // at x 370 moves to 348. A 60 wide control at x 300 (right edge 360, gap 10) then gets
            // right = 348 - min (10, 8) = 340 and moves to 280.
            if (fitted[j].getX() < other.getX() && other.getX() >= given.getRight())
                right = std::min (right, fitted[j].getX() - std::min (other.getX() - given.getRight(), minGap));
        }

        auto r = given;
        if (r.getRight() > right)
            r.setX (right - r.getWidth());
        if (r.getX() < 0)
            r = r.withX (0).withWidth (std::max (0, right));
        if (r.getBottom() > h)
            r.setY (h - r.getHeight());
        if (r.getY() < 0)
            r = r.withY (0).withHeight (h);
        fitted[i] = r;
    }
    return fitted;
}

void SlotList::apply()
{
    // Copies: a child's resized may call back into the bar and change the list.
    const auto snapshot = entries;
    const auto fitted = fittedBounds();
    for (size_t i = 0; i < snapshot.size(); ++i)
        if (auto* c = snapshot[i].component.getComponent())
            c->setBounds (fitted[i]);
}

int SlotList::size() const
{
    // Entries whose component was deleted but not yet purged are not counted.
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
