/*
 * Keeps the gesture-bracketed snapshot history: nested begin and end calls track a depth, the
 * outermost end compares its start state with the live one and pushes a step, and undo and redo
 * move the newest stored state off one stack while the live state goes onto the other.
 */
#include "editor/SnapshotHistory.h"

#include <utility>

namespace harrowvane::brackenmoor
{
SnapshotHistory::SnapshotHistory (std::function<juce::ValueTree()> readStateToUse)
    : readState (std::move (readStateToUse))
{
}

void SnapshotHistory::beginGesture()
{
    if (applying)
        return;

    if (++depth == 1)
    {
        gestureStart = readState();
        changed = false;
    }
}

bool SnapshotHistory::endGesture()
{
    if (depth < 1)
        return false;

    if (--depth > 0)
        return false;

    const auto now = readState();
    // A noted change commits even when the state ends equal to its start; without one, a value
    // moved and then put back leaves no step.
    const auto commit = changed || (gestureStart.isValid() && ! gestureStart.isEquivalentTo (now));

    if (commit)
    {
        undoSteps.push_back (gestureStart.createCopy());
        if (undoSteps.size() > maxUndoSteps)
            undoSteps.erase (undoSteps.begin());
        redoSteps.clear();
    }

    gestureStart = {};
    changed = false;
    return true;
}

void SnapshotHistory::noteChange()
{
    if (! applying && depth > 0)
        changed = true;
}

namespace
{
// The newest state of from, taken off it, while the live state goes onto to.
juce::ValueTree takeNewest (std::vector<juce::ValueTree>& from, std::vector<juce::ValueTree>& to,
                            const std::function<juce::ValueTree()>& readState)
{
    if (from.empty())
        return {};

    // The live state is stored before the step is taken so that it can be reversed; takeRedo
    // pushes onto undoSteps without trimming to maxUndoSteps.
    to.push_back (readState());
    auto step = from.back();
    from.pop_back();
    return step;
}
} // namespace

juce::ValueTree SnapshotHistory::takeUndo()
{
    return takeNewest (undoSteps, redoSteps, readState);
}

juce::ValueTree SnapshotHistory::takeRedo()
{
    return takeNewest (redoSteps, undoSteps, readState);
}

void SnapshotHistory::clear()
{
    undoSteps.clear();
    redoSteps.clear();
}
} // namespace harrowvane::brackenmoor
