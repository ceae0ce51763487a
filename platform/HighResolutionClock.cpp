#include "platform/HighResolutionClock.h"

#include <time.h>

namespace harrowvane::platform
{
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
} // namespace harrowvane::platform
