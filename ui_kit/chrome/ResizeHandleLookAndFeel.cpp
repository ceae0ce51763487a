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

    // Three diagonals, the shortest one spacing long. A corner too small for them draws them
    // closer together instead of cutting the longest one off at the edges.
    const auto spacing = juce::jmin ((float) tokens.gripLineSpacing, (juce::jmin (e, f) - 2.0f) / 3.0f);
    if (spacing <= 0.0f)
        return;

    for (int i = 1; i <= 3; ++i)
    {
        const auto offset = spacing * (float) i;
        juce::Path line;
        line.startNewSubPath (e - offset, f);
        line.lineTo (e, f - offset);
        g.strokePath (line, stroke);
    }
}
} // namespace harrowvane::ui_velmar::chrome
