/*
 * Tests the spectrum analyser. Samples pushed in any chunk sizes are gathered into frames of
 * fftSize. Each complete frame is turned into numDisplayBins levels, log-spaced from 20 Hz to 20
 * kHz, clamped between a -90 dB floor and 0 dB, and read with copyLevels. The expected levels come
 * from three sources: hand-worked cases, a double-precision DFT, and an in-place recomputation
 * that must match bit for bit. The last test races a reader against a writer and checks that the
 * reader only ever sees the levels of one whole frame.
 */
#include <gtest/gtest.h>

#include "core/SpectrumAnalyzer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace spectrum_analyzer_test
{
namespace
{
using namespace harrowvane::brackenmoor;

constexpr int frameSize = SpectrumAnalyzer::fftSize;
constexpr int numBins = SpectrumAnalyzer::numDisplayBins;

// The sine starts at phase zero. A frequency of fftBin * rate / frameSize therefore fits a whole
// number of cycles into one frame.
std::vector<float> sine (double hz, double sampleRate, int numSamples, float amplitude = 1.0f)
{
    std::vector<float> samples ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        samples[(size_t) i] = amplitude * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / sampleRate));
    return samples;
}

// copyLevels copies the whole array; this returns one bin of that copy.
float level (SpectrumAnalyzer& analyzer, int bin)
{
    SpectrumAnalyzer::Levels levels;
    analyzer.copyLevels (levels);
    return levels[(size_t) bin];
}

// The analysers are large; keep them off the test's stack.
std::unique_ptr<SpectrumAnalyzer> preparedAt (double sampleRate)
{
    auto analyzer = std::make_unique<SpectrumAnalyzer>();
    analyzer->prepare (sampleRate);
    return analyzer;
}

void push (SpectrumAnalyzer& analyzer, const std::vector<float>& samples)
{
    analyzer.pushSamples (samples.data(), static_cast<int> (samples.size()));
}

// The FFT bin a display bin's frequency falls in, in double precision; -1 when the frequency lies
// so close to a bin edge that single-precision rounding could put it on either side.
int fftBinBelow (float displayHz, double sampleRate)
{
    // For example, a display bin at 20 Hz with a 48 kHz rate sits at position 20 * frameSize /
    // 48000 in FFT bins.
    const auto position = displayHz * frameSize / sampleRate;
    const auto fraction = position - std::floor (position);
    // Within a thousandth of a bin of an edge, the analyser's single-precision floor may land on
    // either side, so such display bins are skipped.
    if (fraction < 1.0e-3 || fraction > 1.0 - 1.0e-3)
        return -1;
    return static_cast<int> (std::floor (position));
}

// Bin k is 20 * 1000^(k / 255) Hz. Bin 144 is 20 * 1000^(144/255), about 989 Hz, and bin 145 is
// about 1016 Hz.
TEST (SpectrumAnalyzer, DisplayBinsAreLogSpacedFrom20HzTo20kHz)
{
    SpectrumAnalyzer analyzer;
    EXPECT_FLOAT_EQ (analyzer.getBinFrequency (0), 20.0f);
    EXPECT_NEAR (analyzer.getBinFrequency (255), 20000.0f, 0.01f);
    EXPECT_NEAR (analyzer.getBinFrequency (144), 989.0f, 1.0f);
    EXPECT_NEAR (analyzer.getBinFrequency (145), 1016.0f, 1.0f);

    for (int k = 1; k < numBins; ++k)
        EXPECT_NEAR (analyzer.getBinFrequency (k) / analyzer.getBinFrequency (k - 1), std::pow (1000.0f, 1.0f / 255.0f), 1.0e-5f);

    // No frame has been pushed yet, so every bin sits at the -90 dB floor.
    for (int k = 0; k < numBins; ++k)
        EXPECT_EQ (level (analyzer, k), -90.0f);
}

