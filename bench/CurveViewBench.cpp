#include <benchmark/benchmark.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/CurveResponse.h"
#include "editor/EqCurveView.h"
#include "ui_kit/chart/SpectrumChartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <complex>
#include <memory>

using namespace harrowvane::brackenmoor;
namespace chart = harrowvane::ui_velmar::controls;

namespace
{
constexpr double benchRate = 48000.0;
// The lane A view in the 1672 x 951 design layout with the lanes linked (its largest size).
constexpr int viewWidth = 1010;
constexpr int viewHeight = 579;

// A processor with every section of lane A on and away from 0 dB, and a lane A view of it.
struct CurveFixture
{
    juce::ScopedJuceInitialiser_GUI gui;
    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor::EqCurveView> view;

    CurveFixture (int width, int height)
    {
        processor.setRateAndBufferSizeDetails (benchRate, 512);
        processor.prepareToPlay (benchRate, 512);

        const std::pair<const char*, float> values[] {
            { "loShelfGL", 0.7f }, { "loGainL", 0.85f }, { "loFreqL", 0.4f }, { "midGainL", 0.25f }, { "midFreqL", 0.55f }, { "hiGainL", 0.8f }, { "hiFreqL", 0.6f }, { "hiShelfGL", 0.35f }, { "bbMidL", 1.0f }
        };
        for (const auto& [id, value] : values)
            processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (value);

        // Noise through the processor gives the analysers something to draw.
        juce::Random random (7);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < 16; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
            processor.processBlock (buffer, midi);
        }

        view = std::make_unique<BrackenmoorEditor::EqCurveView> (processor, true, 2, 3, 4);
        view->setSize (width, height);
        view->updateCurve();
    }
};

void BM_CurveUpdate (benchmark::State& state)
{
    CurveFixture fixture (viewWidth, viewHeight);
    for (auto _ : state)
    {
        fixture.view->updateCurve();
        benchmark::DoNotOptimize (fixture.view->getResponse().data());
    }
}

// Reference: the same response with every section evaluated on its own through complex
// arithmetic, trigonometry per section and point, as a direct reading of the formula would.
void BM_CurveUpdateReference (benchmark::State& state)
{
    CurveFixture fixture (viewWidth, viewHeight);
    const curve::LaneSources sources (fixture.processor.getValueTreeState(), true);
    std::array<float, curve::numPoints> response {};

    for (auto _ : state)
    {
        const auto sections = curve::designSections (sources.readSettings(), benchRate);
        for (int i = 0; i < curve::numPoints; ++i)
        {
            const auto w = 2.0 * juce::MathConstants<double>::pi * curve::pointFrequency (i) / benchRate;
            double sum = 0.0;
            for (size_t s = 0; s < sections.coefficients.size(); ++s)
            {
                if (! sections.on[s])
                    continue;
                const auto& c = sections.coefficients[s];
                const auto z1 = std::polar (1.0, -w), z2 = std::polar (1.0, -2.0 * w);
                sum += 20.0 * std::log10 (std::abs ((c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2)));
            }
            response[(size_t) i] = (float) sum;
        }
        benchmark::DoNotOptimize (response.data());
    }
}

void BM_CurvePaint (benchmark::State& state)
{
    const auto width = (int) state.range (0), height = (int) state.range (1);
    CurveFixture fixture (width, height);
    juce::Image image (juce::Image::ARGB, width, height, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        fixture.view->paint (g);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}

// Reference: the kit's spectrum painter alone on the same plot, the part of the paint that
// the view shares with every other chart.
void BM_CurvePaintReferenceChartOnly (benchmark::State& state)
{
    const auto width = (int) state.range (0), height = (int) state.range (1);
    CurveFixture fixture (width, height);
    juce::Image image (juce::Image::ARGB, width, height, true);
    std::array<float, curve::numPoints> levels;
    levels.fill (-60.0f);

    chart::SpectrumChartSnapshot snapshot;
    snapshot.valid = true;
    snapshot.binCount = levels.size();
    snapshot.inputDb = levels.data();
    snapshot.outputDb = levels.data();
    const std::vector<chart::SpectrumChartExtraTrace> none;

    for (auto _ : state)
    {
        juce::Graphics g (image);
        chart::SpectrumChartComponent::paintChart (g, fixture.view->plotArea(), snapshot, {}, 30, 1.0f, {}, none);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}
} // namespace

BENCHMARK (BM_CurveUpdate);
BENCHMARK (BM_CurveUpdateReference);
// Sizes: the linked lane's view, one view of the split lanes, and the whole window as an upper bound.
BENCHMARK (BM_CurvePaint)->Args ({ viewWidth, viewHeight })->Args ({ 1010, 185 })->Args ({ 1672, 951 })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_CurvePaintReferenceChartOnly)->Args ({ viewWidth, viewHeight })->Args ({ 1010, 185 })->Args ({ 1672, 951 })->Unit (benchmark::kMicrosecond);
