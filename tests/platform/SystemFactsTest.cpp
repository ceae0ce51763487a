#include <gtest/gtest.h>

#include "platform/HighResolutionClock.h"
#include "platform/InstalledMemory.h"

#include <chrono>
#include <thread>

#if defined(_WIN32)
#include <juce_core/juce_core.h>
#else
#include <fstream>
#include <string>
#endif

namespace hp = harrowvane::platform;

#if defined(_WIN32)
TEST (InstalledMemory, IsTheSystemsPhysicalMemoryInWholeBytes)
{
    // The framework reads the same figure from the system and gives it in megabytes, plus one.
    const auto bytes = hp::installedMemoryBytes();
    EXPECT_GT (bytes, std::uint64_t { 256 } << 20);
    EXPECT_EQ ((int) (bytes / (1024 * 1024)) + 1, juce::SystemStats::getMemorySizeInMegabytes());
}
#else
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
#endif

#if defined(_WIN32)
TEST (HighResolutionClock, IsMonotonicInPerformanceCounterTicks)
{
    // The counter runs at a fixed rate of at least a megahertz on every Windows since XP.
    const auto perSecond = hp::highResolutionTicksPerSecond();
    EXPECT_GE (perSecond, 1000000);
    EXPECT_EQ (hp::highResolutionTicksPerSecond(), perSecond);
#else
TEST (HighResolutionClock, IsMonotonicAndInNanoseconds)
{
    EXPECT_EQ (hp::highResolutionTicksPerSecond(), 1000000000);
#endif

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

TEST (HighResolutionClock, SecondsAndTicksMeasureTheSameSpansAsTheStandardClock)
{
    // Not a timing test: both clocks read the same stretch, so only the unit is compared.
    const auto ticks0 = hp::highResolutionTicks();
    const auto seconds0 = hp::highResolutionSeconds();
    const auto steady0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    const auto steady1 = std::chrono::steady_clock::now();
    const auto seconds1 = hp::highResolutionSeconds();
    const auto ticks1 = hp::highResolutionTicks();

    const auto reference = std::chrono::duration<double> (steady1 - steady0).count();
    const auto bySeconds = seconds1 - seconds0;
    const auto byTicks = (double) (ticks1 - ticks0) / (double) hp::highResolutionTicksPerSecond();

    // Both read the same counter, converted apiece: allow a tick of rounding.
    EXPECT_GE (bySeconds, reference - 1e-6);
    EXPECT_GE (byTicks, bySeconds - 1e-6);
    // A thread descheduled between two reads lengthens the outer spans; a wrong unit would be
    // off by a factor of a hundred or more.
    EXPECT_LT (bySeconds, reference * 2 + 0.5);
    EXPECT_LT (byTicks, reference * 2 + 0.5);
}
