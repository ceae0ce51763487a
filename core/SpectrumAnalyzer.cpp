/*
 * Samples are written in place into the hand-over's write slot until 2048 are held; that frame is
 * then stamped with the current rate and published. copyLevels on the reader side takes the newest
 * frame, windows and transforms it, and maps it onto 256 log-spaced levels. If no new frame has
 * arrived, the previous levels are returned unchanged.
 */
#include "core/SpectrumAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace harrowvane::brackenmoor
{
SpectrumAnalyzer::SpectrumAnalyzer()
    : fft (fftOrder),
      window ((size_t) fftSize, juce::dsp::WindowingFunction<float>::hann, true)
{
    // Frequencies run from 20 Hz at k = 0 up to 20 * 1000 = 20 kHz at k = 255, and each bin is a
    // fixed ratio above the one before.
    const auto logSpan = std::log (1000.0f);
    for (int k = 0; k < numDisplayBins; ++k)
        binFrequencies[(size_t) k] = 20.0f * std::exp (static_cast<float> (k) / 255.0f * logSpan);

    displayLevels.fill (floorDb);
}

void SpectrumAnalyzer::prepare (double newSampleRate)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    clear();
}

void SpectrumAnalyzer::clear() noexcept
{
    handOver.clear();
    handOver.writeSlot().samples.fill (0.0f);
    fifoFill = 0;
}

void SpectrumAnalyzer::pushSamples (const float* samples, int numSamples) noexcept
{
    if (samples == nullptr || numSamples < 1)
        return;

    // Each pass fills at most the room left in the frame. For example, with 2000 samples held, 100
    // new samples complete the frame with 48 and start the next frame with 52.
    while (numSamples > 0)
    {
        int room = 0;
        auto* space = sampleSpace (room);
        const auto count = std::min (numSamples, room);
        std::copy (samples, samples + count, space);
        commitSamples (count);
        samples += count;
        numSamples -= count;
    }
}

void SpectrumAnalyzer::publishFrame() noexcept
{
    // The rate is stamped on each frame, so the reader maps bins with the rate the samples were
    // taken at, even after a later prepare.
    handOver.writeSlot().sampleRate = sampleRate;
    handOver.publish();
    fifoFill = 0;
}

void SpectrumAnalyzer::copyLevels (Levels& levels) noexcept
{
    switch (handOver.take())
    {
        case FrameHandOver<Frame>::Taken::frame:
            computeLevels (handOver.readSlot());
            break;
        case FrameHandOver<Frame>::Taken::cleared:
            displayLevels.fill (floorDb);
            break;
        case FrameHandOver<Frame>::Taken::nothing:
            break;
    }

    levels = displayLevels;
}

void SpectrumAnalyzer::computeLevels (const Frame& frame) noexcept
{
    // The transform works in place on twice the frame size; zeroing the second half clears the
    // previous reading's output.
    std::copy (frame.samples.begin(), frame.samples.end(), fftData.begin());
    std::fill (fftData.begin() + fftSize, fftData.end(), 0.0f);

    window.multiplyWithWindowingTable (fftData.data(), (size_t) fftSize);
    // The magnitudes of only the bins the display reads, as the framework's frequency-only
    // transform would give them, without the mirrored half it fills in and measures too.
    fft.performRealOnlyForwardTransform (fftData.data(), true);
    const auto* bins = reinterpret_cast<const std::complex<float>*> (fftData.data());

    const auto rate = static_cast<float> (frame.sampleRate);
    constexpr int lastBin = fftSize / 2 - 1;

    for (int k = 0; k < numDisplayBins; ++k)
    {
        // Example at 48 kHz: 1 kHz gives floor(1000 * 2048 / 48000) = 42, so bins 42 and 43 are
        // read. Frequencies that land on bin 0 are clamped to bin 1.
        const auto d = static_cast<int> (std::floor (binFrequencies[(size_t) k] * static_cast<float> (fftSize) / rate));
        const auto i0 = std::clamp (d, 1, lastBin);
        const auto i1 = std::clamp (d + 1, 1, lastBin);
        const auto m = std::max (std::abs (bins[i0]), std::abs (bins[i1])) * (1.0f / 1024.0f);

        auto level = m > 1.0e-9f ? 20.0f * std::log10 (m) : floorDb;
        // A non-finite sample makes the whole frame NaN; show it as silence, never as NaN.
        if (! (level >= floorDb))
            level = floorDb;
        // Levels above 0 dB are held at the top of the display range.
        displayLevels[(size_t) k] = std::min (level, 0.0f);
    }
}
} // namespace harrowvane::brackenmoor
