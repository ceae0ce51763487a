/*
 * Tests an undo history that stores whole-state snapshots read through a callback. Gestures nest:
 * the outermost begin reads the start state, and the outermost end commits it only if the state
 * changed or a change was noted. Undo and redo exchange snapshots with the live state, and at most
 * 64 steps are kept. Apply scopes suppress gestures and notes while a step is being applied.
 */
#include "editor/SnapshotHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using harrowvane::brackenmoor::SnapshotHistory;

// A live state of one value, read the way the editor reads its parameters: a fresh copy each time.
struct HistoryRig
{
    juce::ValueTree live { "Params", { { "value", 0 } } };
    int reads = 0;
    // The history reads state only through this callback. Counting calls shows when a read
    // happens, and createCopy keeps later edits to live out of every stored snapshot.
    SnapshotHistory history { [this] {
        ++reads;
        return live.createCopy();
    } };

    void set (int value) { live.setProperty ("value", value, nullptr); }
    static int valueOf (const juce::ValueTree& tree) { return tree.getProperty ("value"); }

    // The values of the stored undo snapshots, oldest first.
    std::vector<int> undoValues() const
    {
        std::vector<int> values;
        for (const auto& step : history.getUndoSteps())
            values.push_back (valueOf (step));
        return values;
    }
};

TEST (SnapshotHistory, AGestureCommitsItsStartStateOnlyWhenSomethingChanged)
{
    // Each script runs on a fresh history whose live value starts at 0: 'b' begin, 'e' end,
    // 'n' a change noted, a digit sets the live value.
    const struct
    {
        const char* script;
        std::vector<int> steps;
        int open;
        const char* why;
    } cases[] {
        { "be", {}, 0, "a click that does not move" },
        { "b5e", { 0 }, 0, "the state differs from the start" },
        { "bne", { 0 }, 0, "a noted change commits even when the value came back" },
        { "b50e", {}, 0, "moved and back without a noted change" },
        { "n", {}, 0, "a change outside a gesture is no step" },
        { "e", {}, 0, "an end without a begin is ignored" },
        { "bb5e", {}, 1, "an inner end commits nothing" },
        { "bb5ee", { 0 }, 0, "nested gestures are one step, from the outer start" },
        { "b5eb7e", { 0, 5 }, 0, "two gestures, two steps, oldest first" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.script) + ": " + c.why);
        HistoryRig rig;
        // Walks the script one character at a time. Any character other than b, e or n is taken as
        // a digit, so '5' sets the live value to 5. For "b5eb7e", the first gesture commits 0 and
        // the second commits 5.
        for (const auto* op = c.script; *op != 0; ++op)
        {
            if (*op == 'b')
                rig.history.beginGesture();
            else if (*op == 'e')
                rig.history.endGesture();
            else if (*op == 'n')
                rig.history.noteChange();
            else
                rig.set (*op - '0');
        }
        EXPECT_EQ (rig.undoValues(), c.steps);
        EXPECT_EQ (rig.history.getOpenGestures(), c.open);
        EXPECT_EQ (rig.history.canUndo(), ! c.steps.empty());
    }
}

TEST (SnapshotHistory, EndSaysWhenTheOutermostGestureClosedAndStateIsReadOnlyAtItsEdges)
{
    HistoryRig rig;
    EXPECT_FALSE (rig.history.endGesture());

    rig.history.beginGesture();
    rig.history.beginGesture();
    rig.history.beginGesture();
    // Only the outermost begin reads the start state, and only the outermost end reads again to
    // compare. Three begins and three ends therefore make two reads.
    EXPECT_EQ (rig.reads, 1) << "inner begins read nothing";
    EXPECT_FALSE (rig.history.endGesture());
    EXPECT_FALSE (rig.history.endGesture());
    EXPECT_EQ (rig.reads, 1) << "inner ends read nothing";
    EXPECT_TRUE (rig.history.endGesture());
    EXPECT_EQ (rig.reads, 2);
}

