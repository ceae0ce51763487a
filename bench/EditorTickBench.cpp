#include <benchmark/benchmark.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/EqCurveView.h"
#include "support/DirtyRegion.h"

#include <cmath>
#include <memory>

namespace
{
using harrowvane::brackenmoor::BrackenmoorEditor;
using harrowvane::brackenmoor::BrackenmoorProcessor;
using harrowvane::testing::DirtyRegion;

// An editor at a window size whose repaints are collected and painted the way a window's peer
// would paint them: into an image of the window's size, clipped to what was marked dirty.
struct TickFixture
{
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 1584; // 33 ms

    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor;
    juce::RectangleList<int> dirty;
    juce::Image image;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;

    TickFixture (int width, int height) : image (juce::Image::ARGB, width, height, true)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        processor.getValueTreeState().getParameter ("link")->setValueNotifyingHost (0.0f);

        editor = std::make_unique<BrackenmoorEditor> (processor);
        editor->stopTimer();
        editor->setSize (width, height);
        editor->setVisible (true);
        editor->setCachedComponentImage (new DirtyRegion (dirty));

        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    }

    ~TickFixture() { editor->setCachedComponentImage (nullptr); }

    void tickAndPaint()
    {
        editor->timerCallback();
        if (! dirty.isEmpty())
        {
            juce::Graphics g (image);
            g.reduceClipRegion (dirty);
            editor->paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2));
    }

    // The window pixels the last tick repainted.
    double dirtyArea() const
    {
        double area = 0.0;
        for (const auto& r : dirty)
            area += (double) r.getWidth() * (double) r.getHeight();
        return area;
    }
};

// One 33 ms timer tick at a window size: new audio has moved the meters and spectra (processed
// outside the timing), the tick pulls everything from the processor, and what it marked dirty
// is painted into an image, clipped as a window would clip it.
void BM_EditorTick (benchmark::State& state)
{
    TickFixture f ((int) state.range (0), (int) state.range (1));
    juce::Random random (7);
    double phase = 0.0;

    for (auto _ : state)
    {
        state.PauseTiming();
        // A sweeping tone over noise whose level changes every block.
        const auto level = 0.05f + 0.4f * random.nextFloat();
        for (int i = 0; i < TickFixture::blockSize; ++i)
        {
            phase += 2.0 * juce::MathConstants<double>::pi * (200.0 + 50.0 * (double) (i % 97)) / TickFixture::sampleRate;
            const auto s = level * (float) std::sin (phase);
            f.buffer.setSample (0, i, s + 0.05f * (random.nextFloat() - 0.5f));
            f.buffer.setSample (1, i, 0.7f * s + 0.05f * (random.nextFloat() - 0.5f));
        }
        f.processor.processBlock (f.buffer, f.midi);
        f.dirty.clear();
        state.ResumeTiming();

        f.tickAndPaint();
    }

    state.counters["repainted_px"] = f.dirtyArea();
}
BENCHMARK (BM_EditorTick)->Args ({ 836, 476 })->Args ({ 1672, 951 })->Unit (benchmark::kMillisecond);

// One tick with nothing new: silence has long reached the spectra's and meters' floors and no
// parameter moved. The spectra and meters run on a clock that advances 33 ms per tick, so the
// fall to the floor takes no real time.
void BM_EditorTickIdle (benchmark::State& state)
{
    TickFixture f ((int) state.range (0), (int) state.range (1));
    double now = 1000.0;
    const auto clock = [&now] { return now; };
    for (size_t lane = 0; lane < 2; ++lane)
        if (auto* view = f.editor->getCurveView (lane))
            view->setClock (clock);
    for (auto* pair : { &f.editor->getScaffold()->getInputMeters(), &f.editor->getScaffold()->getOutputMeters() })
        for (int m = 0; m < 2; ++m)
            pair->getMeter (m).setClock (clock);

    f.buffer.clear();
    const auto silentTick = [&] {
        f.processor.processBlock (f.buffer, f.midi);
        now += 33.0;
        f.dirty.clear();
    };

    // Until a tick leaves nothing to repaint (a minute of the clock at most).
    for (int settle = 0; settle < 1800; ++settle)
    {
        silentTick();
        f.tickAndPaint();
        if (f.dirty.isEmpty() && settle > 30)
            break;
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        silentTick();
        state.ResumeTiming();

        f.tickAndPaint();
    }

    state.counters["repainted_px"] = f.dirtyArea();
}
BENCHMARK (BM_EditorTickIdle)->Args ({ 836, 476 })->Args ({ 1672, 951 })->Unit (benchmark::kMillisecond);
} // namespace
