#include <benchmark/benchmark.h>

#include "ui_kit/style/KeptPixels.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// A window's repaint after a tick at 1672 x 951: columns of two plots, each over the band its
// traces moved through, and the footer's meters and readouts.
juce::RectangleList<int> tickRepaint()
{
    juce::RectangleList<int> list;
    juce::Random random (3);
    for (const auto plotTop : { 90, 432 })
        for (int x = 256; x < 1106; x += 128)
        {
            const auto top = plotTop + random.nextInt (60);
            list.add ({ x, top, 128, 20 + random.nextInt (70) });
        }
    for (const auto x : { 328, 918 })
        for (const auto y : { 779, 797 })
            list.add ({ x, y, 230, 9 });
    for (const auto x : { 560, 1150 })
        for (const auto y : { 775, 793 })
            list.add ({ x, y, 40, 18 });
    return list;
}

// One copy of a kept image of the whole window under a tick's repaint clip. The first argument
// picks the framework's drawImageTransformed (0, the reference) or drawImageOnDevicePixels (1);
// the second cuts the plots out of the clip first (1), as the frame's kept images do, so that
// only the footer's small rectangles are copied.
void BM_KeptImageCopy (benchmark::State& state)
{
    juce::Image kept (juce::Image::ARGB, 1672, 951, false);
    kept.clear (kept.getBounds(), juce::Colour (0xFF182028));
    juce::Image window (juce::Image::ARGB, 1672, 951, true);
    const auto clip = tickRepaint();
    const auto throughRectangles = state.range (0) == 1;
    const auto cutPlots = state.range (1) == 1;

    for (auto _ : state)
    {
        juce::Graphics g (window);
        g.reduceClipRegion (clip);
        if (cutPlots)
            for (const auto plotTop : { 90, 432 })
                g.excludeClipRegion ({ 256, plotTop, 850, 144 });
        if (throughRectangles)
            harrowvane::ui_velmar::style::drawImageOnDevicePixels (g, kept, {});
        else
            g.drawImageTransformed (kept, {}, false);
        benchmark::DoNotOptimize (window.getPixelAt (600, 120));
    }
}
BENCHMARK (BM_KeptImageCopy)->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 0, 1 })->Args ({ 1, 1 })->Unit (benchmark::kMicrosecond);
} // namespace
