// The editor open while other threads work on the processor as hosts do: automation on the audio
// thread, state saves and restores on threads of the host's, blocks running while the editor
// replaces the whole state. Built on its own with ThreadSanitizer as well
// (scripts/test-thread-sanitize.sh).

#include "EditorTestSupport.h"
#include "core/AllocationCount.h"
#include "editor/ControlArea.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace editor_threading_test
{
namespace
{
using namespace harrowvane::testing;
using harrowvane::brackenmoor::EqEngineSettings;

constexpr int blockSize = 64;

bool sameSettings (const EqEngineSettings& a, const EqEngineSettings& b)
{
    return a.lanes == b.lanes && a.inGain1 == b.inGain1 && a.inGain2 == b.inGain2 && a.outGain1 == b.outGain1
        && a.outGain2 == b.outGain2 && a.character == b.character && a.msMode == b.msMode && a.bypass == b.bypass;
}

const EqEngineSettings& settingsAfterOneBlock (BrackenmoorProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return processor.getCore().getEngine().getSettings();
}

juce::MemoryBlock stateOf (BrackenmoorProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

// Runs the message loop while work runs on a thread of its own, and joins it.
void pumpWhile (const std::function<void()>& work)
{
    std::atomic<bool> done { false };
    std::thread thread ([&] {
        work();
        done = true;
    });
    while (! done)
        pumpMessages (1);
    thread.join();
}

TEST (EditorThreading, AutomationOnTheAudioThreadAllocatesNothingAndTheWindowStillFollows)
{
    BrackenmoorProcessor processor;
    processor.prepareToPlay (48000.0, blockSize);
    auto editor = openEditor (processor);
    ASSERT_NE (editor, nullptr);
    const auto& all = processor.getParameters();

    std::atomic<int> allocations { 0 }, blocks { 0 };
    pumpWhile ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        // Every parameter moves every block, as a host automating all of them does, from the
        // first block after prepareToPlay on: a first use that allocates counts too.
        for (int block = 0; block < 400; ++block)
        {
            const ScopedAllocationCount count;
            for (int i = 0; i < all.size(); ++i)
                all[i]->setValueNotifyingHost ((float) ((block * 7 + i * 3) % 10) / 9.0f);
            buffer.clear();
            processor.processBlock (buffer, midi);
            allocations += count.count();
            ++blocks;
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }

        // The last values: lanes split as mid/side, BROAD on the lane A mid band.
        for (const auto& [id, value] : { std::pair { "link", 0.0f }, { "msMode", 1.0f }, { "bbMidL", 1.0f }, { "inAutoGain", 0.0f } })
            parameter (processor, id).setValueNotifyingHost (value);
    });

    EXPECT_EQ (allocations.load(), 0) << "over " << blocks.load() << " blocks";
    if (! ScopedAllocationCount::isAvailable())
        std::puts ("allocation count not available in this build");

    // The reactions arrive on the message thread within a tick or two.
    EXPECT_TRUE (pumpUntil ([&] { return editor->getLaneUpperHolder (1).isVisible() && editor->getLaneLabel (1).getText() == "S"; }, 60000));
    EXPECT_EQ (editor->getLaneLabel (0).getText(), "M");
    EXPECT_TRUE (pumpUntil ([&] { return editor->getBandSection (1)->knob (2).getValueText().startsWith ("0."); }, 60000));
}

TEST (EditorThreading, AutomationOfOneSideStillReachesTheOtherAfterATick)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);
    parameter (processor, "inGainLink").setValueNotifyingHost (1.0f);
    parameter (processor, "link").setValueNotifyingHost (1.0f);
    pumpMessages (0);

    std::thread audio ([&] {
        parameter (processor, "inGain1").setValueNotifyingHost (0.8f);
        parameter (processor, "midGainL").setValueNotifyingHost (0.2f);
    });
    audio.join();

    EXPECT_TRUE (pumpUntil ([&] { return parameter (processor, "inGain2").getValue() == parameter (processor, "inGain1").getValue(); }, 60000));
    EXPECT_TRUE (pumpUntil ([&] { return parameter (processor, "midGainR").getValue() == parameter (processor, "midGainL").getValue(); }, 60000));
}

