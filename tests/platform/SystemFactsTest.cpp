#include <gtest/gtest.h>

#include "platform/HighResolutionClock.h"
#include "platform/InstalledMemory.h"

#include <fstream>
#include <string>

namespace hp = harrowvane::platform;

TEST (InstalledMemory, AgreesWithTheKernelsFigure)
{
    // /proc/meminfo's MemTotal is the usable memory: a little below the installed figure.
    std::ifstream meminfo ("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    meminfo >> key >> kib;
    ASSERT_EQ (key, "MemTotal:");

    const auto bytes = hp::installedMemoryBytes();
    EXPECT_GE (bytes, kib * 1024 * 9 / 10);
    EXPECT_LE (bytes, kib * 1024 * 11 / 10);
}

TEST (HighResolutionClock, IsMonotonicAndInNanoseconds)
{
    EXPECT_EQ (hp::highResolutionTicksPerSecond(), 1000000000);

    auto previous = hp::highResolutionTicks();
    for (int i = 0; i < 10000; ++i)
    {
        const auto now = hp::highResolutionTicks();
        ASSERT_GE (now, previous);
        previous = now;
    }

    const auto t0 = hp::highResolutionSeconds();
    const auto t1 = hp::highResolutionSeconds();
    EXPECT_GE (t1, t0);
}
