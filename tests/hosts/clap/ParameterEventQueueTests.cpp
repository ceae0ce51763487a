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

// The host takes edits while the editor makes them: whatever the interleaving, every value
// arrives between the same gesture boundaries as it was set, and the last value set before a
// boundary arrives before it. Values encode where they were set: value / 2 is the number of
// boundaries before it.
TEST (ParameterEditQueue, ValuesTakenWhileEditsArriveStayInTheirGesture)
{
    auto queue = std::make_unique<ParameterEditQueue>();
    constexpr int parameter = 7;
    constexpr int gestures = 20000;
    std::atomic<int> boundariesTaken { 0 };

    std::thread editor ([&] {
        for (int g = 0; g < gestures; ++g)
        {
            // Far from the half of the queue where begins are refused.
            while (2 * g - boundariesTaken.load() > 100)
                std::this_thread::yield();

            queue->pushValue (parameter, 4.0 * g);
            queue->pushValue (parameter, 4.0 * g + 1.0);
            queue->pushGestureBegin (parameter);
            queue->pushValue (parameter, 4.0 * g + 2.0);
            queue->pushValue (parameter, 4.0 * g + 3.0);
            queue->pushGestureEnd (parameter);
        }
    });

    int boundaries = 0, failures = 0;
    double last = -1.0;
    ParameterEditQueue::Event e;
    while (boundaries < 2 * gestures && failures < 10)
    {
        if (! queue->pop (e))
            continue;

        if (e.kind == ParameterEventQueue::Kind::value)
        {
            if ((int) (e.value / 2.0) != boundaries)
                ++failures, ADD_FAILURE() << "value " << e.value << " taken after boundary " << boundaries;
            last = e.value;
            continue;
        }

        const auto expectedKind = boundaries % 2 == 0 ? ParameterEventQueue::Kind::gestureBegin : ParameterEventQueue::Kind::gestureEnd;
        if (e.kind != expectedKind || last != 2.0 * boundaries + 1.0)
            ++failures, ADD_FAILURE() << "boundary " << boundaries << " after value " << last;
        boundariesTaken = ++boundaries;
    }

    boundariesTaken = 2 * gestures; // lets the editor finish after failures
    editor.join();
    EXPECT_EQ (failures, 0);
    EXPECT_FALSE (queue->pop (e));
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