TEST (SpectrumAnalyzer, FullScaleSineOnAnFftBinReadsZeroDbAtTheDisplayBinsThatLookAtIt)
{
    constexpr double rate = 48000.0;

    // FFT bins that display bins 0, 60, 120, 150, 200 and 255 look at; at high frequencies most
    // FFT bins lie between the display bins' pairs and are never shown.
    for (const int fftBin : { 1, 2, 4, 22, 49, 192, 853 })
    {
        auto analyzer = preparedAt (rate);
        // One frame exactly: the levels come from this one sine alone.
        push (*analyzer, sine (fftBin * rate / frameSize, rate, frameSize));

        int checked = 0;
        for (int k = 0; k < numBins; ++k)
        {
            const auto below = fftBinBelow (analyzer->getBinFrequency (k), rate);
            if (below < 0)
                continue;

            const auto first = std::max (below, 1); // bin 0 (DC) is never shown
            // A display bin reads the larger of FFT bins max(below, 1) and below + 1. So it sees
            // fftBin if either of those is fftBin.
            if (first == fftBin || below + 1 == fftBin)
            {
                EXPECT_NEAR (level (*analyzer, k), 0.0f, 0.05f) << "FFT bin " << fftBin << ", display bin " << k;
                ++checked;
            }
        }

        // Every listed FFT bin must be looked at by at least one display bin, or the case would
        // check nothing.
        EXPECT_GT (checked, 0) << fftBin;
    }
}

TEST (SpectrumAnalyzer, OneKilohertzAt48kReadsTheHannScallopingLossAndFarBinsStayLow)
{
    auto analyzer = preparedAt (48000.0);
    push (*analyzer, sine (1000.0, 48000.0, frameSize));

    // 1 kHz lies a third of a bin from FFT bin 43, which both display bins read.
    EXPECT_NEAR (level (*analyzer, 144), -0.63f, 0.1f);
    EXPECT_NEAR (level (*analyzer, 145), -0.63f, 0.1f);

    // Hann sidelobes outside 500 Hz to 2 kHz must stay below -60 dB.
    for (int k = 0; k < numBins; ++k)
    {
        const auto hz = analyzer->getBinFrequency (k);
        if (hz < 500.0f || hz > 2000.0f)
        {
            EXPECT_LT (level (*analyzer, k), -60.0f) << k << " at " << hz << " Hz";
        }
    }
}

TEST (SpectrumAnalyzer, SilenceAndPartialFramesShowTheFloor)
{
    auto analyzer = preparedAt (48000.0);
    const auto loud = sine (1000.0, 48000.0, frameSize);

    // One sample short of a frame: nothing has been transformed yet.
    analyzer->pushSamples (loud.data(), frameSize - 1);
    for (int k = 0; k < numBins; ++k)
        ASSERT_EQ (level (*analyzer, k), -90.0f) << "before the frame is complete, bin " << k;

    // The frame completes with the last sample; the next frame is silence and replaces it.
    analyzer->pushSamples (loud.data() + frameSize - 1, 1);
    EXPECT_GT (level (*analyzer, 144), -1.0f);

    // Levels come from the latest frame alone, so one frame of silence brings every bin back to
    // the floor.
    push (*analyzer, std::vector<float> ((size_t) frameSize, 0.0f));
    for (int k = 0; k < numBins; ++k)
        EXPECT_EQ (level (*analyzer, k), -90.0f) << k;
}

TEST (SpectrumAnalyzer, ClearDropsWaitingSamplesSoTheNextFrameNeedsAFullFrameOfNewOnes)
{
    auto analyzer = preparedAt (48000.0);
    const auto loud = sine (1000.0, 48000.0, 2 * frameSize);

    // Two full frames of the tone, so bin 144 shows it.
    push (*analyzer, loud);
    EXPECT_GT (level (*analyzer, 144), -1.0f);

    // Clear happens with 1000 samples of a new frame waiting. It drops them and also resets the
    // levels to the floor.
    analyzer->pushSamples (loud.data(), 1000);
    analyzer->clear();
    EXPECT_EQ (level (*analyzer, 144), -90.0f);

    // Had the 1000 waiting samples been kept, this would already complete a frame.
    analyzer->pushSamples (loud.data(), frameSize - 1);
    EXPECT_EQ (level (*analyzer, 144), -90.0f);
    analyzer->pushSamples (loud.data(), 1);
    EXPECT_GT (level (*analyzer, 144), -1.0f);
}