TEST (EditorThreading, FactoryLoadsAndABSwitchesRacingTheAudioAreSeenWholeOrNotAtAll)
{
    BrackenmoorProcessor processor;
    processor.prepareToPlay (48000.0, blockSize);
    auto editor = openEditor (processor);

    // Two factory presets that differ from the defaults and from each other. Each cycle: X into
    // slot A, to B, Y into slot B, back to A (X).
    const auto x = editor->findPresetIndex ("Mastering Glue");
    const auto y = editor->findPresetIndex ("Vocal Air");
    ASSERT_GE (x, 0);
    ASSERT_GE (y, 0);
    const auto loadX = [&] { editor->onLoadPreset (x); };
    const auto loadY = [&] { editor->onLoadPreset (y); };
    std::vector<EqEngineSettings> complete { settingsAfterOneBlock (processor) };
    loadX();
    complete.push_back (settingsAfterOneBlock (processor));
    loadY();
    complete.push_back (settingsAfterOneBlock (processor));
    loadX();
    ASSERT_FALSE (sameSettings (complete[0], complete[1]));
    ASSERT_FALSE (sameSettings (complete[1], complete[2]));

    std::atomic<bool> stop { false };
    std::atomic<int> whole { 0 }, neither { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        while (! stop)
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
            const auto& seen = processor.getCore().getEngine().getSettings();
            bool known = false;
            for (const auto& c : complete)
                known = known || sameSettings (seen, c);
            ++(known ? whole : neither);
        }
    });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (2);
    int cycles = 0;
    for (; cycles < 300 && std::chrono::steady_clock::now() < deadline; ++cycles)
    {
        loadX();
        editor->selectABSlot (1);
        loadY();
        editor->selectABSlot (0);
    }
    stop = true;
    audio.join();

    EXPECT_GT (cycles, 0);
    EXPECT_GT (whole.load(), 0);
    EXPECT_EQ (neither.load(), 0) << "blocks that saw a state between two whole ones, of " << (whole + neither);
}

