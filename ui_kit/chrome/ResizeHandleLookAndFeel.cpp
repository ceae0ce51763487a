#include "ui_kit/chrome/ResizeHandleLookAndFeel.h"

#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::chrome
{
void ResizeHandleLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    const auto& tokens = style::resizeHandleTokens();

    // Dragging wins over hover: the grip stays lit while the pointer runs ahead of it.
    g.setColour (isMouseDragging ? tokens.gripDragging : (isMouseOver ? tokens.gripHover : tokens.gripNormal));

    const auto e = (float) (w - tokens.gripInset);
    const auto f = (float) (h - tokens.gripInset);
    const juce::PathStrokeType stroke (tokens.gripStrokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    for (int i = 0; i < 3; ++i)
    {
        const auto offset = (float) (tokens.gripLineSpacing * i);
        juce::Path line;
        line.startNewSubPath (e - offset, f);
        line.lineTo (e, f - offset);
        g.strokePath (line, stroke);
    }
}
} // namespace harrowvane::ui_velmar::chrome
