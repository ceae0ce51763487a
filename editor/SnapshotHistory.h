#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace harrowvane::brackenmoor
{
/** The editor's own undo history of whole parameter states, apart from the processor's undo
    manager. Every user action that changes settings is bracketed by a gesture; when the
    outermost gesture ends with a change, the state from before it becomes one undo step. At
    most 64 undo steps are kept; a commit drops the oldest beyond that and empties the redo
    steps, so the two stacks together never hold more than 64 states.

    A plain model: it reads the live state through the function it is given and never writes
    it; applying a step is the caller's work. Message thread only. */
class SnapshotHistory
{
public:
    static constexpr size_t maxUndoSteps = 64;

    /** readState returns a deep copy of the live parameter tree. */
    explicit SnapshotHistory (std::function<juce::ValueTree()> readState);

    /** Opens a gesture; gestures nest, and the outermost one reads the state it starts from.
        Ignored while a step is being applied. */
    void beginGesture();

    /** Closes a gesture. The outermost one commits a step when a change was noted or the state
        differs from its start. Returns true when the outermost gesture closed; an end without a
        matching begin is ignored and returns false. */
    bool endGesture();

    /** Notes a change inside an open gesture; outside one, or while applying, it is ignored. */
    void noteChange();

    /** The state to apply for one undo: the newest undo step, taken off its stack while the
        live state goes onto the redo stack. An invalid tree, and nothing changed, when there is
        no undo step. */
    juce::ValueTree takeUndo();

    /** Likewise for redo; the live state goes onto the undo stack without the limit. */
    juce::ValueTree takeRedo();

    bool canUndo() const { return ! undoSteps.empty(); }
    bool canRedo() const { return ! redoSteps.empty(); }

    /** The undo steps, oldest first, and the redo steps, most recently undone last. */
    const std::vector<juce::ValueTree>& getUndoSteps() const { return undoSteps; }
    const std::vector<juce::ValueTree>& getRedoSteps() const { return redoSteps; }

    /** Forgets every step; an open gesture stays open. */
    void clear();

    /** The number of open (nested) gestures. */
    int getOpenGestures() const { return depth; }

    bool isApplying() const { return applying; }

    /** Marks a step being written into the live state for its lifetime: the notifications that
        the writing causes neither open gestures nor note changes. */
    class ApplyScope
    {
    public:
        explicit ApplyScope (SnapshotHistory& historyToMark) : history (historyToMark), wasApplying (history.applying)
        {
            history.applying = true;
        }
        ~ApplyScope() { history.applying = wasApplying; }

        ApplyScope (const ApplyScope&) = delete;
        ApplyScope& operator= (const ApplyScope&) = delete;

    private:
        SnapshotHistory& history;
        const bool wasApplying;
    };

private:
    std::function<juce::ValueTree()> readState;
    std::vector<juce::ValueTree> undoSteps;
    std::vector<juce::ValueTree> redoSteps;
    // The state when the outermost open gesture began; invalid when none is open.
    juce::ValueTree gestureStart;
    int depth = 0;
    bool changed = false;
    bool applying = false;
};
} // namespace harrowvane::brackenmoor
