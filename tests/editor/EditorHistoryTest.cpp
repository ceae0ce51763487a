/*
 * Tests the editor's own undo history. It records a parameter-tree snapshot when the last open
 * change gesture ends with something changed, keeps the newest 64, and falls back to the
 * processor's UndoManager when empty. Gestures are driven as knobs and curve handles drive them,
 * and state is restored from another thread as a host would. Undo and redo are reached through
 * header buttons and keys. The tests also check that notifications during a snapshot open no
 * gesture, and that racing restores and gestures neither deadlock nor leave a malformed step.
 */
#include "EditorTestSupport.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace
{
using namespace harrowvane::testing;

float valueOf (BrackenmoorProcessor& processor, const char* id)
{
    return parameter (processor, id).getValue();
}

// Builds the state blob of a fresh processor with one parameter moved, in the form a host hands to
// setStateInformation.
juce::MemoryBlock stateWith (const char* id, float normalised)
{
    BrackenmoorProcessor other;
    parameter (other, id).setValueNotifyingHost (normalised);
    juce::MemoryBlock blob;
    other.getStateInformation (blob);
    return blob;
}

TEST (EditorHistory, ADragIsOneStepOnlyWhenAParameterChanged)
{
    struct Case
    {
        const char* name;
        std::vector<float> values; // relative to the start: nan stands for the start value
        size_t steps;
    };
    // NaN marks the start value in the table because that value is known only once a processor
    // exists.
    const auto start = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] {
        { "click without moving", {}, 0 },
        { "drag back to where it started", { start }, 0 },
        { "out", { 0.9f }, 1 },
        { "out and back", { 0.9f, start }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BrackenmoorProcessor processor;
        auto editor = openEditor (processor);
        const auto initial = valueOf (processor, "loGainL");

        // As a knob drives it: values go through an attachment, which writes only changes.
        juce::ParameterAttachment knob (parameter (processor, "loGainL"), [] (float) {});
        knob.beginGesture();
        for (auto v : c.values)
            knob.setValueAsPartOfGesture (std::isnan (v) ? initial : v);
        knob.endGesture();

        EXPECT_EQ (editor->getHistory().getUndoSteps().size(), c.steps);
        EXPECT_EQ (editor->getHistory().getOpenGestures(), 0);
        // canUndo is also true when the UndoManager can undo, because the editor falls back to it
        // on an empty stack.
        EXPECT_EQ (editor->canUndo(), c.steps > 0 || processor.getUndoManager().canUndo());

        if (c.steps > 0)
        {
            editor->onUndo();
            // Undo moves the single step onto the redo stack.
            EXPECT_FLOAT_EQ (valueOf (processor, "loGainL"), initial);
            EXPECT_TRUE (editor->getHistory().getUndoSteps().empty());
            EXPECT_EQ (editor->getHistory().getRedoSteps().size(), 1u);
        }
    }
}

TEST (EditorHistory, NestedGesturesOfACurveHandleCommitOneStepWhenTheLastEnds)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);
    const auto freq = valueOf (processor, "midFreqL");
    const auto gain = valueOf (processor, "midGainL");

    auto& f = parameter (processor, "midFreqL");
    auto& g = parameter (processor, "midGainL");
    // Both gestures open before either value moves, as a handle drag moving frequency and gain
    // together does. The history commits only when the open-gesture count returns to zero.
    f.beginChangeGesture();
    g.beginChangeGesture();
    f.setValueNotifyingHost (0.2f);
    g.setValueNotifyingHost (0.8f);
    f.endChangeGesture();
    EXPECT_TRUE (editor->getHistory().getUndoSteps().empty()) << "an inner end commits nothing";
    EXPECT_EQ (editor->getHistory().getOpenGestures(), 1);
    g.setValueNotifyingHost (0.85f);
    g.endChangeGesture();

    ASSERT_EQ (editor->getHistory().getUndoSteps().size(), 1u);
    // The edited frequency is read back rather than assumed to be 0.2, because the parameter snaps
    // to its steps.
    const auto editedFreq = valueOf (processor, "midFreqL"); // frequencies are stepped
    ASSERT_NE (editedFreq, freq);
    editor->onUndo();
    EXPECT_FLOAT_EQ (valueOf (processor, "midFreqL"), freq);
    EXPECT_FLOAT_EQ (valueOf (processor, "midGainL"), gain);
    editor->onRedo();
    EXPECT_FLOAT_EQ (valueOf (processor, "midFreqL"), editedFreq);
    EXPECT_NEAR (valueOf (processor, "midGainL"), 0.85f, 1e-6f);
}