// A host thread saving or restoring every 0.3 ms while the message thread runs gestures and the
// undo manager's undo and redo (the editor's own history emptied, as after a reopen, so that undo
// falls through to the undo manager).
void raceHostThreadAgainstGesturesAndUndo (const std::function<void (BrackenmoorProcessor&, int)>& hostCall)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);

    std::atomic<bool> stop { false };
    std::atomic<int> calls { 0 };
    std::thread host ([&] {
        for (int i = 0; ! stop; ++i)
        {
            hostCall (processor, i);
            ++calls;
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (2);
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < deadline; ++rounds)
    {
        drag (processor, "loGainL", { 0.1f + 0.001f * (float) (rounds % 100), 0.9f });
        drag (processor, "midFreqL", { (float) (rounds % 24) / 23.0f });
        pumpMessages (0);
        editor->getHistory().clear();
        editor->onUndo();
        if (rounds % 3 == 0)
            editor->onRedo();
        (void) editor->canUndo();
        (void) editor->getUndoDescription();
    }
    stop = true;
    host.join();
    pumpMessages (0); // until whatever the host thread posted has run

    EXPECT_GT (rounds, 0);
    EXPECT_GT (calls.load(), 0);
    EXPECT_EQ (editor->getHistory().getOpenGestures(), 0);

    // The undo manager still works whole after the race.
    processor.getUndoManager().beginNewTransaction();
    drag (processor, "character", { 0.6f });
    pumpMessages (50);
    processor.getValueTreeState().copyState();
    EXPECT_TRUE (processor.getUndoManager().canUndo());
}

TEST (EditorThreading, HostRestoresRacingGesturesAndUndoLeaveTheUndoManagerWhole)
{
    juce::MemoryBlock states[2];
    for (int i = 0; i < 2; ++i)
    {
        BrackenmoorProcessor other;
        for (const auto* id : { "loGainL", "midFreqL", "hiGainL" })
            parameter (other, id).setValueNotifyingHost (i == 0 ? 0.25f : 0.75f);
        states[i] = stateOf (other);
    }

    raceHostThreadAgainstGesturesAndUndo ([&states] (BrackenmoorProcessor& processor, int i) {
        processor.setStateInformation (states[i % 2].getData(), (int) states[i % 2].getSize());
    });
}

TEST (EditorThreading, HostSavesRacingGesturesAndUndoLeaveTheUndoManagerWhole)
{
    raceHostThreadAgainstGesturesAndUndo ([] (BrackenmoorProcessor& processor, int) {
        const auto blob = stateOf (processor);
        EXPECT_GT (blob.getSize(), 0u);
    });
}

TEST (EditorThreading, AStateSavedOnAHostThreadMatchesOneSavedOnTheMessageThread)
{
    BrackenmoorProcessor processor;
    for (const auto& [id, value] : { std::pair { "loGainL", 0.3f }, { "inGain1", 0.55f }, { "msMode", 1.0f } })
        parameter (processor, id).setValueNotifyingHost (value);

    const auto onMessageThread = stateOf (processor);
    juce::MemoryBlock onHostThread;
    std::thread host ([&] { onHostThread = stateOf (processor); });
    host.join();
    EXPECT_EQ (onHostThread, onMessageThread);
}

// A state the link mirror would disagree with: "link" and "inGainLink" on, yet lane A and lane B
// differ, and so do the two input gains (as a host without an editor can leave it).
juce::ValueTree linkedButDifferent()
{
    BrackenmoorProcessor source;
    for (const auto& [id, value] : { std::pair { "link", 1.0f }, { "inGainLink", 1.0f }, { "inGain1", 0.55f }, { "inGain2", 0.5f }, { "midGainL", 0.8f }, { "midGainR", 0.3f }, { "loFreqL", 0.2f }, { "loFreqR", 0.6f } })
        parameter (source, id).setValueNotifyingHost (value);
    return source.getValueTreeState().copyState();
}

TEST (EditorThreading, RestoresPresetsABPasteAndUndoSetEveryParameterAsStored)
{
    const auto stored = linkedButDifferent();
    BrackenmoorProcessor source;
    source.getValueTreeState().replaceState (stored.createCopy());
    const auto storedState = stateOf (source);
    const auto expected = normalisedValues (source);
    ASSERT_NE (expected.at ("midGainL"), expected.at ("midGainR"));
    ASSERT_NE (expected.at ("inGain1"), expected.at ("inGain2"));

    struct Case
    {
        const char* name;
        std::function<void (BrackenmoorProcessor&, BrackenmoorEditor&)> apply;
    };
    const Case cases[] {
        { "host restore on the message thread",
          [&] (BrackenmoorProcessor& p, BrackenmoorEditor&) { p.setStateInformation (storedState.getData(), (int) storedState.getSize()); } },
        { "host restore on a host thread",
          [&] (BrackenmoorProcessor& p, BrackenmoorEditor&) {
              std::thread host ([&] { p.setStateInformation (storedState.getData(), (int) storedState.getSize()); });
              host.join();
          } },
        { "paste",
          [&] (BrackenmoorProcessor&, BrackenmoorEditor& e) {
              TextClipboard clipboard;
              clipboard.text = stored.createXml()->toString();
              e.setSettingsClipboard (clipboard);
              e.pasteStateFromClipboard();
              e.setSettingsClipboard (harrowvane::brackenmoor::SettingsClipboard::system());
          } },
        { "A/B switch",
          [&] (BrackenmoorProcessor& p, BrackenmoorEditor& e) {
              p.setStateInformation (storedState.getData(), (int) storedState.getSize());
              pumpMessages (80);
              e.selectABSlot (1);
              e.selectABSlot (0);
          } },
        { "undo and redo",
          [&] (BrackenmoorProcessor& p, BrackenmoorEditor& e) {
              p.setStateInformation (storedState.getData(), (int) storedState.getSize());
              pumpMessages (80);
              drag (p, "character", { 0.7f });
              e.onUndo();
              pumpMessages (80);
              drag (p, "character", { 0.7f });
              e.onUndo();
              e.onRedo();
              e.onUndo();
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BrackenmoorProcessor processor;
        auto editor = openEditor (processor);
        pumpMessages (0);

        // Link is on, as by default: host automation of lane A on the audio thread leaves a copy
        // to lane B pending, which no tick has run yet when the replacement comes.
        std::thread audio ([&] { parameter (processor, "midGainL").setValueNotifyingHost (0.1f); });
        audio.join();
        c.apply (processor, *editor);
        // Two ticks and more: whatever the mirror had noted would have been written by now.
        pumpMessages (120);

        EXPECT_EQ (normalisedValues (processor), expected);

        // And the mirror still follows edits made afterwards, on the message thread and by
        // automation.
        parameter (processor, "inGain2").setValueNotifyingHost (0.7f);
        EXPECT_TRUE (pumpUntil ([&] { return parameter (processor, "inGain1").getValue() == parameter (processor, "inGain2").getValue(); }, 60000));
        std::thread later ([&] { parameter (processor, "midGainL").setValueNotifyingHost (0.6f); });
        later.join();
        EXPECT_TRUE (pumpUntil ([&] { return parameter (processor, "midGainR").getValue() == parameter (processor, "midGainL").getValue(); }, 60000));
    }
}

TEST (EditorThreading, ARestoredStateSavesAgainUnchangedWithTheEditorOpen)
{
    BrackenmoorProcessor source;
    source.getValueTreeState().replaceState (linkedButDifferent());
    const auto stored = stateOf (source);

    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);
    std::thread host ([&] { processor.setStateInformation (stored.getData(), (int) stored.getSize()); });
    host.join();
    pumpMessages (120);

    BrackenmoorProcessor reloaded;
    const auto saved = stateOf (processor);
    reloaded.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (normalisedValues (reloaded), normalisedValues (source));
}
} // namespace
} // namespace editor_threading_test
