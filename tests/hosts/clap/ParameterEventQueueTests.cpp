// The lock-free queue that carries editor edits to the host: order, a full queue, and several
// producers racing one consumer.

#include "plugin/clap/ParameterEventQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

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
