#include "platform/HighResolutionClock.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <time.h>
#endif

namespace harrowvane::platform
{
#if defined(_WIN32)
std::int64_t highResolutionTicks() noexcept
{
    LARGE_INTEGER now {};
    ::QueryPerformanceCounter (&now);
    return static_cast<std::int64_t> (now.QuadPart);
}

std::int64_t highResolutionTicksPerSecond() noexcept
{
    // Fixed at boot; the call only reads it.
    LARGE_INTEGER frequency {};
    ::QueryPerformanceFrequency (&frequency);
    return static_cast<std::int64_t> (frequency.QuadPart);
}

double highResolutionSeconds() noexcept
{
    // Whole seconds and the fraction apart, in integers first: the fraction keeps the counter's
    // resolution however long the machine has been up, where the whole count converted to a
    // double would be rounded before it is divided.
    const auto ticks = highResolutionTicks();
    const auto perSecond = highResolutionTicksPerSecond();
    return static_cast<double> (ticks / perSecond) + static_cast<double> (ticks % perSecond) / static_cast<double> (perSecond);
}
#else
namespace
{
constexpr std::int64_t nanosecondsPerSecond = 1000000000;
} // namespace

std::int64_t highResolutionTicks() noexcept
{
    timespec now {};
    ::clock_gettime (CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t> (now.tv_sec) * nanosecondsPerSecond + now.tv_nsec;
}

std::int64_t highResolutionTicksPerSecond() noexcept
{
    return nanosecondsPerSecond;
}

double highResolutionSeconds() noexcept
{
    return static_cast<double> (highResolutionTicks()) / static_cast<double> (nanosecondsPerSecond);
}
#endif
} // namespace harrowvane::platform
