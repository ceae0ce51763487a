#pragma once

namespace harrowvane::brackenmoor
{
/** Steers a block stream towards a target RMS level with a slowly moving gain. The level is
    measured before the gain; near-silent blocks hold the gain. */
class AutoGainStage
{
public:
    static constexpr double defaultTargetDb = -18.0;
    static constexpr double defaultRateDbPerSecond = 6.0;

    /** Rates below 8000 Hz or non-finite fall back to 48000 Hz; channels are clamped to 1..64.
        The gain returns to 0 dB. */
    void prepare (double newSampleRate, int channels) noexcept;

    /** Target clamped to -60..0 dB (non-finite: -18), rate to 0..60 dB/s (non-finite: 6).
        Keeps the current gain. */
    void configure (double newTargetDb, double newRateDbPerSecond) noexcept;

    /** Measures, moves the gain and applies it in place. */
    void process (float* const* channels, int channelCount, int numSamples) noexcept;

    void reset() noexcept;

    double getSampleRate() const noexcept { return sampleRate; }
    int getNumChannels() const noexcept { return numChannels; }
    double getTargetDb() const noexcept { return targetDb; }
    double getRateDbPerSecond() const noexcept { return rateDbPerSecond; }
    double getCurrentGainDb() const noexcept { return currentGainDb; }
    double getCurrentGainLinear() const noexcept { return currentGainLinear; }

private:
    double sampleRate = 0.0;
    int numChannels = 0;
    double targetDb = defaultTargetDb;
    double rateDbPerSecond = defaultRateDbPerSecond;
    double currentGainDb = 0.0;
    double currentGainLinear = 1.0;
};
} // namespace harrowvane::brackenmoor
