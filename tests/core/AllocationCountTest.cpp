#include "AllocationCount.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace allocation_count_test
{
namespace
{
// Where each allocation escapes to, so that the compiler cannot drop an allocation whose memory
// nobody reads.
void* volatile sink = nullptr;

// The processor's "allocates nothing" checks are only as good as the counter: every way our code
// and the framework allocate must show up in it, on this and on every other system.
TEST (AllocationCount, SeesEveryWayTheCodeAllocates)
{
    if (! ScopedAllocationCount::isAvailable())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";

    struct Case
    {
        const char* what;
        std::function<void()> allocate;
    };

    const Case cases[] {
        { "operator new",
          [] {
              auto p = std::make_unique<double> (1.0);
              sink = p.get();
          } },
        { "std::vector",
          [] {
              std::vector<int> v (100, 1);
              sink = v.data();
          } },
        { "std::string beyond its small buffer",
          [] {
              std::string s (200, 'x');
              sink = s.data();
          } },
        { "juce::String",
          [] {
              juce::String s ("a text long enough to need a heap block of its own");
              sink = const_cast<char*> (s.toRawUTF8());
          } },
        { "juce::Array growing",
          [] {
              juce::Array<float> a;
              a.add (1.0f);
              sink = a.data();
          } },
        { "malloc",
          [] {
              sink = std::malloc (64);
              std::free (sink);
          } },
        { "calloc",
          [] {
              sink = std::calloc (8, 8);
              std::free (sink);
          } },
        { "realloc",
          [] {
              void* p = std::malloc (8);
              sink = p;
              const ScopedAllocationCount onlyTheRealloc;
              p = std::realloc (p, 4096);
              sink = p;
              EXPECT_EQ (onlyTheRealloc.count(), 1);
              std::free (p);
          } },
    };

    for (const auto& c : cases)
    {
        const ScopedAllocationCount allocations;
        c.allocate();
        EXPECT_GE (allocations.count(), 1) << c.what;
    }

    // Only the counting thread is counted: another thread allocates plenty meanwhile.
    std::atomic<bool> go { false }, done { false };
    std::thread other ([&] {
        while (! go.load())
            std::this_thread::yield();
        for (int i = 0; i < 1000; ++i)
            std::free (sink = std::malloc (64));
        done.store (true);
    });
    {
        const ScopedAllocationCount allocations;
        go.store (true);
        while (! done.load())
            std::this_thread::yield();
        EXPECT_EQ (allocations.count(), 0) << "another thread's allocations were counted";
    }
    other.join();
}
} // namespace
} // namespace allocation_count_test
