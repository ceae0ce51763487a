#pragma once

#include <cstdint>

namespace harrowvane::platform
{
/** A monotonic tick count for timing blocks and display decay; never goes backwards. The
    performance counter on Windows, nanoseconds of the monotonic clock on Linux. */
std::int64_t highResolutionTicks() noexcept;

/** Ticks per second of highResolutionTicks: the performance counter's frequency on Windows,
    1000000000 on Linux. */
std::int64_t highResolutionTicksPerSecond() noexcept;

/** Seconds since an arbitrary fixed point, from the same clock. */
double highResolutionSeconds() noexcept;
} // namespace harrowvane::platform