TEST (EditorHistory, KeepsTheNewest64StepsAndACommitAfterUndoEndsRedo)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);

    // 65 drags to 0.01..0.65 exceed the 64-step limit by one, dropping the oldest.
    for (int i = 1; i <= 65; ++i)
        drag (processor, "loGainL", { (float) i / 100.0f });
    ASSERT_EQ (editor->getHistory().getUndoSteps().size(), 64u);

    // undoSnapshot returns false once the editor stack is empty, here after exactly 64 calls.
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE (editor->undoSnapshot());
    EXPECT_FALSE (editor->undoSnapshot());
    // The state before the first commit is gone: the oldest reachable is after it.
    EXPECT_NEAR (valueOf (processor, "loGainL"), 0.01f, 1e-6f);
    EXPECT_EQ (editor->getHistory().getRedoSteps().size(), 64u);

    // Redo moves forward one step to 0.02, and onUndo returns to 0.01.
    EXPECT_TRUE (editor->redoSnapshot());
    EXPECT_NEAR (valueOf (processor, "loGainL"), 0.02f, 1e-6f);
    editor->onUndo();
    EXPECT_NEAR (valueOf (processor, "loGainL"), 0.01f, 1e-6f);

    // A new commit clears the redo stack and, since every older step was undone, leaves a single
    // step.
    drag (processor, "hiGainL", { 0.3f });
    EXPECT_TRUE (editor->getHistory().getRedoSteps().empty());
    EXPECT_EQ (editor->getHistory().getUndoSteps().size(), 1u);
    EXPECT_FALSE (editor->canRedo());
    // With nothing left to redo, onRedo leaves hiGainL where the drag put it.
    editor->onRedo();
    EXPECT_NEAR (valueOf (processor, "hiGainL"), 0.3f, 1e-6f);
}

TEST (EditorHistory, AnEmptyEditorStackFallsBackToTheUndoManager)
{
    BrackenmoorProcessor processor;
    auto& undoManager = processor.getUndoManager();
    const auto initial = valueOf (processor, "hiFreqR");

    // A change recorded before the window opens, as the core records one after a gesture.
    undoManager.beginNewTransaction ("Before the window");
    // The value is set on the tree with the UndoManager attached, so the change becomes that
    // manager's transaction, not an editor step.
    processor.getValueTreeState().state.getChildWithProperty ("id", "hiFreqR").setProperty ("value", 0.9, &undoManager);
    ASSERT_NE (valueOf (processor, "hiFreqR"), initial);

    auto editor = openEditor (processor);
    EXPECT_TRUE (editor->getHistory().getUndoSteps().empty());
    EXPECT_TRUE (editor->canUndo());
    // When falling back, the editor reports the UndoManager's transaction name.
    EXPECT_EQ (editor->getUndoDescription(), "Before the window");

    editor->onUndo();
    EXPECT_FLOAT_EQ (valueOf (processor, "hiFreqR"), initial);
    EXPECT_TRUE (editor->canRedo());
    EXPECT_EQ (editor->getRedoDescription(), "Before the window");
    // The fallback redo stays in the UndoManager, and the editor's redo stack stays empty.
    EXPECT_TRUE (editor->getHistory().getRedoSteps().empty());

    // Nothing in either history: nothing changes.
    editor->onUndo();
    EXPECT_FLOAT_EQ (valueOf (processor, "hiFreqR"), initial);
}

TEST (EditorHistory, UndoAfterAHostRestoreGoesBackBeforeItAndRedoBringsItBack)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);
    const auto initial = valueOf (processor, "loGainL");

    drag (processor, "loGainL", { 0.7f });
    const auto restored = stateWith ("loGainL", 0.2f);
    // The restore runs on another thread, as a host may call it, and is joined before messages are
    // pumped on this thread.
    std::thread host ([&] { processor.setStateInformation (restored.getData(), (int) restored.getSize()); });
    host.join();
    pumpMessages (20);
    ASSERT_NEAR (valueOf (processor, "loGainL"), 0.2f, 1e-6f);
    EXPECT_EQ (editor->getHistory().getUndoSteps().size(), 1u) << "a restore neither adds nor clears steps";

    // Undo goes back to the value before the drag, passing over the restored 0.2. Redo brings back
    // the restored value, not the dragged 0.7.
    editor->onUndo();
    EXPECT_FLOAT_EQ (valueOf (processor, "loGainL"), initial);
    editor->onRedo();
    EXPECT_NEAR (valueOf (processor, "loGainL"), 0.2f, 1e-6f);
}