// At 8 kHz the Nyquist frequency is 4 kHz. Display bins above it clamp to the last FFT bin they
// can read, frameSize / 2 - 1, which is where this sine sits.
TEST (SpectrumAnalyzer, At8kHzEveryDisplayBinAbove4kHzReadsTheLastFftBin)
{
    constexpr double rate = 8000.0;
    auto analyzer = preparedAt (rate);
    push (*analyzer, sine (1023.0 * rate / frameSize, rate, frameSize));

    int above = 0;
    for (int k = 0; k < numBins; ++k)
    {
        if (analyzer->getBinFrequency (k) > 4000.0f)
        {
            EXPECT_NEAR (level (*analyzer, k), 0.0f, 0.05f) << k;
            ++above;
        }
    }
    // 20 * 1000^(k/255) > 4000 holds for k of 196 or more, which is 60 bins.
    EXPECT_EQ (above, 60); // 4 kHz to 20 kHz is the top 60 display bins

    // A 1 kHz frame replaces the last one, so those clamped bins fall back below -60 dB.
    push (*analyzer, sine (1000.0, rate, frameSize));
    for (int k = numBins - above; k < numBins; ++k)
        EXPECT_LT (level (*analyzer, k), -60.0f) << k;
}

TEST (SpectrumAnalyzer, RateAndBadInput)
{
    // An analyser that was never prepared reports 48 kHz. Rates of zero or below are ignored
    // rather than stored.
    SpectrumAnalyzer analyzer;
    EXPECT_EQ (analyzer.getSampleRate(), 48000.0);
    analyzer.prepare (0.0);
    EXPECT_EQ (analyzer.getSampleRate(), 48000.0);
    analyzer.prepare (-44100.0);
    EXPECT_EQ (analyzer.getSampleRate(), 48000.0);
    analyzer.prepare (96000.0);
    EXPECT_EQ (analyzer.getSampleRate(), 96000.0);

    // A null pointer, a zero count and a negative count are pushed; none of them may add samples
    // or fail.
    analyzer.pushSamples (nullptr, 100);
    float one = 1.0f;
    analyzer.pushSamples (&one, 0);
    analyzer.pushSamples (&one, -5);

    // A frame holding a non-finite sample stays within the display range.
    auto samples = sine (1000.0, 96000.0, frameSize);
    samples[100] = std::numeric_limits<float>::quiet_NaN();
    samples[200] = std::numeric_limits<float>::infinity();
    push (analyzer, samples);
    for (int k = 0; k < numBins; ++k)
    {
        const auto value = level (analyzer, k);
        EXPECT_TRUE (value >= -90.0f && value <= 0.0f) << k << " " << value;
    }
}
// The display levels of one frame computed in double precision with a direct DFT, to check
// whichever FFT backend the build uses.
std::vector<double> referenceLevels (const std::vector<float>& frame, const SpectrumAnalyzer& analyzer, double sampleRate)
{
    // A symmetric Hann window with the N - 1 denominator, as the hann WindowingFunction in
    // directLevels uses.
    const auto pi = juce::MathConstants<double>::pi;
    std::vector<double> window ((size_t) frameSize);
    double windowSum = 0.0;
    for (int i = 0; i < frameSize; ++i)
    {
        window[(size_t) i] = 0.5 - 0.5 * std::cos (2.0 * pi * i / (frameSize - 1));
        windowSum += window[(size_t) i];
    }

    std::vector<double> magnitude ((size_t) frameSize / 2, 0.0);
    for (int bin = 1; bin < frameSize / 2; ++bin)
    {
        double re = 0.0, im = 0.0;
        for (int i = 0; i < frameSize; ++i)
        {
            // Scaling by frameSize / windowSum matches the normalising window that directLevels
            // builds with its third argument true.
            const auto x = frame[(size_t) i] * window[(size_t) i] * frameSize / windowSum;
            // The product bin * i is reduced modulo frameSize in integer arithmetic, so the
            // cosine's argument stays small and exact.
            const auto phase = 2.0 * pi * (double) ((long long) bin * i % frameSize) / frameSize;
            re += x * std::cos (phase);
            im -= x * std::sin (phase);
        }
        magnitude[(size_t) bin] = std::hypot (re, im);
    }

    std::vector<double> levels ((size_t) numBins);
    for (int k = 0; k < numBins; ++k)
    {
        // The bin choice is made in single precision, as in directLevels, so the FFT bins picked
        // match the analyser's own choice.
        const auto d = static_cast<int> (std::floor (analyzer.getBinFrequency (k) * static_cast<float> (frameSize) / static_cast<float> (sampleRate)));
        const auto i0 = std::clamp (d, 1, frameSize / 2 - 1);
        const auto i1 = std::clamp (d + 1, 1, frameSize / 2 - 1);
        // Uses the same fixed 1024 divisor that directLevels uses.
        const auto m = std::max (magnitude[(size_t) i0], magnitude[(size_t) i1]) / 1024.0;
        // Magnitudes at or below 1e-9 read as the floor. Every level is then kept within -90 dB to
        // 0 dB.
        levels[(size_t) k] = std::clamp (m > 1.0e-9 ? 20.0 * std::log10 (m) : -90.0, -90.0, 0.0);
    }
    return levels;
}

