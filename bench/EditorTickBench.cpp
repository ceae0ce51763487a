#include <benchmark/benchmark.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"

#include <cmath>
#include <memory>

namespace
{
using harrowvane::brackenmoor::BrackenmoorEditor;
using harrowvane::brackenmoor::BrackenmoorProcessor;

// Collects what the window would have to repaint, the way a window's peer would: every child's
// repaint arrives here converted to the editor's coordinates.
class DirtyRegion : public juce::CachedComponentImage
{
public:
    explicit DirtyRegion (juce::RectangleList<int>& r) : region (r) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate ({ 0, 0, 1 << 16, 1 << 16 }); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        region.add (area);
        return false;
    }
    void releaseResources() override {}

private:
    juce::RectangleList<int>& region;
};

// One 33 ms timer tick at a window size: new audio has moved the meters and spectra (processed
// outside the timing), the tick pulls everything from the processor, and what it marked dirty
// is painted into an image, clipped as a window would clip it.
void BM_EditorTick (benchmark::State& state)
{
    const auto width = (int) state.range (0);
    const auto height = (int) state.range (1);
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 1584; // 33 ms

    BrackenmoorProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    processor.getValueTreeState().getParameter ("link")->setValueNotifyingHost (0.0f);

    auto editor = std::make_unique<BrackenmoorEditor> (processor);
    editor->stopTimer();
    editor->setSize (width, height);
    editor->setVisible (true);

    juce::RectangleList<int> dirty;
    editor->setCachedComponentImage (new DirtyRegion (dirty));

    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    }

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);
    double phase = 0.0;

    for (auto _ : state)
    {
        state.PauseTiming();
        // A sweeping tone over noise whose level changes every block.
        const auto level = 0.05f + 0.4f * random.nextFloat();
        for (int i = 0; i < blockSize; ++i)
        {
            phase += 2.0 * juce::MathConstants<double>::pi * (200.0 + 50.0 * (double) (i % 97)) / sampleRate;
            const auto s = level * (float) std::sin (phase);
            buffer.setSample (0, i, s + 0.05f * (random.nextFloat() - 0.5f));
            buffer.setSample (1, i, 0.7f * s + 0.05f * (random.nextFloat() - 0.5f));
        }
        processor.processBlock (buffer, midi);
        dirty.clear();
        state.ResumeTiming();

        editor->timerCallback();
        if (! dirty.isEmpty())
        {
            juce::Graphics g (image);
            g.reduceClipRegion (dirty);
            editor->paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
    }

    editor->setCachedComponentImage (nullptr);

    // The window pixels the last tick repainted.
    double area = 0.0;
    for (const auto& r : dirty)
        area += (double) r.getWidth() * (double) r.getHeight();
    state.counters["repainted_px"] = area;
}
BENCHMARK (BM_EditorTick)->Args ({ 836, 476 })->Args ({ 1672, 951 })->Unit (benchmark::kMillisecond);
} // namespace
