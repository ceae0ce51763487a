#pragma once

namespace harrowvane::brackenmoor
{
// The three footer figures the editor shows, from what the processor reports.
struct StatusFigures
{
    double sampleRate = 48000.0;
    float latencyMs = 0.0f;
    float cpuPercent = 0.0f;
};

// A rate of 0 or less (not prepared yet) reads as 48 kHz; the load proportion is clamped to 0..1
// before it becomes a percentage, whatever the measurer hands over.
StatusFigures statusFigures (double sampleRate, int latencySamples, double loadProportion);
} // namespace harrowvane::brackenmoor
