/*
 * Tests LinkedParameterMirror against the processor's full parameter set. The fixture listens on
 * the value tree state for the link switches, the gain pairs and both lanes of every linked pair,
 * and forwards each change to noteChange as the editor does. It also listens on every parameter
 * and counts each write by id under a mutex, because writes arrive from automation threads as
 * well. settle runs the mirror's periodic pass and then pumps messages, so a test calls it after
 * its writes and before it checks values or counts.
 */
#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/LinkedParameterMirror.h"
#include "support/MessagePump.h"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::brackenmoor::channellink;
using harrowvane::testing::pumpMessages;
using harrowvane::testing::pumpUntil;

// The processor's real parameters with a mirror wired the way the editor wires it: every listened
// change goes to noteChange. Counts every value write per parameter id.
class MirrorTest : public ::testing::Test,
                   private juce::AudioProcessorValueTreeState::Listener,
                   private juce::AudioProcessorParameter::Listener
{
protected:
    MirrorTest()
    {
        for (auto* id : { "link", "inGainLink", "outGainLink", "inGain1", "inGain2", "outGain1", "outGain2" })
            listenedIds.add (id);
        // The fixture listens to both lanes, so a change on either side reaches the mirror.
        for (const auto& pair : linkedPairs)
            listenedIds.addArray ({ parameterId (pair.laneA), parameterId (pair.laneB) });
        for (const auto& id : listenedIds)
            state().addParameterListener (id, this);
        // Writes are counted for every parameter, not only the listened ones, so a stray mirror
        // write to any id would show.
        for (auto* p : processor.getParameters())
            p->addListener (this);
    }

    // Listeners are removed here, before the members are destroyed, so no callback reaches a
    // fixture that is partly torn down.
    ~MirrorTest() override
    {
        for (auto* p : processor.getParameters())
            p->removeListener (this);
        for (const auto& id : listenedIds)
            state().removeParameterListener (id, this);
    }

    juce::AudioProcessorValueTreeState& state() { return processor.getValueTreeState(); }
    juce::RangedAudioParameter& param (const juce::String& id) { return *state().getParameter (id); }
    float value (const juce::String& id) { return param (id).getValue(); }
    void set (const juce::String& id, float v) { param (id).setValueNotifyingHost (v); }
    float value (ParameterIndex index) { return value (parameterId (index)); }
    void set (ParameterIndex index, float v) { set (parameterId (index), v); }

    int writes (ParameterIndex index) { return writes (parameterId (index)); }
    int writes (const juce::String& id)
    {
        const std::lock_guard<std::mutex> lock (countLock);
        // operator[] inserts 0 for an id that was never written, so an unwritten parameter reads 0
        // writes.
        return writeCounts[id];
    }

    void resetCounts()
    {
        const std::lock_guard<std::mutex> lock (countLock);
        writeCounts.clear();
    }

    // Lets every mirror pass run: the posted ones, and the owner's periodic one for changes
    // noted on other threads.
    void settle()
    {
        // This runs first, to copy changes noted on other threads that posted nothing, as the
        // off-thread test shows.
        mirror.writePending();
        pumpMessages (0);
    }

    BrackenmoorProcessor processor;
    // With the processor's apply gate, the mirror can ignore changes made inside a ScopedApply.
    LinkedParameterMirror mirror { processor.getValueTreeState(), &processor.getCore().getApplyGate() };

private:
    // This is called on whichever thread set the value, so noteChange must cope with any thread.
    void parameterChanged (const juce::String& id, float newValue) override { mirror.noteChange (id, newValue); }

    void parameterValueChanged (int index, float) override
    {
        const std::lock_guard<std::mutex> lock (countLock);
        ++writeCounts[dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index])->paramID];
    }

    void parameterGestureChanged (int, bool) override {}

    juce::StringArray listenedIds;
    std::mutex countLock;
    std::map<juce::String, int> writeCounts;
};

