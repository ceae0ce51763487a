// The editor open while a host drives the message loop as Linux hosts do, one callback of its loop
// at a time, under automation of every parameter on the audio thread and restores from a host
// thread: what one turn of the loop runs, and what the window shows once the storm is over. And a
// gesture made on a thread the framework has just made the message thread, as a host's run loop
// taking the loop over does.

#include "EditorTestSupport.h"
#include "core/AllocationCount.h"
#include "core/MessageLoopTurn.h"
#include "core/MessageThreadCheck.h"
#include "editor/ControlArea.h"
#include "support/MessagePump.h"
#include "ui_kit/controls/ParameterBinding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#if JUCE_LINUX
namespace juce
{
// Part of the framework's Linux messaging; its public header hides it unless modal loops are on.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce
#endif

// Both need Linux: the host's loop turned one descriptor round at a time, and the message thread
// moved to another thread, which only a Linux host's run loop does.
#if JUCE_LINUX
namespace editor_loop_turn_test
{
namespace
{
using namespace harrowvane::testing;
using harrowvane::brackenmoor::MessageLoopTurn;
using Clock = std::chrono::steady_clock;

// The editor, counting its relayouts: every reaction that lays the window out goes through its
// resized() once.
class CountingEditor : public BrackenmoorEditor
{
public:
    using BrackenmoorEditor::BrackenmoorEditor;

    void resized() override
    {
        ++relayouts;
        BrackenmoorEditor::resized();
    }

    int relayouts = 0;
};

// A binding of the test's own: every sweep serves every binding that has a change, so its
// deliveries count the sweeps while its parameter moves every block.
struct SweepCount
{
    explicit SweepCount (juce::RangedAudioParameter& swept) : binding (swept, [this] (float) { ++sweeps; }) {}

