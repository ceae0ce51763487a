#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::testing
{
// Collects what a window would have to repaint, the way a window's peer would: set as the
// top-level component's cached image, it receives every child's repaint in the top-level
// component's coordinates and paints nothing itself.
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
} // namespace harrowvane::testing
