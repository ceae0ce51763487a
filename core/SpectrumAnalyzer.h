#pragma once

#include "core/FftwPlannerUser.h"
#include "core/FrameHandOver.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>

namespace harrowvane::brackenmoor
{
/** Turns a sample stream into 256 display levels (dB, -90..0) on a log axis from 20 Hz to
    20 kHz, one non-overlapping 2048-point frame at a time.

    Two threads share it. The writer (the audio thread; host threads for prepare and clear, never
    at the same time) only collects samples and hands each complete frame over. The reader (the
    editor's timer) transforms the latest frame when it asks for the levels, so no transform runs
    while nobody looks, and at most one per reading however many frames went by. */
class SpectrumAnalyzer
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int numDisplayBins = 256;
    static constexpr float floorDb = -90.0f;

    using Levels = std::array<float, numDisplayBins>;

    SpectrumAnalyzer();

    /** Writer: takes the sample rate (48000 when not above 0) and clears. */
    void prepare (double newSampleRate);

    /** Writer: drops waiting samples; the reader then shows -90 dB everywhere until the next
        complete frame. */
    void clear() noexcept;

    /** Writer: appends samples; every 2048th completes a frame. A count below 1 does nothing. */
    void pushSamples (const float* samples, int numSamples) noexcept;

    /** Writer: where the next samples go, so that a feed can write them in place; `room` is set
        to how many fit before the frame is complete (1..2048). */
    float* sampleSpace (int& room) noexcept
    {
        room = fftSize - fifoFill;
        return handOver.writeSlot().samples.data() + fifoFill;
    }

    /** Writer: takes the first `count` samples written at sampleSpace (at most its room);
        the last one that fits completes the frame. */
    void commitSamples (int count) noexcept
    {
        fifoFill += std::clamp (count, 0, fftSize - fifoFill);
        if (fifoFill == fftSize)
            publishFrame();
    }

    /** Reader: the levels of the latest complete frame, -90 dB before the first and after a clear. */
    void copyLevels (Levels& levels) noexcept;

    double getSampleRate() const noexcept { return sampleRate; }
    float getBinFrequency (int bin) const noexcept { return binFrequencies[(size_t) bin]; }

private:
    struct Frame
    {
        std::array<float, fftSize> samples {};
        double sampleRate = 48000.0;
    };

    void publishFrame() noexcept;
    void computeLevels (const Frame& frame) noexcept;

    // Writer side.
    FrameHandOver<Frame> handOver;
    int fifoFill = 0;
    double sampleRate = 48000.0;

    // Reader side.
    FftwPlannerUser fftwUser; // outlives fft's plans
    juce::dsp::FFT fft;
    juce::dsp::WindowingFunction<float> window;
    alignas (32) std::array<float, fftSize * 2> fftData {};
    Levels displayLevels {};

    std::array<float, numDisplayBins> binFrequencies {};

    friend struct SpectrumAnalyzerProbe;
};
} // namespace harrowvane::brackenmoor
