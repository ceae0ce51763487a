#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::chrome
{
// Draws the window's corner resize grip as three short diagonal strokes.
class ResizeHandleLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ResizeHandleLookAndFeel() = default;

    void drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResizeHandleLookAndFeel)
};
} // namespace harrowvane::ui_velmar::chrome
