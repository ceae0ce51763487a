#pragma once

#include <limits>

namespace harrowvane::ui::strips
{
/** The figures a footer can show, as a source fills them. */
struct FooterTelemetry
{
    float cpuPercent = std::numeric_limits<float>::quiet_NaN();
    int latencySamples = -1;
    int oversamplingFactor = -1;
    double sampleRate = 0.0;
};

/** Anything that can report footer telemetry. */
class FooterTelemetrySource
{
public:
    virtual ~FooterTelemetrySource() = default;
    virtual FooterTelemetry getTelemetry() const = 0;
};
} // namespace harrowvane::ui::strips
