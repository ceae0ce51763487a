/*
 * Runs fifty 256-sample stereo sine blocks through a prepared processor so that it has a measured
 * CPU load. It then checks that the telemetry source reports that same load, zero latency, -1 for
 * oversampling and the configured rate.
 */
#include "editor/ProcessorTelemetrySource.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace harrowvane::brackenmoor;

TEST (ProcessorTelemetrySource, ReportsTheProcessorsLoadLatencyAndRate)
{
    constexpr double rate = 44100.0;
    BrackenmoorProcessor processor;
    processor.setRateAndBufferSizeDetails (rate, 256);
    processor.prepareToPlay (rate, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int i = 0; i < 50; ++i)
    {
        for (int c = 0; c < 2; ++c)
            for (int s = 0; s < buffer.getNumSamples(); ++s)
                buffer.setSample (c, s, 0.25f * (float) std::sin (0.05 * (i * 256 + s)));
        processor.processBlock (buffer, midi);
    }

    const ProcessorTelemetrySource source (processor);
    const auto telemetry = source.getTelemetry();

    EXPECT_GT (telemetry.cpuPercent, 0.0f);
    EXPECT_EQ (telemetry.cpuPercent, processor.getCpuLoadPercent());
    EXPECT_EQ (telemetry.latencySamples, 0);
    EXPECT_EQ (telemetry.oversamplingFactor, -1); // the processor does not oversample
    EXPECT_EQ (telemetry.sampleRate, rate);
}
