#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
void BrackenmoorEditor::parameterValueChanged (int, float) {}

void BrackenmoorEditor::parameterGestureChanged (int, bool)
{
    // Gestures from other threads are dropped before any editor state is read.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;
}

void BrackenmoorEditor::beginHistoryGesture() {}

void BrackenmoorEditor::endHistoryGesture() {}

void BrackenmoorEditor::noteParameterChange() {}

bool BrackenmoorEditor::applySnapshot (const juce::ValueTree&)
{
    return false;
}

bool BrackenmoorEditor::undoSnapshot()
{
    return false;
}

bool BrackenmoorEditor::redoSnapshot()
{
    return false;
}

bool BrackenmoorEditor::canUndo() const
{
    return false;
}

bool BrackenmoorEditor::canRedo() const
{
    return false;
}

void BrackenmoorEditor::onUndo() {}

void BrackenmoorEditor::onRedo() {}

juce::String BrackenmoorEditor::getUndoDescription() const
{
    return {};
}

juce::String BrackenmoorEditor::getRedoDescription() const
{
    return {};
}
} // namespace harrowvane::brackenmoor
