/*
 * Fills the footer telemetry from the processor's load, latency and sample rate on each call,
 * giving -1 as the oversampling factor.
 */
#include "editor/ProcessorTelemetrySource.h"

namespace harrowvane::brackenmoor
{
ui::strips::FooterTelemetry ProcessorTelemetrySource::getTelemetry() const
{
    ui::strips::FooterTelemetry telemetry;
    telemetry.cpuPercent = processor.getCpuLoadPercent();
    telemetry.latencySamples = processor.getLatencySamples();
    telemetry.oversamplingFactor = -1;
    telemetry.sampleRate = processor.getSampleRate();
    return telemetry;
}
} // namespace harrowvane::brackenmoor
