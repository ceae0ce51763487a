/*
 * Measures each block's RMS over every finite sample of the used channels, moves a gain in dB
 * towards target minus that level by at most rate times block length, and multiplies the block in
 * place by it. prepare sets rate and channel count and returns the gain to 0 dB; configure changes
 * target and rate but keeps the gain, so it may be called between blocks; process carries the gain
 * from one block to the next.
 */
#include "core/AutoGainStage.h"

#include "core/SampleRateLimits.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace harrowvane::brackenmoor
{
namespace
{
constexpr double silenceDb = -100.0;
// Blocks at or below -80 dB keep the gain; otherwise silence at -100 dB would ask for 82 dB and
// drive the gain to the +24 dB limit.
constexpr double holdBelowDb = -80.0;
constexpr double minGainDb = -80.0;
constexpr double maxGainDb = 24.0;
} // namespace

void AutoGainStage::prepare (double newSampleRate, int channels) noexcept
{
    sampleRate = (std::isfinite (newSampleRate) && newSampleRate >= minSupportedSampleRate) ? newSampleRate : 48000.0;
    numChannels = std::clamp (channels, 1, 64);
    reset();
}

void AutoGainStage::configure (double newTargetDb, double newRateDbPerSecond) noexcept
{
    targetDb = std::isfinite (newTargetDb) ? std::clamp (newTargetDb, -60.0, 0.0) : defaultTargetDb;
    rateDbPerSecond = std::isfinite (newRateDbPerSecond) ? std::clamp (newRateDbPerSecond, 0.0, 60.0)
                                                         : defaultRateDbPerSecond;
}

void AutoGainStage::reset() noexcept
{
    currentGainDb = 0.0;
    currentGainLinear = 1.0;
}

void AutoGainStage::process (float* const* channels, int channelCount, int numSamples) noexcept
{
    // An unprepared stage still has sample rate 0 and channel count 0, so it passes audio through
    // untouched.
    if (! (sampleRate > 0.0) || numChannels <= 0 || channels == nullptr || channelCount <= 0 || numSamples <= 0)
        return;

    // Channels past the prepared count are neither measured nor scaled.
    const auto used = std::min (channelCount, numChannels);

    if (std::none_of (channels, channels + used, [] (const float* c) { return c != nullptr; }))
        return;

    if ((long long) used * (long long) numSamples > (long long) INT_MAX)
        return;

    // A non-finite gain restarts at 0 dB instead of scaling every sample by it.
    if (! std::isfinite (currentGainDb) || ! std::isfinite (currentGainLinear))
        reset();

    double sumOfSquares = 0.0;
    long long count = 0;

    for (int ch = 0; ch < used; ++ch)
    {
        if (const auto* data = channels[ch])
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const double x = data[i];
                if (std::isfinite (x))
                {
                    sumOfSquares += x * x;
                    ++count;
                }
            }
        }
    }

    // A block with no finite samples, or only zeros, reads as -100 dB and falls into the hold
    // below.
    auto levelDb = silenceDb;
    if (count > 0)
    {
        const auto rms = std::sqrt (sumOfSquares / (double) count);
        if (std::isfinite (rms) && rms > 0.0)
            levelDb = std::max (silenceDb, 20.0 * std::log10 (rms));
    }

    if (levelDb > holdBelowDb)
    {
        const auto wanted = std::clamp (targetDb - levelDb, minGainDb, maxGainDb);
        // At 48000 Hz, 512 samples and 6 dB/s the gain moves at most 0.064 dB per block: a -30 dB
        // block with target -18 wants +12 dB and gets there after about 188 blocks, roughly 2 s. A
        // rate of 0 freezes the gain.
        const auto maxStep = (double) numSamples / sampleRate * rateDbPerSecond;
        const auto step = std::clamp (wanted - currentGainDb, -maxStep, maxStep);
        currentGainDb = std::clamp (currentGainDb + step, minGainDb, maxGainDb);
        currentGainLinear = std::pow (10.0, currentGainDb / 20.0);
    }

    const auto gain = (float) currentGainLinear;

    for (int ch = 0; ch < used; ++ch)
    {
        if (auto* data = channels[ch])
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto y = data[i] * gain;
                // NaN input and products that overflow to infinity come out as 0.
                data[i] = std::isfinite (y) ? y : 0.0f;
            }
        }
    }
}
} // namespace harrowvane::brackenmoor
