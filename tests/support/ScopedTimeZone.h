#pragma once

#include "support/ScopedEnvironment.h"

#include <ctime>
#include <optional>

namespace harrowvane::testing
{
// Local time depends on TZ; this pins it for one scope and puts it back afterwards.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone (const char* zone)
    {
        tz.emplace ("TZ", zone);
        tzset();
    }

    ~ScopedTimeZone()
    {
        tz.reset();
        tzset();
    }

    ScopedTimeZone (const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator= (const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedEnvironment> tz;
};
} // namespace harrowvane::testing