// A value for the parameter that differs from its current one, whatever its steps.
float otherValue (juce::RangedAudioParameter& p)
{
    // Endpoints are valid even for stepped parameters. A value below 0.5 gets 1.0, and any other
    // value gets 0.0.
    return p.getValue() < 0.5f ? 1.0f : 0.0f;
}

TEST_F (MirrorTest, EveryPairMirrorsBothWaysWithLinkOnAndNeverWithLinkOff)
{
    for (bool linkOn : { true, false })
    {
        set ("link", linkOn ? 1.0f : 0.0f);
        settle();

        for (const auto& pair : linkedPairs)
            for (bool fromA : { true, false })
            {
                const juce::String source (parameterId (fromA ? pair.laneA : pair.laneB)),
                    target (parameterId (fromA ? pair.laneB : pair.laneA));
                const auto before = value (target);
                // Counts are reset per source, so only this write and its mirror are counted.
                resetCounts();

                set (source, otherValue (param (source)));
                settle();

                const auto context = source + (linkOn ? " with link on" : " with link off");
                if (linkOn)
                {
                    EXPECT_EQ (value (target), value (source)) << context;
                    EXPECT_EQ (writes (target), 1) << context;
                    // Exactly one write on the source means the mirror's write to the target did
                    // not bounce back as a second write.
                    EXPECT_EQ (writes (source), 1) << context << ": the mirror write came back";
                }
                else
                {
                    EXPECT_EQ (value (target), before) << context;
                    EXPECT_EQ (writes (target), 0) << context;
                }
            }
    }
}

TEST_F (MirrorTest, SwitchingLinkOnCopiesEveryLaneAValueToLaneBOnce)
{
    set ("link", 0.0f);
    settle();
    for (const auto& pair : linkedPairs)
    {
        set (pair.laneA, 1.0f);
        set (pair.laneB, 0.0f);
    }
    settle();
    // The setup writes are cleared, so only what the link switch itself copies is counted.
    resetCounts();

    set ("link", 1.0f);
    settle();
    for (const auto& pair : linkedPairs)
    {
        EXPECT_EQ (value (pair.laneB), value (pair.laneA)) << parameterId (pair.laneB);
        EXPECT_EQ (writes (pair.laneB), 1) << parameterId (pair.laneB);
        // The copy runs A to B only: lane A gets no write.
        EXPECT_EQ (writes (pair.laneA), 0) << parameterId (pair.laneA);
    }

    // Switching it off copies nothing.
    set ("loGainL", 0.25f);
    // loGainL changed while the link was on, but the link goes off before any pass runs. That
    // pending write is then dropped, so lane B gets 0 writes.
    set ("link", 0.0f);
    resetCounts();
    settle();
    for (const auto& pair : linkedPairs)
        EXPECT_EQ (writes (pair.laneB), 0) << parameterId (pair.laneB);
}

TEST_F (MirrorTest, GainLinksCopyFirstToSecondThenFollowBothWays)
{
    for (const auto& pair : gainPairs)
    {
        set (pair.linkSwitch, 0.0f);
        set (pair.first, 0.8f);
        set (pair.second, 0.3f);
        settle();
        EXPECT_EQ (value (pair.second), 0.3f) << parameterId (pair.second) << " followed without the link";

        set (pair.linkSwitch, 1.0f);
        settle();
        EXPECT_EQ (value (pair.second), value (pair.first)) << parameterId (pair.linkSwitch);
        EXPECT_FLOAT_EQ (value (pair.first), 0.8f) << "the copy runs first to second, never back";

        set (pair.second, 0.6f);
        settle();
        EXPECT_FLOAT_EQ (value (pair.first), 0.6f) << parameterId (pair.first);

        set (pair.first, 0.7f);
        settle();
        EXPECT_FLOAT_EQ (value (pair.second), 0.7f) << parameterId (pair.second);
    }
}

TEST_F (MirrorTest, AWriteNotedBeforeTheLinkWentOffIsDropped)
{
    set ("link", 1.0f);
    settle();
    const auto before = value ("midFreqR");
    // This change is noted while the link is on, but no pass runs before the link goes off.
    set ("midFreqL", otherValue (param ("midFreqL")));
    set ("link", 0.0f);
    settle();
    EXPECT_EQ (value ("midFreqR"), before);
}

