/*
 * Runs one set of slot tests on both the header and the footer bar through a typed test suite.
 * Each bar keeps a list of component and rectangle pairs. Setting a slot adopts the component as a
 * child and applies its rectangle. Resizing the bar applies every rectangle again. Removing or
 * clearing slots detaches only the listed components. The tests also check that a component
 * deleted by its own owner drops out of the list.
 */
#include <gtest/gtest.h>

#include "ui_kit/layout/FooterBar.h"
#include "ui_kit/layout/HeaderBar.h"

namespace layout = harrowvane::ui_velmar::layout;

// The header and the footer share their slot behaviour; every case runs on both.
template <typename Bar>
class BarSlots : public ::testing::Test
{
protected:
    // Each test starts from a 600 by 60 bar with three free components.
    BarSlots() { bar.setSize (600, 60); }

    Bar bar;
    juce::Component a, b, c;
};

using Bars = ::testing::Types<layout::HeaderBar, layout::FooterBar>;
// Every TYPED_TEST below is instantiated once for each bar type.
TYPED_TEST_SUITE (BarSlots, Bars);

TYPED_TEST (BarSlots, SetSlotAddsOnceAndReplacesTheRectangle)
{
    // Fixture members live in a dependent base, so they must be reached through this.
    auto& subject = this->bar;
    subject.setSlot (&this->a, { 10, 5, 40, 20 });
    subject.setSlot (&this->b, { 60, 5, 40, 20 });
    // Setting an existing component again replaces its rectangle instead of adding an entry.
    subject.setSlot (&this->a, { 110, 6, 30, 30 });

    EXPECT_EQ (subject.getSlotCount(), 2);
    EXPECT_EQ (subject.getNumChildComponents(), 2);
    EXPECT_EQ (subject.getIndexOfChildComponent (&this->a), 0); // not added a second time
    EXPECT_TRUE (this->a.isVisible());
    EXPECT_EQ (this->a.getBounds(), juce::Rectangle<int> (110, 6, 30, 30));
    EXPECT_EQ (subject.getSlotBounds (&this->a), juce::Rectangle<int> (110, 6, 30, 30));
    // A component not in a slot and a null pointer both give an empty rectangle.
    EXPECT_EQ (subject.getSlotBounds (&this->c), juce::Rectangle<int>());
    EXPECT_EQ (subject.getSlotBounds (nullptr), juce::Rectangle<int>());

    // A null component is ignored.
    subject.setSlot (nullptr, { 1, 2, 3, 4 });
    EXPECT_EQ (subject.getSlotCount(), 2);
}

TYPED_TEST (BarSlots, SetSlotTakesAComponentFromAnotherParent)
{
    juce::Component elsewhere;
    // The component starts under another parent, so setSlot has to take it from there.
    elsewhere.addAndMakeVisible (this->c);
    this->bar.setSlot (&this->c, { 0, 0, 10, 10 });
    EXPECT_EQ (this->c.getParentComponent(), &this->bar);
    EXPECT_EQ (elsewhere.getNumChildComponents(), 0);
}

TYPED_TEST (BarSlots, RemoveSlotDropsOnlyListedComponents)
{
    auto& subject = this->bar;
    subject.addAndMakeVisible (this->c); // a child of its own, not in a slot
    subject.setSlot (&this->a, { 10, 5, 40, 20 });
    subject.setSlot (&this->b, { 60, 5, 40, 20 });

    // Neither an unlisted child nor null changes the list, and c keeps its parent.
    subject.removeSlot (&this->c);
    subject.removeSlot (nullptr);
    EXPECT_EQ (subject.getSlotCount(), 2);
    EXPECT_EQ (subject.getNumChildComponents(), 3);
    EXPECT_EQ (this->c.getParentComponent(), &subject);

    // Moving b first shows that removing a re-applies the remaining rectangles.
    this->b.setBounds (0, 0, 1, 1);
    subject.removeSlot (&this->a);
    EXPECT_EQ (subject.getSlotCount(), 1);
    EXPECT_EQ (this->a.getParentComponent(), nullptr);
    EXPECT_EQ (this->b.getBounds(), juce::Rectangle<int> (60, 5, 40, 20)); // the rest re-applied
    EXPECT_EQ (subject.getSlotBounds (&this->a), juce::Rectangle<int>());
}

TYPED_TEST (BarSlots, ClearSlotsRemovesListedChildrenOnly)
{
    auto& subject = this->bar;
    subject.addAndMakeVisible (this->c);
    subject.setSlot (&this->a, { 10, 5, 40, 20 });
    subject.setSlot (&this->b, { 60, 5, 40, 20 });

    subject.clearSlots();
    EXPECT_EQ (subject.getSlotCount(), 0);
    EXPECT_EQ (subject.getNumChildComponents(), 1);
    EXPECT_EQ (subject.getChildComponent (0), &this->c);

    // Later slots start from an empty list.
    subject.setSlot (&this->b, { 1, 1, 5, 5 });
    EXPECT_EQ (subject.getSlotCount(), 1);
}

TYPED_TEST (BarSlots, ResizedReappliesEveryRectangle)
{
    auto& subject = this->bar;
    subject.setSlot (&this->a, { 10, 5, 40, 20 });
    subject.setSlot (&this->b, { 60, 5, 40, 20 });
    // The components are moved away first, so the new size has something to restore.
    this->a.setBounds (0, 0, 2, 2);
    this->b.setBounds (0, 0, 3, 3);

    subject.setSize (500, 50);
    EXPECT_EQ (this->a.getBounds(), juce::Rectangle<int> (10, 5, 40, 20));
    EXPECT_EQ (this->b.getBounds(), juce::Rectangle<int> (60, 5, 40, 20));
}

TYPED_TEST (BarSlots, ComponentsDeletedByTheirOwnerAreSkipped)
{
    auto& subject = this->bar;
    auto doomed = std::make_unique<juce::Component>();
    auto* address = doomed.get();
    subject.setSlot (doomed.get(), { 10, 5, 40, 20 });
    subject.setSlot (&this->a, { 60, 5, 40, 20 });
    // The owner deletes the component while it is still in a slot.
    doomed.reset();

    EXPECT_EQ (subject.getSlotCount(), 1);
    EXPECT_EQ (subject.getSlotBounds (address), juce::Rectangle<int>());
    subject.setSize (400, 40); // re-applies without touching the deleted one
    // Removing by the stale address finds nothing and changes nothing.
    subject.removeSlot (address);
    EXPECT_EQ (subject.getSlotCount(), 1);
    subject.clearSlots();
    // No children remain, because the deleted component has already left the bar.
    EXPECT_EQ (subject.getNumChildComponents(), 0);
}
