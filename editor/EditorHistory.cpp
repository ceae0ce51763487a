#include "editor/BrackenmoorEditor.h"
#include "core/MessageThreadCheck.h"

#include "editor/EqCurveView.h"

namespace harrowvane::brackenmoor
{
namespace
{
/** One step of the undo manager, in one gated step: a transaction can set many parameters. */
bool undoManagerStep (BrackenmoorProcessor& processor, bool redo)
{
    const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
    return redo ? processor.getUndoManager().redo() : processor.getUndoManager().undo();
}

void refreshCurves (BrackenmoorEditor& editor)
{
    for (size_t lane = 0; lane < 2; ++lane)
        if (auto* view = editor.getCurveView (lane))
            view->updateCurve();
}

void refreshEffectArea (BrackenmoorEditor& editor)
{
    if (auto* scaffold = editor.getScaffold())
        scaffold->getEffect().refresh();
}

void refreshAfterUndoOrRedo (BrackenmoorEditor& editor)
{
    editor.updateChannelModeVisuals();
    refreshCurves (editor);
    editor.layoutBandSections();
    editor.repaint();
    editor.getCommandController().refreshControls();
    refreshEffectArea (editor);
}
} // namespace

void BrackenmoorEditor::parameterValueChanged (int, float) {}

void BrackenmoorEditor::parameterGestureChanged (int, bool gestureIsStarting)
{
    // Gestures from other threads are dropped before any editor state is read.
    if (! MessageThreadCheck::isMessageThread())
        return;

    // The history's bookkeeping is all that runs under the parameter's listener lock; the undo
    // and redo buttons follow once the notification has returned.
    if (gestureIsStarting)
        beginHistoryGesture();
    else if (history.endGesture())
    {
        controlsRefreshPending = true;
        requestReactions();
    }
}

void BrackenmoorEditor::beginHistoryGesture()
{
    // The editor's own actions (paste, A/B, a preset) call this on the message thread, and the
    // gesture listener once it knows that thread: asking the framework here (it locks, but never
    // on the audio thread) knows a thread it has just moved to.
    if (beingDestroyed || ! MessageThreadCheck::confirmMessageThread())
        return;

    history.beginGesture();
}

void BrackenmoorEditor::endHistoryGesture()
{
    if (history.endGesture())
        commandController.refreshControls();
}

void BrackenmoorEditor::noteParameterChange()
{
    if (! beingDestroyed && MessageThreadCheck::isMessageThread())
        history.noteChange();
}

bool BrackenmoorEditor::applySnapshot (const juce::ValueTree& snapshot)
{
    if (! snapshot.isValid())
        return false;

    const SnapshotHistory::ApplyScope applying (history);
    {
        const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
        processor.getValueTreeState().replaceState (snapshot.createCopy());
    }

    updateChannelModeVisuals();
    refreshCurves (*this);
    refreshEffectArea (*this);
    resized();
    repaint();
    commandController.refreshControls();
    return true;
}

bool BrackenmoorEditor::undoSnapshot()
{
    return history.canUndo() && applySnapshot (history.takeUndo());
}

bool BrackenmoorEditor::redoSnapshot()
{
    return history.canRedo() && applySnapshot (history.takeRedo());
}

bool BrackenmoorEditor::canUndo() const
{
    return processor.getUndoManager().canUndo() || history.canUndo();
}

bool BrackenmoorEditor::canRedo() const
{
    return processor.getUndoManager().canRedo() || history.canRedo();
}

void BrackenmoorEditor::onUndo()
{
    if (undoSnapshot() || undoManagerStep (processor, false))
        refreshAfterUndoOrRedo (*this);
}

void BrackenmoorEditor::onRedo()
{
    if (redoSnapshot() || undoManagerStep (processor, true))
        refreshAfterUndoOrRedo (*this);
}

juce::String BrackenmoorEditor::getUndoDescription() const
{
    return processor.getUndoManager().getUndoDescription();
}

juce::String BrackenmoorEditor::getRedoDescription() const
{
    return processor.getUndoManager().getRedoDescription();
}
} // namespace harrowvane::brackenmoor