TEST_F (MirrorTest, AutomationFromAnotherThreadEndsWithBothSidesOnTheLastValue)
{
    set ("link", 1.0f);
    settle();

    constexpr int steps = 3000;
    std::atomic<bool> done { false };
    // The thread makes 3001 writes cycling through 97 values, then a final 0.3125. The main thread
    // runs mirror passes in between.
    std::thread automation ([this, &done] {
        for (int i = 0; i <= steps; ++i)
            set ("midGainL", (float) (i % 97) / 96.0f);
        set ("midGainL", 0.3125f);
        done = true;
    });

    // The message thread runs the mirror passes while the automation goes on.
    while (! done)
    {
        mirror.writePending();
        pumpMessages (1);
    }
    automation.join();
    // The last change may be noted after the loop ends, so one more settle picks it up.
    settle();

    EXPECT_FLOAT_EQ (value ("midGainL"), 0.3125f);
    EXPECT_FLOAT_EQ (value ("midGainR"), 0.3125f);
}

TEST_F (MirrorTest, AChangeOffTheMessageThreadPostsNothingAndWaitsForThePeriodicPass)
{
    set ("link", 1.0f);
    settle();

    std::thread automation ([this] { set ("loGainL", 0.875f); });
    automation.join();
    // Pumping messages alone leaves lane B unchanged; only the periodic pass below copies it.
    pumpMessages (50);
    EXPECT_NE (value ("loGainR"), value ("loGainL")) << "nothing was posted from the other thread";

    mirror.writePending();
    EXPECT_EQ (value ("loGainR"), value ("loGainL"));
}

TEST_F (MirrorTest, ChangesMadeInsideAWholeStateReplacementAreNotMirrored)
{
    set ("link", 1.0f);
    set ("inGainLink", 1.0f);
    settle();

    {
        // As a restore, a preset load or a paste sets every parameter as stored.
        const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
        set ("midGainL", 0.25f);
        set ("inGain1", 0.75f);
        set ("link", 0.0f);
        // Even turning the link off and on inside the scope copies nothing.
        set ("link", 1.0f);
    }
    settle();
    EXPECT_NE (value ("midGainR"), value ("midGainL"));
    EXPECT_NE (value ("inGain2"), value ("inGain1"));

    // A replacement running on another thread does not hide this thread's edits.
    std::atomic<bool> inside { false }, release { false };
    // This thread holds an apply scope while the main thread writes. The main thread's write is
    // still mirrored, so the gate hides only the thread holding the scope.
    std::thread restore ([&] {
        const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
        inside = true;
        while (! release)
            std::this_thread::yield();
    });
    while (! inside)
        std::this_thread::yield();
    set ("hiGainL", otherValue (param ("hiGainL")));
    release = true;
    restore.join();
    settle();
    EXPECT_EQ (value ("hiGainR"), value ("hiGainL"));
}

TEST_F (MirrorTest, TwoThreadsMovingBothSidesAtOnceNeitherDeadlockNorDiverge)
{
    set ("link", 1.0f);
    settle();

    std::atomic<int> finished { 0 };
    // Each mover writes 2000 values, stepping by 0.013 and wrapped into 0 to 1. Offsets 0 and 0.5
    // keep the two sides apart during the run.
    auto mover = [this, &finished] (const char* id, float offset) {
        for (int i = 0; i < 2000; ++i)
            set (id, std::fmod (offset + (float) i * 0.013f, 1.0f));
        ++finished;
    };
    std::thread left (mover, "hiGainL", 0.0f);
    std::thread right (mover, "hiGainR", 0.5f);

    EXPECT_TRUE (pumpUntil ([&finished] { return finished == 2; }, 20000));
    left.join();
    right.join();
    settle();

    // The test checks only that the two sides end equal, not which side's value wins.
    EXPECT_EQ (value ("hiGainL"), value ("hiGainR"));
}
} // namespace
