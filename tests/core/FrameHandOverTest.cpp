#include <gtest/gtest.h>

#include "core/FrameHandOver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using harrowvane::brackenmoor::FrameHandOver;
using Frame = std::array<int, 256>;
using Taken = FrameHandOver<Frame>::Taken;

void fill (FrameHandOver<Frame>& handOver, int value)
{
    handOver.writeSlot().fill (value);
}

TEST (FrameHandOver, TheReaderGetsTheLatestFrameOnceAndClearsSupersedeIt)
{
    FrameHandOver<Frame> handOver;
    EXPECT_EQ (handOver.take(), Taken::nothing);

    fill (handOver, 1);
    handOver.publish();
    fill (handOver, 2);
    handOver.publish(); // frame 1 was never taken: dropped
    ASSERT_EQ (handOver.take(), Taken::frame);
    EXPECT_EQ (handOver.readSlot()[0], 2);
    EXPECT_EQ (handOver.take(), Taken::nothing);
    EXPECT_EQ (handOver.readSlot()[0], 2); // the taken slot stays the reader's

    fill (handOver, 3);
    handOver.publish();
    handOver.clear(); // withdraws frame 3
    EXPECT_EQ (handOver.take(), Taken::cleared);
    EXPECT_EQ (handOver.take(), Taken::nothing);

    handOver.clear();
    fill (handOver, 4);
    handOver.publish(); // a frame after a clear stands
    ASSERT_EQ (handOver.take(), Taken::frame);
    EXPECT_EQ (handOver.readSlot()[0], 4);

    // The writer's next slot is never the one the reader holds.
    for (int i = 5; i < 12; ++i)
    {
        fill (handOver, i);
        EXPECT_EQ (handOver.readSlot()[0], 4);
        handOver.publish();
    }
}

// Run once under ThreadSanitizer as well: the writer never waits, and the reader never sees a
// frame that is being written (a torn frame would mix two values) nor frames going backwards.
TEST (FrameHandOver, AReaderRacingTheWriterSeesOnlyWholeFramesInOrder)
{
    FrameHandOver<Frame> handOver;
    std::atomic<bool> done { false };
    std::atomic<int> framesSeen { 0 };
    constexpr int numFrames = 200000;

    std::thread writer ([&] {
        int seenAtLastPause = 0;
        for (int n = 1; n <= numFrames; ++n)
        {
            fill (handOver, n);
            if (n % 1000 == 0)
                handOver.clear();
            else
                handOver.publish();

            // On a busy machine the reader may not run at all while the writer does. Now and
            // then, just after a publish, the writer lets the reader take a frame (for at most
            // a few seconds), so that the two always overlap.
            if (n % 20000 == 1)
            {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
                while (framesSeen.load() == seenAtLastPause && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
                seenAtLastPause = framesSeen.load();
            }
        }
        done = true;
    });

    int last = 0, torn = 0, backwards = 0;
    const auto read = [&] {
        if (handOver.take() != Taken::frame)
            return;
        const auto& frame = handOver.readSlot();
        const auto value = frame[0];
        torn += std::any_of (frame.begin(), frame.end(), [value] (int x) { return x != value; }) ? 1 : 0;
        backwards += value <= last ? 1 : 0;
        last = value;
        ++framesSeen;
    };

    while (! done)
        read();
    read();
    writer.join();

    EXPECT_EQ (torn, 0);
    EXPECT_EQ (backwards, 0);
    EXPECT_GT (framesSeen.load(), 0);
}
} // namespace