TEST (SpectrumAnalyzer, LevelsAgreeWithADoublePrecisionTransform)
{
    // A fixed seed makes the noise frame the same on every run.
    juce::Random random (20261213);
    std::vector<float> noise ((size_t) frameSize);
    for (auto& x : noise)
        x = 0.5f * (random.nextFloat() * 2.0f - 1.0f);

    // Tones at three levels, plus faint noise, exercise bins across the display range.
    auto mix = sine (1000.0, 44100.0, frameSize, 0.5f);
    const auto high = sine (9000.0, 44100.0, frameSize, 0.01f);
    const auto low = sine (55.0, 44100.0, frameSize, 0.3f);
    for (size_t i = 0; i < mix.size(); ++i)
        mix[i] += high[i] + low[i] + 0.001f * noise[i];

    for (const auto* frame : { &noise, &mix })
    {
        auto analyzer = preparedAt (44100.0);
        push (*analyzer, *frame);
        const auto expected = referenceLevels (*frame, *analyzer, 44100.0);

        for (int k = 0; k < numBins; ++k)
        {
            if (expected[(size_t) k] > -70.0) // deeper down, single-precision rounding dominates
            {
                // A tolerance of 0.005 dB allows for single- against double-precision rounding
                // only.
                EXPECT_NEAR (level (*analyzer, k), expected[(size_t) k], 0.005) << k;
            }
        }
    }
}

} // namespace

namespace
{
// The levels of one frame computed in place, the way the analyser did it while it transformed
// on the audio thread: the reader's levels must match these bit for bit.
SpectrumAnalyzer::Levels directLevels (const float* frame, double sampleRate, const SpectrumAnalyzer& analyzer)
{
    // The same steps the analyser takes on one frame, so equal input must give bit-equal levels.
    juce::dsp::FFT fft (SpectrumAnalyzer::fftOrder);
    juce::dsp::WindowingFunction<float> window ((size_t) frameSize, juce::dsp::WindowingFunction<float>::hann, true);
    // The frequency-only transform needs a buffer of twice the frame length. The magnitudes come
    // back in its first half.
    std::vector<float> data ((size_t) frameSize * 2, 0.0f);
    std::copy (frame, frame + frameSize, data.begin());
    window.multiplyWithWindowingTable (data.data(), (size_t) frameSize);
    fft.performFrequencyOnlyForwardTransform (data.data(), false);

    SpectrumAnalyzer::Levels levels;
    for (int k = 0; k < numBins; ++k)
    {
        const auto d = static_cast<int> (std::floor (analyzer.getBinFrequency (k) * static_cast<float> (frameSize) / static_cast<float> (sampleRate)));
        const auto m = std::max (data[(size_t) std::clamp (d, 1, frameSize / 2 - 1)], data[(size_t) std::clamp (d + 1, 1, frameSize / 2 - 1)]) * (1.0f / 1024.0f);
        auto level = m > 1.0e-9f ? 20.0f * std::log10 (m) : -90.0f;
        // The negated comparison also catches NaN, which would slip past a plain comparison with
        // -90.
        if (! (level >= -90.0f))
            level = -90.0f;
        levels[(size_t) k] = std::min (level, 0.0f);
    }
    return levels;
}

// What copyLevels gives before a frame completes, or after clear or prepare.
SpectrumAnalyzer::Levels floorLevels()
{
    SpectrumAnalyzer::Levels levels;
    levels.fill (SpectrumAnalyzer::floorDb);
    return levels;
}
} // namespace