TEST (SnapshotHistory, KeepsTheNewest64StepsAndEachIsItsOwnCopy)
{
    HistoryRig rig;
    // Sixty-five committed gestures produce steps with start values 0 through 64. The cap drops
    // the oldest, which leaves 1 through 64.
    for (int i = 1; i <= 65; ++i)
    {
        rig.history.beginGesture();
        rig.set (i);
        rig.history.endGesture();
    }

    const auto values = rig.undoValues();
    ASSERT_EQ (values.size(), SnapshotHistory::maxUndoSteps);
    EXPECT_EQ (values.front(), 1) << "the step from the state 0 is gone";
    EXPECT_EQ (values.back(), 64);

    // Changing the live state leaves every stored step as it was.
    rig.live.setProperty ("value", 1000, nullptr);
    EXPECT_EQ (rig.undoValues(), values);
}

TEST (SnapshotHistory, UndoAndRedoMoveStatesBetweenTheStacksAndACommitEndsRedo)
{
    HistoryRig rig;
    EXPECT_FALSE (rig.history.takeUndo().isValid());
    EXPECT_FALSE (rig.history.takeRedo().isValid());
    EXPECT_EQ (rig.reads, 0) << "nothing to take reads nothing";

    for (const int value : { 1, 2 })
    {
        rig.history.beginGesture();
        rig.set (value);
        rig.history.endGesture();
    }

    // The caller applies what it takes; here that is setting the live value.
    auto undone = rig.history.takeUndo();
    EXPECT_EQ (HistoryRig::valueOf (undone), 1);
    rig.set (HistoryRig::valueOf (undone));
    ASSERT_EQ (rig.history.getRedoSteps().size(), 1u);
    EXPECT_EQ (HistoryRig::valueOf (rig.history.getRedoSteps().back()), 2) << "the live state went onto redo";
    EXPECT_EQ (rig.undoValues(), std::vector<int> ({ 0 }));

    // takeRedo hands back 2 and moves the live state, 1, onto undo, so undo again holds 0 and 1.
    auto redone = rig.history.takeRedo();
    EXPECT_EQ (HistoryRig::valueOf (redone), 2);
    rig.set (2);
    EXPECT_EQ (rig.undoValues(), std::vector<int> ({ 0, 1 }));
    EXPECT_FALSE (rig.history.canRedo());

    rig.set (HistoryRig::valueOf (rig.history.takeUndo()));
    EXPECT_TRUE (rig.history.canRedo());
    // Undo is {0} and redo holds 2 at this point. Committing this gesture pushes its start value 1
    // and empties redo.
    rig.history.beginGesture();
    rig.set (9);
    rig.history.endGesture();
    EXPECT_FALSE (rig.history.canRedo()) << "a committed change ends redo";
    EXPECT_EQ (rig.undoValues(), std::vector<int> ({ 0, 1 }));

    rig.history.clear();
    EXPECT_FALSE (rig.history.canUndo());
}

TEST (SnapshotHistory, WhileAStepIsAppliedNoGestureOpensAndNoChangeIsNoted)
{
    HistoryRig rig;
    {
        // Inside an apply scope, beginGesture is ignored, so the open count stays at 0.
        const SnapshotHistory::ApplyScope applying (rig.history);
        EXPECT_TRUE (rig.history.isApplying());
        rig.history.beginGesture();
        EXPECT_EQ (rig.history.getOpenGestures(), 0);
        {
            const SnapshotHistory::ApplyScope nested (rig.history);
        }
        EXPECT_TRUE (rig.history.isApplying()) << "a nested scope leaves the outer one in force";
    }
    EXPECT_FALSE (rig.history.isApplying());

    // A gesture open before the apply keeps counting, but the apply's notes do not mark it.
    rig.history.beginGesture();
    {
        const SnapshotHistory::ApplyScope applying (rig.history);
        rig.history.noteChange();
    }
    // The end still closes the outer gesture and returns true. The state is unchanged and the note
    // was suppressed, so nothing is committed.
    EXPECT_TRUE (rig.history.endGesture());
    EXPECT_FALSE (rig.history.canUndo());
}
} // namespace