    int sweeps = 0;
    harrowvane::ui_velmar::controls::ParameterAttachment binding;
};

juce::MemoryBlock stateOf (BrackenmoorProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

// Every parameter automated every block on an audio thread (the switches too), and a host thread
// restoring saved states every 50 ms, while the test's thread turns the loop as a host's run loop
// does: each turn announced, as the plug-in's clients do, then one round of the framework's
// descriptor callbacks (the message queue's drains until it is empty).
TEST (EditorLoopTurn, AStormOfAutomationAndRestoresRunsAtMostOneSweepAndOneRelayoutATurnAndTheWindowEndsAtTheLastValues)
{
    BrackenmoorProcessor processor;
    constexpr int blockSize = 512;
    processor.prepareToPlay (48000.0, blockSize);
    auto editor = std::make_unique<CountingEditor> (processor);
    const auto& all = processor.getParameters();

    // States to restore: the defaults, and split mid/side with other gains.
    const auto defaults = stateOf (processor);
    for (const auto& [id, value] : { std::pair { "link", 0.0f }, { "msMode", 1.0f }, { "midGainL", 0.8f }, { "hiBandEnableR", 0.0f } })
        parameter (processor, id).setValueNotifyingHost (value);
    const auto split = stateOf (processor);
    pumpMessages (50);

    SweepCount watch (parameter (processor, "midGainL"));

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, restores { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; ! stop; ++block)
        {
            for (int i = 0; i < all.size(); ++i)
                all[i]->setValueNotifyingHost ((float) ((block * 7 + i * 3) % 10) / 9.0f);
            buffer.clear();
            processor.processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    });

    std::thread host ([&] {
        while (! stop)
        {
            const auto& state = restores % 2 == 0 ? split : defaults;
            processor.setStateInformation (state.getData(), (int) state.getSize());
            ++restores;
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
    });

    int turns = 0, mostSweeps = 0, mostRelayouts = 0;
    Clock::duration longest {};
    const auto end = Clock::now() + std::chrono::seconds (2);
    while (Clock::now() < end)
    {
        watch.sweeps = editor->relayouts = 0;
        const auto start = Clock::now();
        const auto dispatched = [] {
            const MessageLoopTurn::Turn turn;
            return juce::dispatchNextMessageOnSystemQueue (true);
        }();
        longest = std::max (longest, Clock::now() - start);

        if (! dispatched)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
            continue;
        }

        ++turns;
        mostSweeps = std::max (mostSweeps, watch.sweeps);
        mostRelayouts = std::max (mostRelayouts, editor->relayouts);
    }

    stop = true;
    audio.join();
    host.join();

    const auto longestMs = std::chrono::duration_cast<std::chrono::milliseconds> (longest).count();
    std::printf ("%d turns, longest %lld ms, %d blocks, %d restores\n", turns, (long long) longestMs, blocks.load(), restores.load());
    EXPECT_LE (mostSweeps, 1);
    EXPECT_LE (mostRelayouts, 1);
    EXPECT_GT (blocks.load(), 20);
    EXPECT_GT (restores.load(), 5);
    // The loop kept turning: a drain that fed itself held it for seconds.
    EXPECT_GT (turns, 20);
    EXPECT_LT (longestMs, 1000);

    // The last values, from the audio thread as automation sets them: lanes split as mid/side, the
    // lane B high band off, BROAD on the lane A mid band. The window follows within a tick or two
    // once the host's loop turns again; the bound is for a loaded machine.
    std::thread last ([&] {
        for (const auto& [id, value] :
             { std::pair { "link", 0.0f }, { "msMode", 1.0f }, { "hiBandEnableR", 0.0f }, { "bbMidL", 1.0f }, { "midGainL", 0.25f } })
            parameter (processor, id).setValueNotifyingHost (value);
    });
    last.join();

    const auto shown = [&] {
        auto* hiR = editor->getBandSection (5);
        return editor->getLaneLowerHolder (1).isVisible() && editor->getLaneLabel (0).getText() == "M"
            && editor->getLaneLabel (1).getText() == "S" && ! hiR->enableButton().getToggleState()
            && editor->getBroadButton (0, 1)->getToggleState()
            && editor->getBandSection (1)->knob (1).getValue() == parameter (processor, "midGainL").getValue();
    };
    const auto settle = Clock::now() + std::chrono::seconds (10);
    while (! shown() && Clock::now() < settle)
    {
        const MessageLoopTurn::Turn turn;
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    EXPECT_TRUE (shown());
}

// One turn of the host's loop that lasts far longer than the editor's and the controls' ticks, as
// on a slow machine, in a sanitizer build or with a large window painted in software: the
// framework serves whatever comes due inside it while every parameter moves all the time. It is
// still one turn, whose end the client marks: one sweep and one relayout in it, however long it
// lasts, and the next turn has its own.
TEST (EditorLoopTurn, ATurnThatOutlastsManyTicksStillRunsOneSweepAndOneRelayout)
{
    BrackenmoorProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    auto editor = std::make_unique<CountingEditor> (processor);
    const auto& all = processor.getParameters();
    SweepCount watch (parameter (processor, "midGainL"));
    pumpMessages (50);

    std::atomic<bool> stop { false };
    std::atomic<int> steps { 0 };
    std::thread automation ([&] {
        for (int step = 0; ! stop; ++step)
        {
            for (int i = 0; i < all.size(); ++i)
                all[i]->setValueNotifyingHost ((float) ((step * 7 + i * 3) % 10) / 9.0f);
            ++steps;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    });

    // A turn that has run its sweep and its relayout and lasts on for many ticks more: a limit
    // counted by time since the turn began would have switched the budgets off in it. Each turn
    // starts with changes waiting: a sweep or relayout that found nothing to do would spend the
    // turn's budget all the same.
    const auto turnOfAtLeast = [&] (std::chrono::milliseconds length) {
        for (const auto before = steps.load(); steps.load() < before + 2;)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        watch.sweeps = editor->relayouts = 0;
        const MessageLoopTurn::Turn turn;
        const auto start = Clock::now();
        const auto giveUp = start + std::chrono::seconds (60);
        while (Clock::now() < giveUp && (watch.sweeps == 0 || editor->relayouts == 0 || Clock::now() - start < length))
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return std::pair { watch.sweeps, editor->relayouts };
    };

    const auto [sweeps, relayouts] = turnOfAtLeast (std::chrono::milliseconds (1000));
    const auto [nextSweeps, nextRelayouts] = turnOfAtLeast (std::chrono::milliseconds (0));

    stop = true;
    automation.join();

    EXPECT_EQ (sweeps, 1);
    EXPECT_EQ (relayouts, 1);
    EXPECT_EQ (nextSweeps, 1);
    EXPECT_EQ (nextRelayouts, 1);
}
// A thread the framework has just made the message thread, as a host's run loop does when it
// takes the loop over on attach: a gesture made there through a knob before any tick is one undo
// step of the editor and one transaction of the undo manager. The same gesture made on the audio
// thread records nothing and takes no lock.
TEST (EditorLoopTurn, AGestureRightAfterTheMessageThreadMovesIsOneUndoStepAndOneFromTheAudioThreadTakesNoLock)
{
    BrackenmoorProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    auto editor = openEditor (processor);
    ASSERT_NE (editor, nullptr);
    pumpMessages (0);
    processor.getUndoManager().clearUndoHistory();

    auto& knob = editor->getCharacterKnob();
    ASSERT_TRUE (knob.onDragStart && knob.onValueChange && knob.onDragEnd);

    std::thread moved ([&] {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        knob.onDragStart();
        knob.onValueChange (0.9f);
        knob.onDragEnd();
    });
    moved.join();
    // Back on this thread, announced as the clients announce a move.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    harrowvane::brackenmoor::MessageThreadCheck::confirmMessageThread();

    EXPECT_EQ ((int) editor->getHistory().getUndoSteps().size(), 1);
    // The undo manager's transaction, named after the parameter, holds the change once the state's
    // tree has taken the value.
    EXPECT_TRUE (pumpUntil ([&] { return processor.getUndoManager().canUndo(); }, 60000));
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), parameter (processor, "character").getName (64));

    // The audio thread: it processes blocks, and a gesture reaches the listeners there. The
    // framework locks to notify; the open editor must add no lock to that.
    auto& gain = parameter (processor, "midGainL");
    const auto locksOfAGestureOnTheAudioThread = [&] (float value) {
        int locks = -1;
        std::thread audio ([&] {
            juce::AudioBuffer<float> buffer (2, 64);
            juce::MidiBuffer midi;
            buffer.clear();
            processor.processBlock (buffer, midi);

            const ScopedAllocationCount count;
            gain.beginChangeGesture();
            gain.setValueNotifyingHost (value);
            gain.endChangeGesture();
            locks = count.lockCount();
        });
        audio.join();
        return locks;
    };

    const auto withEditor = locksOfAGestureOnTheAudioThread (0.3f);
    pumpMessages (50);
    EXPECT_EQ ((int) editor->getHistory().getUndoSteps().size(), 1);

    editor.reset();
    const auto withoutEditor = locksOfAGestureOnTheAudioThread (0.6f);
    if (ScopedAllocationCount::countsLocks())
    {
        EXPECT_EQ (withEditor, withoutEditor);
    }
}
} // namespace
} // namespace editor_loop_turn_test
#endif
