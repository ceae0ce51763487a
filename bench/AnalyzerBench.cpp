#include <benchmark/benchmark.h>

#include "core/SpectrumAnalyzer.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using harrowvane::brackenmoor::SpectrumAnalyzer;

std::vector<float> testSignal()
{
    std::vector<float> samples ((size_t) SpectrumAnalyzer::fftSize);
    juce::Random random (1234);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin (0.13f * static_cast<float> (i)) + 0.25f * (random.nextFloat() - 0.5f);
    return samples;
}

// One whole frame: 2048 samples in (the audio thread's share), then window, transform and 256
// display levels out when a reader asks (the editor's share).
void BM_AnalyzerFrame (benchmark::State& state)
{
    auto analyzer = std::make_unique<SpectrumAnalyzer>();
    analyzer->prepare (48000.0);
    const auto samples = testSignal();
    SpectrumAnalyzer::Levels levels;

    for (auto _ : state)
    {
        analyzer->pushSamples (samples.data(), SpectrumAnalyzer::fftSize);
        analyzer->copyLevels (levels);
        benchmark::DoNotOptimize (levels.data());
    }

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_AnalyzerFrame);

// The audio thread's share alone: collecting one frame and handing it over.
void BM_AnalyzerCollectFrame (benchmark::State& state)
{
    auto analyzer = std::make_unique<SpectrumAnalyzer>();
    analyzer->prepare (48000.0);
    const auto samples = testSignal();

    for (auto _ : state)
    {
        analyzer->pushSamples (samples.data(), SpectrumAnalyzer::fftSize);
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_AnalyzerCollectFrame);

// The transform alone, to tell the FFT backend's share of a frame.
void BM_FrequencyOnlyTransform2048 (benchmark::State& state)
{
    juce::dsp::FFT fft (SpectrumAnalyzer::fftOrder);
    const auto samples = testSignal();
    std::vector<float> data ((size_t) SpectrumAnalyzer::fftSize * 2);

    for (auto _ : state)
    {
        std::copy (samples.begin(), samples.end(), data.begin());
        fft.performFrequencyOnlyForwardTransform (data.data(), false);
        benchmark::DoNotOptimize (data.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_FrequencyOnlyTransform2048);
} // namespace