// Undo and redo as the user reaches them, through the editor's own wiring of the header's
// buttons and of the keys: a button or key bound to the other command fails here.
TEST (EditorHistory, HeaderButtonsAndEditKeysUndoAndRedoInTheirOwnDirection)
{
    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    const auto ctrlShift = ctrl | juce::ModifierKeys::shiftModifier;
    // Looks up each button's bounds through the control and clicks its centre with a synthetic
    // mouse.
    const auto click = [] (BrackenmoorEditor& editor, bool undo) {
        auto& control = editor.getScaffold()->getUndoRedoControl();
        const auto bounds = undo ? control.getUndoButtonBounds() : control.getRedoButtonBounds();
        SyntheticMouse (control).click (bounds.getCentre().toFloat());
    };
    // Returns a command that sends the key press and requires the editor to report it handled.
    const auto key = [] (juce::KeyPress press) {
        return [press] (BrackenmoorEditor& editor) { EXPECT_TRUE (editor.keyPressed (press)); };
    };

    const struct
    {
        const char* way;
        std::function<void (BrackenmoorEditor&)> undo, redo;
    } ways[] {
        { "header buttons", [click] (BrackenmoorEditor& e) { click (e, true); }, [click] (BrackenmoorEditor& e) { click (e, false); } },
        { "Ctrl+Z, Ctrl+Shift+Z", key (juce::KeyPress ('z', ctrl, 26)), key (juce::KeyPress ('z', ctrlShift, 26)) },
        { "Ctrl+Z, Ctrl+Y", key (juce::KeyPress ('z', ctrl, 26)), key (juce::KeyPress ('y', ctrl, 25)) },
    };

    for (const auto& w : ways)
    {
        SCOPED_TRACE (w.way);
        BrackenmoorProcessor processor;
        auto editor = openEditor (processor);
        const auto opening = valueOf (processor, "loGainL");
        // Two drags give two steps, so two undos and two redos walk the whole path from the
        // opening value to 0.2.
        drag (processor, "loGainL", { 0.8f });
        drag (processor, "loGainL", { 0.2f });
        // The buttons follow the history once the gesture's notification has returned.
        pumpMessages (0);
        // Here isEnabledA tracks undo and isEnabledB tracks redo.
        ASSERT_TRUE (editor->getScaffold()->getUndoRedoControl().isEnabledA());

        w.undo (*editor);
        EXPECT_NEAR (valueOf (processor, "loGainL"), 0.8f, 1e-6f);
        EXPECT_TRUE (editor->getScaffold()->getUndoRedoControl().isEnabledB()) << "redo is offered after an undo";
        w.undo (*editor);
        EXPECT_NEAR (valueOf (processor, "loGainL"), opening, 1e-6f);
        w.redo (*editor);
        EXPECT_NEAR (valueOf (processor, "loGainL"), 0.8f, 1e-6f);
        w.redo (*editor);
        EXPECT_NEAR (valueOf (processor, "loGainL"), 0.2f, 1e-6f);
        EXPECT_FALSE (editor->getScaffold()->getUndoRedoControl().isEnabledB()) << "nothing left to redo";
    }
}

// A listener that starts a gesture from inside a snapshot's own notifications, as a control
// that reacts to a value by starting an edit would.
struct GestureOnChange final : juce::AudioProcessorParameter::Listener
{
    // Registers in the constructor and removes itself in the destructor, so it must not outlive
    // the parameter.
    GestureOnChange (BrackenmoorEditor& e, juce::AudioProcessorParameter& p) : editor (e), parameter (p) { parameter.addListener (this); }
    ~GestureOnChange() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override
    {
        // Starts at most one gesture, and only while the history is applying a snapshot.
        if (editor.getHistory().isApplying() && ! started)
        {
            started = true;
            parameter.beginChangeGesture();
        }
    }
    void parameterGestureChanged (int, bool) override {}

    BrackenmoorEditor& editor;
    juce::AudioProcessorParameter& parameter;
    bool started = false;
};

