// The lock-free queue that carries editor edits to the host: order, a full queue, and several
// producers racing one consumer.

#include "plugin/clap/HostChangeMarker.h"
#include "plugin/clap/ParameterEventQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

using harrowvane::brackenmoor::clap::HostChangeMarker;
using harrowvane::brackenmoor::clap::ParameterEditQueue;
using harrowvane::brackenmoor::clap::ParameterEventQueue;

TEST (ParameterEventQueue, KeepsOrderAndRefusesWhenFull)
{
    auto queue = std::make_unique<ParameterEventQueue>();
    ParameterEventQueue::Event e;
    EXPECT_FALSE (queue->pop (e));

    // Twice round the ring, so slot reuse is covered too.
    for (int round = 0; round < 2; ++round)
    {
        for (int i = 0; i < (int) ParameterEventQueue::capacity; ++i)
            ASSERT_TRUE (queue->push ({ ParameterEventQueue::Kind::value, i, i * 0.5 }));

        EXPECT_FALSE (queue->push ({ ParameterEventQueue::Kind::gestureEnd, -1, 0.0 }));

        for (int i = 0; i < (int) ParameterEventQueue::capacity; ++i)
        {
            ASSERT_TRUE (queue->pop (e));
            ASSERT_EQ (e.parameterIndex, i);
            ASSERT_EQ (e.value, i * 0.5);
        }

        EXPECT_FALSE (queue->pop (e));
    }
}

TEST (ParameterEventQueue, ProducersRacingAConsumerLoseAndReorderNothing)
{
    auto queue = std::make_unique<ParameterEventQueue>();
    constexpr int producers = 3;
    constexpr int perProducer = 20000;

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back ([&queue, p] {
            for (int i = 0; i < perProducer; ++i)
                while (! queue->push ({ ParameterEventQueue::Kind::value, p, (double) i }))
                    std::this_thread::yield();
        });

    std::vector<int> next (producers, 0);
    int received = 0;
    ParameterEventQueue::Event e;

    while (received < producers * perProducer)
    {
        if (! queue->pop (e))
            continue;

        ASSERT_EQ (e.value, (double) next[(size_t) e.parameterIndex]) << "producer " << e.parameterIndex;
        ++next[(size_t) e.parameterIndex];
        ++received;
    }

    for (auto& t : threads)
        t.join();

    EXPECT_FALSE (queue->pop (e));
}

// Edits piling up while a host takes none: far more gestures and values than the queue holds.
TEST (ParameterEditQueue, AHostSlowToTakeEditsLosesNoGestureEndAndNoFinalValue)
{
    auto queue = std::make_unique<ParameterEditQueue>();
    constexpr int parameters = 59;
    constexpr int rounds = 200;

    for (int round = 0; round < rounds; ++round)
        for (int p = 0; p < parameters; ++p)
        {
            queue->pushGestureBegin (p);
            queue->pushValue (p, round + p * 0.001);
            queue->pushValue (p, round + p * 0.001 + 0.5);
            queue->pushGestureEnd (p);
        }

    std::map<int, int> open;
    std::map<int, double> last;
    ParameterEditQueue::Event e;
    int events = 0;
    while (queue->pop (e))
    {
        ++events;
        if (e.kind == ParameterEventQueue::Kind::gestureBegin)
            EXPECT_EQ (open[e.parameterIndex]++, 0) << "a begin inside an open gesture of " << e.parameterIndex;
        else if (e.kind == ParameterEventQueue::Kind::gestureEnd)
            EXPECT_EQ (open[e.parameterIndex]--, 1) << "an end without its begin of " << e.parameterIndex;
        else
            last[e.parameterIndex] = e.value;
    }

    EXPECT_LE (events, (int) ParameterEventQueue::capacity);
    for (int p = 0; p < parameters; ++p)
    {
        EXPECT_EQ (open[p], 0) << "gesture of " << p << " left open";
        EXPECT_EQ (last[p], rounds - 1 + p * 0.001 + 0.5) << p;
    }

    // Once taken, the queue serves whole gestures again.
    queue->pushGestureBegin (3);
    queue->pushValue (3, 0.25);
    queue->pushGestureEnd (3);
    std::vector<ParameterEventQueue::Kind> kinds;
    while (queue->pop (e))
        kinds.push_back (e.kind);
    EXPECT_EQ (kinds, (std::vector<ParameterEventQueue::Kind> { ParameterEventQueue::Kind::gestureBegin, ParameterEventQueue::Kind::value, ParameterEventQueue::Kind::gestureEnd }));
}

// The audio thread applies the host's change of a parameter while the editor, on another thread,
// edits the same one: only the applying thread's notification is the echo.
TEST (HostChangeMarker, OnlyTheApplyingThreadsChangeIsTheEcho)
{
    HostChangeMarker marker;
    EXPECT_FALSE (marker.isEcho (4));

    std::atomic<int> step { 0 };
    bool echoOnApplyingThread = false, otherIndexOnApplyingThread = true;
    std::thread audio ([&] {
        const HostChangeMarker::Scope applying (marker, 4);
        echoOnApplyingThread = marker.isEcho (4);
        otherIndexOnApplyingThread = marker.isEcho (5);
        step = 1;
        while (step != 2)
            std::this_thread::yield();
    });

    while (step != 1)
        std::this_thread::yield();
    EXPECT_FALSE (marker.isEcho (4)) << "the editor's edit of the same parameter is lost";
    step = 2;
    audio.join();

    EXPECT_TRUE (echoOnApplyingThread);
    EXPECT_FALSE (otherIndexOnApplyingThread);
    EXPECT_FALSE (marker.isEcho (4));
}
