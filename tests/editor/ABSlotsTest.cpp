/*
 * Tests ABSlots, which holds two saved copies of the state for A/B comparison. reset fills both
 * slots with independent copies and makes A active. switchTo stores the live state in the slot
 * being left and returns a copy of the other slot for the caller to apply. Slot numbers are
 * clamped, and asking for the already active slot returns an invalid tree and stores nothing.
 */
#include "editor/ABSlots.h"

#include <gtest/gtest.h>

namespace
{
using harrowvane::brackenmoor::ABSlots;

juce::ValueTree settings (int value)
{
    return juce::ValueTree ("Params", { { "value", value } });
}

int valueOf (const juce::ValueTree& tree)
{
    return tree.getProperty ("value");
}

TEST (ABSlots, StartsWithBothSlotsHoldingTheirOwnCopyOfTheStateAndAActive)
{
    auto state = settings (3);
    ABSlots slots;
    slots.reset (state);
    // Changing the original after reset must not reach the slots, which shows reset copies the
    // tree rather than sharing it.
    state.setProperty ("value", 4, nullptr);

    EXPECT_EQ (slots.getActive(), 0);
    EXPECT_EQ (valueOf (slots.get (0)), 3);
    EXPECT_EQ (valueOf (slots.get (1)), 3);
    // ValueTree == compares identity, so false here means two separate trees with equal contents.
    EXPECT_FALSE (slots.get (0) == slots.get (1)) << "two trees, not one shared";
}

TEST (ABSlots, ASwitchStoresTheLiveStateInTheSlotLeftAndHandsOverACopyOfTheOther)
{
    ABSlots slots;
    slots.reset (settings (0));

    auto incoming = slots.switchTo (1, settings (5));
    EXPECT_EQ (slots.getActive(), 1);
    EXPECT_EQ (valueOf (incoming), 0);
    EXPECT_EQ (valueOf (slots.get (0)), 5);
    incoming.setProperty ("value", 8, nullptr);
    // Editing the returned tree leaves slot 1 at 0, so switchTo hands out a copy and not the slot.
    EXPECT_EQ (valueOf (slots.get (1)), 0) << "what the caller applies is not the slot itself";

    EXPECT_EQ (valueOf (slots.switchTo (0, settings (8))), 5);
    EXPECT_EQ (valueOf (slots.get (1)), 8);
}

TEST (ABSlots, SlotNumbersAreClampedAndTheActiveSlotChangesNothing)
{
    // -3 clamps to 0 and 7 clamps to 1; since slot 0 is active after reset, only requests that
    // land on 1 cause a switch.
    const struct
    {
        int asked, active;
        bool switches;
    } cases[] { { -3, 0, false }, { 0, 0, false }, { 1, 1, true }, { 7, 1, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.asked);
        ABSlots slots;
        slots.reset (settings (0));
        const auto incoming = slots.switchTo (c.asked, settings (2));
        EXPECT_EQ (incoming.isValid(), c.switches);
        EXPECT_EQ (slots.getActive(), c.active);
        EXPECT_EQ (valueOf (slots.get (0)), c.switches ? 2 : 0) << "no switch stores nothing";
        // get clamps as well, so slot 7 reads the same tree as slot 1 and slot -3 the same as slot
        // 0.
        EXPECT_EQ (valueOf (slots.get (c.asked)), valueOf (slots.get (c.active)));
    }
}
} // namespace
