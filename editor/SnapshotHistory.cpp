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

juce::ValueTree SnapshotHistory::takeUndo()
{
    if (undoSteps.empty())
        return {};

    redoSteps.push_back (readState());
    auto step = undoSteps.back();
    undoSteps.pop_back();
    return step;
}

juce::ValueTree SnapshotHistory::takeRedo()
{
    if (redoSteps.empty())
        return {};

    undoSteps.push_back (readState());
    auto step = redoSteps.back();
    redoSteps.pop_back();
    return step;
}

void SnapshotHistory::clear()
{
    undoSteps.clear();
    redoSteps.clear();
}
} // namespace harrowvane::brackenmoor
