/*
 * Paints a side column's background in layers: a raised surface, a faint radial lift from the
 * centre, an inner shade, and then an optional two-tone vertical divider on top. setDivider only
 * stores the divider geometry that paint reads, and it repaints only when that geometry changes.
 */
#include "ui_kit/primitives/SidePanel.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::primitives
{
void SidePanel::setDivider (int x, int top, int bottom)
{
    // Repeated calls with the same geometry cost nothing and do not trigger a repaint.
    if (x == dividerX && top == dividerTop && bottom == dividerBottom)
        return;
    dividerX = x;
    dividerTop = top;
    dividerBottom = bottom;
    repaint();
}

void SidePanel::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    constexpr float radius = 5.0f;

    style::drawRaisedSurface (g, b, juce::Colour (0xFF181C21u), radius);

    {
        juce::Graphics::ScopedSaveState saved (g);
        const auto centre = b.getCentre();
        // The gradient's outer point lies d to the right and d below the centre, so its radius is
        // about 1.41 × d. For a 400 × 300 panel, d is 220 and the radius is about 311.
        const auto d = 0.55f * juce::jmax (b.getWidth(), b.getHeight());
        juce::ColourGradient lift (juce::Colours::white.withAlpha (0.04f), centre.x, centre.y,
                                   juce::Colour (0x00FFFFFFu), centre.x + d, centre.y + d, true);
        lift.addColour (0.55, juce::Colours::white.withAlpha (0.012f));
        g.setGradientFill (lift);
        g.fillRect (b);
    }

    style::drawInnerShade (g, b, radius, 0.2f);

    if (dividerX >= 0 && dividerTop < dividerBottom)
    {
        g.setColour (style::palette().textSecondary.withAlpha (0.3f));
        // The dim line at x and the faint light line at x + 1 give an engraved edge. The pair
        // needs x + 1 to fit inside the panel.
        g.drawVerticalLine (dividerX, (float) dividerTop, (float) dividerBottom);
        g.setColour (juce::Colours::white.withAlpha (0.04f));
        g.drawVerticalLine (dividerX + 1, (float) dividerTop, (float) dividerBottom);
    }
}
} // namespace harrowvane::ui_velmar::primitives
