/*
 * Tests the editor's A/B comparison slots, driven through the scaffold's AB control and
 * selectABSlot. The tests check which slot is active, what values a switch brings in, and how
 * switches enter the editor's undo history. A switch stores the live values into the slot being
 * left and loads the other slot, as one history step. Opening an editor fills both slots with the
 * current state.
 */
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace harrowvane::testing;
using harrowvane::ui_velmar::controls::ABSlot;

TEST (EditorABSlots, PickingTheActiveSlotOrSwitchingWithoutEditsChangesNothing)
{
    BrackenmoorProcessor processor;
    // A value set before the editor opens is part of the state both slots start from.
    parameter (processor, "midGainR").setValueNotifyingHost (0.3f);
    auto editor = openEditor (processor);
    auto* ab = editor->getScaffold()->getABControl();
    ASSERT_NE (ab, nullptr);
    const auto before = normalisedValues (processor);

    ab->requestA();
    // selectABSlot takes any integer and clamps it into 0..1. Picking the slot already active
    // records no step.
    editor->selectABSlot (-3); // clamps to A
    EXPECT_EQ (editor->getABSlots().getActive(), 0);
    EXPECT_TRUE (editor->getHistory().getUndoSteps().empty());

    // Right after opening both slots hold the live state: B brings nothing new.
    ab->requestB();
    EXPECT_EQ (editor->getABSlots().getActive(), 1);
    EXPECT_EQ (ab->getActiveSlot(), ABSlot::B);
    EXPECT_EQ (normalisedValues (processor), before);
    EXPECT_TRUE (editor->getHistory().getUndoSteps().empty());

    editor->selectABSlot (7); // clamps to B, already active
    EXPECT_EQ (editor->getABSlots().getActive(), 1);
    EXPECT_TRUE (editor->getHistory().getUndoSteps().empty());
}

TEST (EditorABSlots, EachSlotKeepsItsOwnEditsAndEverySwitchIsOneStep)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);
    auto* ab = editor->getScaffold()->getABControl();
    ASSERT_NE (ab, nullptr);
    const auto opening = normalisedValues (processor);

    drag (processor, "loGainL", { 0.8f });
    drag (processor, "msMode", { 1.0f });
    const auto editedA = normalisedValues (processor);
    ASSERT_NE (editedA, opening);

    // Switching to B stores the edited state in A and brings back the opening values that B was
    // filled with.
    ab->requestB();
    EXPECT_EQ (normalisedValues (processor), opening);
    EXPECT_EQ (editor->getABSlot(), ABSlot::B);

    drag (processor, "hiGainR", { 0.1f });
    const auto editedB = normalisedValues (processor);

    ab->requestA();
    EXPECT_EQ (normalisedValues (processor), editedA);
    EXPECT_EQ (ab->getActiveSlot(), ABSlot::A);
    ab->requestB();
    EXPECT_EQ (normalisedValues (processor), editedB);

    // Two edits on A, one on B, three switches.
    EXPECT_EQ (editor->getHistory().getUndoSteps().size(), 6u);
    EXPECT_FALSE (processor.getUndoManager().canUndo()) << "the switch replaced the whole state";
}

TEST (EditorABSlots, UndoOfASwitchBringsBackTheValuesButNotTheSlot)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);
    auto* ab = editor->getScaffold()->getABControl();
    ASSERT_NE (ab, nullptr);

    drag (processor, "loGainL", { 0.8f });
    const auto editedA = normalisedValues (processor);
    ab->requestB();
    ASSERT_NE (normalisedValues (processor), editedA);

    // Undo restores the values from before the switch but leaves B marked active, both in the
    // slots and in the control.
    editor->onUndo();
    EXPECT_EQ (normalisedValues (processor), editedA);
    EXPECT_EQ (editor->getABSlots().getActive(), 1);
    EXPECT_EQ (ab->getActiveSlot(), ABSlot::B);

    // The values now live are B's from here on: switching to A stores them into B.
    ab->requestA();
    EXPECT_EQ (normalisedValues (processor), editedA);
    // Slot 1 is read from its stored tree, where each value property is kept as text.
    EXPECT_EQ (editor->getABSlots().get (1).getChildWithProperty ("id", "loGainL").getProperty ("value").toString().getFloatValue(), 0.8f);
}

TEST (EditorABSlots, AReopenedEditorStartsWithBothSlotsAtTheCurrentState)
{
    BrackenmoorProcessor processor;
    {
        auto editor = openEditor (processor);
        drag (processor, "loGainL", { 0.8f });
        // The hiGainL edit lands in slot B, yet the reopened editor below starts from the live
        // state, not from either old slot.
        editor->selectABSlot (1);
        drag (processor, "hiGainL", { 0.2f });
    }

    auto editor = openEditor (processor);
    const auto current = processor.getValueTreeState().copyState();
    EXPECT_EQ (editor->getABSlots().getActive(), 0);
    EXPECT_EQ (editor->getScaffold()->getABControl()->getActiveSlot(), ABSlot::A);
    EXPECT_TRUE (editor->getABSlots().get (0).isEquivalentTo (current));
    EXPECT_TRUE (editor->getABSlots().get (1).isEquivalentTo (current));
    EXPECT_TRUE (editor->getHistory().getUndoSteps().empty());

    const auto before = normalisedValues (processor);
    // Both slots hold the same state, so switching to B changes nothing.
    editor->selectABSlot (1);
    EXPECT_EQ (normalisedValues (processor), before);
}
} // namespace
