#include "editor/BrackenmoorEditor.h"

#include "editor/EqCurveView.h"

namespace harrowvane::brackenmoor
{
namespace
{
constexpr size_t maxUndoSnapshots = 64;

/** The live parameter values as a parameter tree of the state's own shape. Gesture callbacks
    arrive while the framework holds that parameter's listener lock, and a restore holds the state
    lock while it takes listener locks; copyState here would take the two locks in the opposite
    order. */
juce::ValueTree liveParameterTree (BrackenmoorProcessor& processor)
{
    return processor.getCore().getLiveParameterTree();
}

/** One step of the undo manager, in one gated step: a transaction can set many parameters. */
bool undoManagerStep (BrackenmoorProcessor& processor, bool redo)
{
    const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
    return redo ? processor.getUndoManager().redo() : processor.getUndoManager().undo();
}

void refreshCurves (BrackenmoorEditor& editor)
{
    for (auto& view : editor.curveViews)
        if (view != nullptr)
            view->updateCurve();
}

void refreshEffectArea (BrackenmoorEditor& editor)
{
    if (editor.scaffold != nullptr)
        editor.scaffold->getEffect().refresh();
}

void refreshAfterUndoOrRedo (BrackenmoorEditor& editor)
{
    editor.updateChannelModeVisuals();
    refreshCurves (editor);
    editor.layoutBandSections();
    editor.repaint();
    editor.commandController.refreshControls();
    refreshEffectArea (editor);
}
} // namespace

void BrackenmoorEditor::parameterValueChanged (int, float) {}

void BrackenmoorEditor::parameterGestureChanged (int, bool gestureIsStarting)
{
    // Gestures from other threads are dropped before any editor state is read.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    if (gestureIsStarting)
        beginHistoryGesture();
    else
        endHistoryGesture();
}

void BrackenmoorEditor::beginHistoryGesture()
{
    if (applyingSnapshot || beingDestroyed || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    if (++gestureDepth == 1)
    {
        gestureStartState = liveParameterTree (processor);
        gestureChanged = false;
    }
}

void BrackenmoorEditor::endHistoryGesture()
{
    if (gestureDepth < 1)
        return;

    if (--gestureDepth > 0)
        return;

    const auto now = liveParameterTree (processor);
    const auto changed = gestureChanged || (gestureStartState.isValid() && ! gestureStartState.isEquivalentTo (now));

    if (changed)
    {
        undoSnapshots.push_back (gestureStartState.createCopy());
        if (undoSnapshots.size() > maxUndoSnapshots)
            undoSnapshots.erase (undoSnapshots.begin());
        redoSnapshots.clear();
    }

    gestureStartState = {};
    gestureChanged = false;
    commandController.refreshControls();
}

void BrackenmoorEditor::noteParameterChange()
{
    if (! applyingSnapshot && ! beingDestroyed && juce::MessageManager::existsAndIsCurrentThread() && gestureDepth > 0)
        gestureChanged = true;
}

bool BrackenmoorEditor::applySnapshot (const juce::ValueTree& snapshot)
{
    if (! snapshot.isValid())
        return false;

    const juce::ScopedValueSetter<bool> applying (applyingSnapshot, true);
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
    if (undoSnapshots.empty())
        return false;

    redoSnapshots.push_back (liveParameterTree (processor));
    const auto snapshot = undoSnapshots.back();
    undoSnapshots.pop_back();
    return applySnapshot (snapshot);
}

bool BrackenmoorEditor::redoSnapshot()
{
    if (redoSnapshots.empty())
        return false;

    undoSnapshots.push_back (liveParameterTree (processor));
    const auto snapshot = redoSnapshots.back();
    redoSnapshots.pop_back();
    return applySnapshot (snapshot);
}

bool BrackenmoorEditor::canUndo() const
{
    return processor.getUndoManager().canUndo() || ! undoSnapshots.empty();
}

bool BrackenmoorEditor::canRedo() const
{
    return processor.getUndoManager().canRedo() || ! redoSnapshots.empty();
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