TEST (EditorHistory, NotificationsWhileASnapshotIsAppliedOpenNoGesture)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);
    drag (processor, "loGainL", { 0.9f });
    drag (processor, "loFreqL", { 0.1f });

    auto& p = parameter (processor, "loFreqL");
    {
        GestureOnChange listener (*editor, p);
        // Undo applies the snapshot that moves loFreqL back, and that notification starts the
        // listener's gesture.
        editor->onUndo();
        ASSERT_TRUE (listener.started);
    }
    // The gesture begun during the apply was never counted as open.
    EXPECT_EQ (editor->getHistory().getOpenGestures(), 0);
    EXPECT_FALSE (editor->getHistory().isApplying());

    // Its end arrives after the snapshot: no step, and the redo entry survives.
    p.endChangeGesture();
    // Undo left one step and one redo entry; the late end neither commits a step nor clears redo.
    EXPECT_EQ (editor->getHistory().getUndoSteps().size(), 1u);
    EXPECT_EQ (editor->getHistory().getRedoSteps().size(), 1u);

    // Gestures after it are tracked as usual.
    drag (processor, "hiGainL", { 0.2f });
    EXPECT_EQ (editor->getHistory().getUndoSteps().size(), 2u);
}

// Aborts the run with a message when a scope outlives its time: a deadlock ends the test
// instead of hanging it.
class Watchdog
{
public:
    // The thread waits until the destructor sets finished or the limit passes. std::abort ends the
    // whole process, so a deadlocked test cannot hang the run.
    explicit Watchdog (std::chrono::seconds limit)
        : thread ([this, limit] {
              std::unique_lock<std::mutex> lock (mutex);
              if (! done.wait_for (lock, limit, [this] { return finished; }))
              {
                  std::fputs ("deadlock: a gesture and a host restore blocked each other\n", stderr);
                  std::abort();
              }
          })
    {
    }

    ~Watchdog()
    {
        {
            // finished is set under the lock so the waiting predicate cannot miss it between its
            // check and its wait.
            const std::lock_guard<std::mutex> lock (mutex);
            finished = true;
        }
        done.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    // Declared last so the mutex, condition variable and flag are constructed before the thread
    // starts using them.
    std::thread thread;
};

TEST (EditorHistory, HostRestoresRacingEditorGesturesNeitherDeadlockNorCorruptTheHistory)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);

    // Two states that differ in every parameter the gestures touch.
    juce::MemoryBlock states[2];
    // Each state comes from a fresh processor with the three touched parameters at 0.25 or 0.75.
    for (int i = 0; i < 2; ++i)
    {
        BrackenmoorProcessor other;
        for (const auto* id : { "loGainL", "midFreqL", "midGainL" })
            parameter (other, id).setValueNotifyingHost (i == 0 ? 0.25f : 0.75f);
        other.getStateInformation (states[i]);
    }

    // Lives until the end of the test, so the race, the join and the checks below must all finish
    // within 60 s.
    const Watchdog watchdog (std::chrono::seconds (60));
    std::atomic<bool> hostDone { false };
    std::thread host ([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (3);
        // At most 3000 restores or 3 s, whichever comes first, alternating between the two states.
        for (int i = 0; i < 3000 && std::chrono::steady_clock::now() < end; ++i)
            processor.setStateInformation (states[i % 2].getData(), (int) states[i % 2].getSize());
        hostDone = true;
    });

    auto& freq = parameter (processor, "midFreqL");
    auto& gain = parameter (processor, "midGainL");
    int gestures = 0;
    while (! hostDone)
    {
        // Each pass makes a single-parameter drag and a nested two-parameter gesture that ends in
        // the opposite order from its start. Messages are pumped between passes while the host
        // keeps restoring.
        drag (processor, "loGainL", { 0.1f, 0.9f });
        freq.beginChangeGesture();
        gain.beginChangeGesture();
        freq.setValueNotifyingHost (0.3f);
        gain.setValueNotifyingHost (0.6f);
        gain.endChangeGesture();
        freq.endChangeGesture();
        gestures += 2;
        pumpMessages (0);
    }
    host.join();
    pumpMessages (20);

    EXPECT_GT (gestures, 0);
    // No gesture may be left open, whatever order the restores and gestures interleaved in.
    EXPECT_EQ (editor->getHistory().getOpenGestures(), 0);
    EXPECT_LE (editor->getHistory().getUndoSteps().size(), 64u);
    // Every step the history holds is a whole parameter tree that applies.
    while (! editor->getHistory().getUndoSteps().empty())
    {
        // Each step must hold as many children as the default state and must apply when undone.
        EXPECT_EQ (editor->getHistory().getUndoSteps().back().getNumChildren(), processor.getCore().getDefaultState().getNumChildren());
        ASSERT_TRUE (editor->undoSnapshot());
    }
}
} // namespace
