/*
 * Paints the A / B switch and turns clicks into slot requests, with the owner's callbacks as the
 * source of truth. refreshFromCallbacks pulls the enabled flag and the active slot from the owner
 * before and after each request. As a result, the painted slot is whatever the owner reports once
 * its selectSlot has run. Hover is tracked per segment and causes a repaint only when it changes.
 */
#include "ui_kit/controls/ABControl.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
ABControl::ABControl()
{
    const auto& tokens = style::abControlTokens();
    setSize (tokens.abWidth, tokens.abHeight);
    // Syncs with the still empty callbacks, which leaves it enabled on slot A.
    refreshFromCallbacks();
}

ABControl::~ABControl() = default;

void ABControl::setCallbacks (Callbacks newCallbacks)
{
    callbacks = std::move (newCallbacks);
    refreshFromCallbacks();
}

void ABControl::clearCallbacks()
{
    callbacks = {};
    enabled = true;
    refreshFromCallbacks();
}

void ABControl::refreshFromCallbacks()
{
    enabled = callbacks.isEnabled ? callbacks.isEnabled() : true;
    // Without a getActiveSlot callback the shown slot stays as it was, including one set by
    // setActiveSlot.
    if (callbacks.getActiveSlot)
        activeSlot = callbacks.getActiveSlot();
    repaint();
}

void ABControl::setActiveSlot (ABSlot slot)
{
    activeSlot = slot;
    repaint();
}

void ABControl::requestSlot (ABSlot slot)
{
    // Refreshes first so a pick is judged by the owner's current enabled answer, not the one from
    // the last paint.
    refreshFromCallbacks();
    if (! enabled)
        return;

    // Shown at once; when getActiveSlot is set, the refresh after selectSlot replaces it with the
    // owner's reported slot.
    activeSlot = slot;
    // Called through a copy: the owner may replace or clear the callbacks from inside it.
    if (auto select = callbacks.selectSlot)
        select (slot);
    refreshFromCallbacks();
}

void ABControl::requestA() { requestSlot (ABSlot::A); }
void ABControl::requestB() { requestSlot (ABSlot::B); }

juce::Rectangle<int> ABControl::getSegmentBounds (ABSlot slot) const
{
    const auto& tokens = style::abControlTokens();
    // B starts after A and the separator: with segments 20 wide and a separator of 8, B spans x 28
    // to 48.
    const auto x = slot == ABSlot::A ? 0 : tokens.abSegmentWidth + tokens.abSeparatorWidth;
    return { x, 0, tokens.abSegmentWidth, tokens.abSegmentHeight };
}

juce::Rectangle<int> ABControl::getSeparatorBounds() const
{
    const auto& tokens = style::abControlTokens();
    return { tokens.abSegmentWidth, 0, tokens.abSeparatorWidth, tokens.abSegmentHeight };
}

juce::Rectangle<int> ABControl::getPreferredBounds() const
{
    const auto& tokens = style::abControlTokens();
    return { 0, 0, tokens.abWidth, tokens.abHeight };
}

int ABControl::hitTestSegment (juce::Point<int> position) const
{
    // Segment A is tested first; the separator gap and anything outside both segments return 0.
    if (getSegmentBounds (ABSlot::A).contains (position))
        return 1;
    if (getSegmentBounds (ABSlot::B).contains (position))
        return 2;
    return 0;
}

void ABControl::mouseMove (const juce::MouseEvent& e)
{
    const auto hit = hitTestSegment (e.getPosition());
    if (hit == hoverSegment)
        return;
    hoverSegment = hit;
    repaint();
}

void ABControl::mouseExit (const juce::MouseEvent&)
{
    if (hoverSegment == 0)
        return;
    hoverSegment = 0;
    repaint();
}

// Any mouse button picks a segment; a release outside both segments does nothing.
void ABControl::mouseUp (const juce::MouseEvent& e)
{
    // A click counts where the button is released.
    switch (hitTestSegment (e.getPosition()))
    {
        case 1: requestA(); break;
        case 2: requestB(); break;
        default: break;
    }
}

void ABControl::paint (juce::Graphics& g)
{
    const auto& tokens = style::abControlTokens();
    const auto radius = (float) tokens.abRadius;
    const auto b = getLocalBounds().toFloat();
    // The half-pixel inset puts the thin outline on pixel centres; jmax stops a control under one
    // pixel from giving a negative size.
    const juce::Rectangle<float> body { b.getX() + 0.5f, b.getY() + 0.5f,
                                        juce::jmax (b.getWidth() - 1.0f, 0.0f), juce::jmax (b.getHeight() - 1.0f, 0.0f) };

    style::drawRecessedSurface (g, body, enabled ? tokens.abFill : tokens.abFillDisabled, radius);
    g.setColour (style::palette().outline);
    g.drawRoundedRectangle (body, radius, style::strokeWidths().strokeThin);

    // A, the separator and B are painted in that order over the recessed body and outline.
    paintSegment (g, ABSlot::A, hoverSegment == 1);

    g.setColour (enabled ? tokens.abSeparatorText : tokens.abDisabled);
    g.setFont (style::uiFont (style::typography().controlTextSize));
    g.drawText ("/", getSeparatorBounds(), juce::Justification::centred, false);

    paintSegment (g, ABSlot::B, hoverSegment == 2);
}

void ABControl::paintSegment (juce::Graphics& g, ABSlot slot, bool hovered) const
{
    const auto& tokens = style::abControlTokens();
    const auto s = getSegmentBounds (slot);
    const auto active = slot == activeSlot;

    // The hover fill shows only while switching is enabled, inset 1 px inside the segment.
    if (enabled && hovered)
    {
        g.setColour (tokens.abHoverFill);
        g.fillRoundedRectangle ((float) s.getX() + 1.0f, (float) s.getY() + 1.0f,
                                (float) juce::jmax (s.getWidth() - 2, 0), (float) juce::jmax (s.getHeight() - 2, 0),
                                (float) tokens.abRadius);
    }

    g.setFont (style::uiFont (style::typography().controlTextSize,
                              active ? style::FontWeight::bold : style::FontWeight::regular));
    // The disabled colour wins over active and active over inactive; the active letter is also
    // bold.
    g.setColour (! enabled ? tokens.abDisabled : (active ? tokens.abTextActive : tokens.abTextInactive));
    g.drawText (slot == ABSlot::A ? "A" : "B", s, juce::Justification::centred, false);

    if (! active)
        return;

    // The underline is inset from both sides and lifted abUnderlineBottom above the segment
    // bottom; jmax keeps its width non-negative for narrow segments.
    const juce::Rectangle<int> underline { s.getX() + tokens.abUnderlineInset,
                                           s.getBottom() - tokens.abUnderlineBottom - tokens.abUnderlineHeight,
                                           juce::jmax (s.getWidth() - 2 * tokens.abUnderlineInset, 0),
                                           tokens.abUnderlineHeight };
    g.setColour (enabled ? tokens.abUnderline : tokens.abDisabled);
    g.fillRect (underline);
    // The glow is drawn only while enabled, centred on the underline and sized at 0.7 of its
    // width.
    if (enabled)
        style::drawGlow (g, underline.toFloat().getCentre(), 0.7f * (float) underline.getWidth(), tokens.abUnderline, 0.45f);
}
} // namespace harrowvane::ui_velmar::controls