// stream mirrors the samples not yet framed, and lastFrame holds the newest complete frame with
// the rate it was pushed at. At random reads, the analyser must match these exactly.
TEST (SpectrumAnalyzer, LevelsReadOnDemandAreThoseOfTheLatestCompleteFrame)
{
    std::mt19937 rng (7);
    std::uniform_int_distribution<int> chunk (1, 5000);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    std::bernoulli_distribution readNow (0.4), clearNow (0.05);

    auto analyzer = preparedAt (44100.0);
    std::vector<float> stream, lastFrame;
    double rate = 44100.0, lastFrameRate = 0.0;

    for (int step = 0; step < 200; ++step)
    {
        if (clearNow (rng))
        {
            // prepare drops the waiting samples. That is why stream and lastFrame are emptied here
            // too.
            rate = step % 2 == 0 ? 96000.0 : 44100.0;
            analyzer->prepare (rate);
            stream.clear();
            lastFrame.clear();
        }

        const auto n = chunk (rng);
        std::vector<float> samples ((size_t) n);
        for (auto& x : samples)
            x = value (rng) * (float) (1 + step % 7) * 0.1f;
        push (*analyzer, samples);

        stream.insert (stream.end(), samples.begin(), samples.end());
        // A chunk of up to 5000 samples can complete more than one frame; only the last one is
        // kept.
        while (stream.size() >= (size_t) frameSize)
        {
            lastFrame.assign (stream.begin(), stream.begin() + frameSize);
            lastFrameRate = rate;
            stream.erase (stream.begin(), stream.begin() + frameSize);
        }

        if (readNow (rng))
        {
            SpectrumAnalyzer::Levels levels;
            analyzer->copyLevels (levels);
            const auto expected = lastFrame.empty() ? floorLevels() : directLevels (lastFrame.data(), lastFrameRate, *analyzer);
            ASSERT_EQ (levels, expected) << "step " << step;
        }
    }
}

// Run once under ThreadSanitizer as well. The writer pushes whole frames, each one of four
// tones; whatever the reader computes while it races the writer must be the levels of one of
// those frames exactly: a frame mixed from two would match none of them.
TEST (SpectrumAnalyzer, AReaderRacingTheWriterOnlySeesWholeFrames)
{
    constexpr double rate = 48000.0;
    auto analyzer = preparedAt (rate);

    std::vector<std::vector<float>> frames;
    // The floor is allowed because of the reads made before the first frame and after each clear.
    std::vector<SpectrumAnalyzer::Levels> allowed { floorLevels() };
    for (const double hz : { 440.0, 1000.0, 3000.0, 9000.0 })
    {
        frames.push_back (sine (hz, rate, frameSize, 0.7f));
        allowed.push_back (directLevels (frames.back().data(), rate, *analyzer));
    }

    std::atomic<bool> done { false };
    std::thread writer ([&] {
        for (int n = 0; n < 400; ++n)
        {
            // The frames cycle through the four tones. Each is pushed in 300-sample pieces, with a
            // shorter last piece, so frames stay aligned to the tones.
            const auto& frame = frames[(size_t) n % frames.size()];
            // Uneven pieces, as hosts' blocks come.
            for (int start = 0; start < frameSize; start += 300)
                analyzer->pushSamples (frame.data() + start, std::min (300, frameSize - start));
            // Clear falls between whole frames, so it never leaves part of a tone waiting.
            if (n % 50 == 49)
                analyzer->clear();
        }
        done = true;
    });

    int reads = 0, mixed = 0;
    while (! done)
    {
        SpectrumAnalyzer::Levels levels;
        analyzer->copyLevels (levels);
        // Levels equal to none of the allowed arrays would have to come from a mix of frames.
        mixed += std::find (allowed.begin(), allowed.end(), levels) == allowed.end() ? 1 : 0;
        ++reads;
    }
    // join comes after the loop so the writer finishes before the analyser is destroyed.
    writer.join();

    EXPECT_EQ (mixed, 0) << "of " << reads << " reads";
}
} // namespace spectrum_analyzer_test
