#pragma once

#include "core/FftwPlannerUser.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <vector>

namespace harrowvane::brackenmoor
{
/** Turns a sample stream into 256 display levels (dB, -90..0) on a log axis from 20 Hz to
    20 kHz, one non-overlapping 2048-point frame at a time. The audio thread pushes; the editor
    reads displayLevels without a lock. */
class SpectrumAnalyzer
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int numDisplayBins = 256;
    static constexpr float floorDb = -90.0f;

    SpectrumAnalyzer();

    /** Takes the sample rate (48000 when not above 0) and clears. */
    void prepare (double newSampleRate);

    /** Drops waiting samples and sets every display level to -90 dB. */
    void clear() noexcept;

    /** Appends samples; every 2048th completes a frame. A count below 1 does nothing. */
    void pushSamples (const float* samples, int numSamples) noexcept;

    double getSampleRate() const noexcept { return sampleRate; }
    float getBinFrequency (int bin) const noexcept { return binFrequencies[(size_t) bin]; }

    /** Written whole by the audio thread, read whole by the editor (relaxed order). */
    std::array<std::atomic<float>, numDisplayBins> displayLevels;

private:
    void computeFrame() noexcept;

    FftwPlannerUser fftwUser; // outlives fft's plans
    juce::dsp::FFT fft;
    juce::dsp::WindowingFunction<float> window;
    std::vector<float> fifo;
    std::vector<float> fftData;
    int fifoFill = 0;
    double sampleRate = 48000.0;
    std::array<float, numDisplayBins> binFrequencies {};
};
} // namespace harrowvane::brackenmoor
