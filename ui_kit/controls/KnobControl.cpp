/*
 * Implements a rotary control that holds a normalised value from 0 to 1, places an optional label,
 * the knob and an optional value text, and paints the knob from the theme's knob tokens. Most
 * setters return early when nothing changes and repaint otherwise. Layout is not stored:
 * computeLayout rebuilds it from the current bounds on every query and every paint. A vertical
 * mouse drag is the only path that changes the value and calls onValueChange, framed by
 * onDragStart and onDragEnd, while setValue and setNumSteps change it silently. Step snapping
 * applies both to drag results and to the held value when the step count changes.
 */
#include "ui_kit/controls/KnobControl.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/UiFont.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
namespace
{
// The sweep runs 270 degrees clockwise from lower left (value 0) to lower right (value 1),
// in the framework's convention of angles measured clockwise from 12 o'clock.
constexpr float startAngle = 3.926991f;  // 5 pi / 4
constexpr float sweepAngle = 4.7123895f; // 3 pi / 2
// endAngle is 11 pi / 4, more than a full turn, so angles grow steadily across the whole sweep
// instead of wrapping back to 0 at 12 o'clock.
constexpr float endAngle = startAngle + sweepAngle;

// Clamps to 0..1, with NaN and both infinities mapped to 0 because std::isfinite rejects them
// before any comparison: -0.2, NaN and +infinity give 0, 1.3 gives 1, and 0.4 stays 0.4.
float sanitiseUnit (float v)
{
    if (! std::isfinite (v) || v < 0.0f)
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// Linear map onto the sweep: 0 gives 5 pi / 4 (lower left), 1 gives 11 pi / 4 (lower right), and
// 0.5 gives 3 pi / 4 + 5 pi / 4 = 2 pi, which is straight up.
float angleForValue (float v)
{
    return v * sweepAngle + startAngle;
}

// Builds an open arc of the given radius about (cx, cy), starting a new sub-path so it is never
// joined to an earlier point.
juce::Path arcPath (float cx, float cy, float radius, float fromAngle, float toAngle)
{
    juce::Path p;
    p.addCentredArc (cx, cy, radius, radius, 0.0f, fromAngle, toAngle, true);
    return p;
}

// Curved joins and rounded caps give every arc round ends, including the value arc where it meets
// the needle angle.
void strokeArc (juce::Graphics& g, const juce::Path& arc, float width)
{
    g.strokePath (arc, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

// Both text styles and the initial size come from the theme's knob tokens; setLabelStyle and
// setValueStyle can replace the styles later.
KnobControl::KnobControl()
    : labelStyle { style::knobTokens().labelFontHeight, style::knobTokens().labelColour },
      valueStyle { style::knobTokens().valueFontHeight, style::knobTokens().valueColour }
{
    setSize (style::knobTokens().defaultWidth, style::knobTokens().defaultHeight);
}

KnobControl::~KnobControl() = default;

void KnobControl::setValue (float newValue)
{
    const auto v = sanitiseUnit (newValue);
    // Equal values return early, so an owner pushing the same value repeatedly causes no repaint.
    if (v == value)
        return;
    value = v;
    repaint();
}

// Re-snaps the held value to the new grid without calling onValueChange; for example, a value of
// 0.6 becomes 0.5 when the count changes to 5 steps.
void KnobControl::setNumSteps (int steps)
{
    if (steps == numSteps)
        return;
    numSteps = steps;
    const auto snapped = snapToSteps (value);
    if (snapped != value)
    {
        value = snapped;
        repaint();
    }
}

void KnobControl::setDiameter (int newDiameter)
{
    if (newDiameter == diameter)
        return;
    diameter = newDiameter;
    repaint();
}

void KnobControl::setLabel (const juce::String& text)
{
    if (text == label)
        return;
    label = text;
    repaint();
}

void KnobControl::setLabelVisible (bool shouldShow)
{
    if (shouldShow == showLabel)
        return;
    showLabel = shouldShow;
    repaint();
}

void KnobControl::setValueVisible (bool shouldShow)
{
    if (shouldShow == showValue)
        return;
    showValue = shouldShow;
    repaint();
}

void KnobControl::setLayoutMode (int mode)
{
    if (mode == layoutMode)
        return;
    layoutMode = mode;
    repaint();
}

void KnobControl::setAccentRole (style::AccentColorRole role)
{
    if (role == accentRole)
        return;
    accentRole = role;
    repaint();
}

void KnobControl::setValueText (const juce::String& text)
{
    // Owners push the parameter's text on every update; always repaint so it never lags.
    valueText = text;
    repaint();
}

void KnobControl::clearValueText()
{
    if (! valueText.has_value())
        return;
    valueText.reset();
    repaint();
}

juce::String KnobControl::getValueText() const
{
    if (valueText.has_value())
        return *valueText;
    return juce::String (juce::roundToInt (sanitiseUnit (value) * 100.0f)) + "%";
}

// A rejected height leaves the previous style in place, so a zero or NaN height never reaches the
// font.
void KnobControl::setLabelStyle (float fontHeight, juce::Colour colour)
{
    if (! std::isfinite (fontHeight) || fontHeight <= 0.0f)
        return;
    labelStyle = { fontHeight, colour };
    repaint();
}

void KnobControl::setValueStyle (float fontHeight, juce::Colour colour)
{
    if (! std::isfinite (fontHeight) || fontHeight <= 0.0f)
        return;
    valueStyle = { fontHeight, colour };
    repaint();
}

// A stored value overrides the theme until the matching reset call; 0 is accepted and collapses
// that row or gap.
void KnobControl::setLabelHeight (int height)
{
    if (height < 0)
        return;
    labelHeight = height;
    repaint();
}

void KnobControl::setLabelGap (int gap)
{
    if (gap < 0)
        return;
    labelGap = gap;
    repaint();
}

void KnobControl::setValueGap (int gap)
{
    if (gap < 0)
        return;
    valueGap = gap;
    repaint();
}

void KnobControl::resetLabelHeight()
{
    if (! labelHeight.has_value())
        return;
    labelHeight.reset();
    repaint();
}

void KnobControl::resetLabelGap()
{
    if (! labelGap.has_value())
        return;
    labelGap.reset();
    repaint();
}

void KnobControl::resetValueGap()
{
    if (! valueGap.has_value())
        return;
    valueGap.reset();
    repaint();
}

// Each getter falls back to the current theme token while no override is stored, so a reset takes
// effect without copying the token.
int KnobControl::getLabelHeight() const { return labelHeight.value_or (style::knobTokens().labelHeight); }
int KnobControl::getLabelGap() const { return labelGap.value_or (style::knobTokens().labelGap); }
int KnobControl::getValueGap() const { return valueGap.value_or (style::knobTokens().valueGap); }

// Each call runs computeLayout afresh against the current bounds, so results follow resizes and
// mode changes.
juce::Rectangle<int> KnobControl::getLabelBounds() const { return computeLayout().label; }
juce::Rectangle<int> KnobControl::getKnobBounds() const { return computeLayout().knob; }
juce::Rectangle<int> KnobControl::getValueBounds() const { return computeLayout().valueText; }

juce::Rectangle<int> KnobControl::getDefaultBounds()
{
    return { 0, 0, style::knobTokens().defaultWidth, style::knobTokens().defaultHeight };
}

// Returns three empty rectangles when the padded width or the height is not positive. The stacked
// layout centres label, knob and value text as one column; the side layout puts the label across
// the top and the value text in a column right of the knob.
KnobControl::Layout KnobControl::computeLayout() const
{
    const auto& tokens = style::knobTokens();
    const auto bounds = getLocalBounds();
    auto innerWidth = bounds.getWidth() - 2 * tokens.horizontalPadding;
    const auto x0 = bounds.getX() + tokens.horizontalPadding;
    const auto y0 = bounds.getY();
    const auto height = bounds.getHeight();

    Layout layout;
    if (innerWidth <= 0 || height <= 0)
        return layout;

    // Stacked example: height 120, label 16 + gap 4 and value 14 + gap 4 leave 82; with innerWidth
    // 60 and a preferred diameter of 70 the knob is 60, and the 98-pixel column starts (120 - 98)
    // / 2 = 11 below the top.
    if (! isSideLayout())
    {
        const auto lh = showLabel ? getLabelHeight() : 0;
        const auto lg = showLabel ? getLabelGap() : 0;
        const auto vh = showValue ? tokens.valueTextHeight : 0;
        const auto vg = showValue ? getValueGap() : 0;
        // Keeps the diameter at least 1 even when the texts take the whole height; the column then
        // overflows, and the top offset is clamped to 0.
        const auto available = juce::jmax (height - vg - vh - lg - lh, 1);
        const auto preferred = diameter > 0 ? diameter : tokens.defaultDiameter;
        const auto d = juce::jmax (juce::jmin (available, innerWidth, preferred), 1);
        auto top = y0 + juce::jmax ((height - d - vg - vh - lg - lh) / 2, 0);

        if (showLabel)
        {
            layout.label = { x0, top, innerWidth, lh };
            top += lh + lg;
        }
        layout.knob = { x0 + (innerWidth - d) / 2, top, d, d };
        if (showValue)
            layout.valueText = { x0, top + d + vg, innerWidth, vh };
        return layout;
    }

    // Side layout: the label and its gap come off the top, each clamped to the height that
    // remains, so a short component can leave h at 0.
    auto h = height;
    auto top = y0;
    if (showLabel)
    {
        const auto lh = juce::jmin (h, getLabelHeight());
        layout.label = { x0, y0, innerWidth, lh };
        h -= lh;
        const auto gap = juce::jmin (h, getLabelGap());
        h -= gap;
        top = y0 + lh + gap;
    }
    if (showValue)
    {
        // The value column sits at the right edge; its width and the value gap come off the knob's
        // width, each clamped so innerWidth never goes negative.
        const auto vw = juce::jmin (innerWidth, tokens.valueColumnWidth);
        innerWidth -= vw;
        layout.valueText = { x0 + innerWidth, top, vw, h };
        innerWidth -= juce::jmin (innerWidth, getValueGap());
    }
    // The knob fills the remaining square, is at least 1 pixel and never exceeds the theme's
    // default diameter, which is why setDiameter has no effect in this layout.
    const auto d = juce::jmin (juce::jmax (juce::jmin (h, innerWidth), 1), tokens.defaultDiameter);
    layout.knob = { x0 + (innerWidth - d) / 2, top + (h - d) / 2, d, d };
    return layout;
}

// Fewer than 2 steps passes the value through. Otherwise it rounds to the nearest of numSteps
// evenly spaced points including both ends: 5 steps give k = 4, so 0.6 rounds 2.4 to 2 and returns
// 0.5. jlimit keeps the index in range for inputs outside 0..1.
float KnobControl::snapToSteps (float v) const
{
    if (numSteps < 2)
        return v;
    const auto k = numSteps - 1;
    const auto i = juce::jlimit (0, k, (int) std::round ((float) k * v));
    return (float) i / (float) k;
}

// Records the press position and value so every later drag is measured from here; onDragStart
// fires on each press, even one that never moves.
void KnobControl::mouseDown (const juce::MouseEvent& e)
{
    dragging = true;
    dragStartY = e.position.y;
    dragStartValue = value;
    if (onDragStart)
        onDragStart();
}

void KnobControl::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // Always measured from the press, so overshooting past an end and coming back needs the
    // pointer to return to where the end was reached.
    const auto range = (float) style::knobTokens().dragRange;
    // Screen y grows downward, so moving up raises the value: with a drag range of 200, pulling up
    // 50 pixels from 0.5 gives 0.75 before clamping and snapping.
    const auto raw = dragStartValue + (dragStartY - e.position.y) / range;
    const auto snapped = snapToSteps (sanitiseUnit (raw));
    // Returning on an unchanged result means onValueChange fires only when the value actually
    // moves to a new step or position.
    if (snapped == value)
        return;

    value = snapped;
    if (onValueChange)
        onValueChange (value);
    repaint();
}

// Only a release that ends a tracked drag calls onDragEnd, which keeps it paired with onDragStart.
void KnobControl::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;
    dragging = false;
    if (onDragEnd)
        onDragEnd();
}

// With no double-click handler the event is ignored and any open drag continues. With one, an open
// drag is closed first, calling onDragEnd, so the owner's gesture ends before its double-click
// action runs.
void KnobControl::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! onDoubleClick)
        return;
    if (dragging)
    {
        dragging = false;
        if (onDragEnd)
            onDragEnd();
    }
    onDoubleClick();
}

// A disabled control draws both texts in the theme's disabled colour; the label allows two lines
// only when its text contains a newline.
void KnobControl::paint (juce::Graphics& g)
{
    const auto& tokens = style::knobTokens();
    const auto enabled = isEnabled();
    const auto layout = computeLayout();

    if (showLabel)
    {
        g.setFont (style::uiFont (labelStyle.fontHeight));
        g.setColour (enabled ? labelStyle.colour : tokens.disabledColour);
        g.drawFittedText (label, layout.label, juce::Justification::centred, label.contains ("\n") ? 2 : 1);
    }

    paintKnob (g, layout.knob);

    // The side layout left-aligns the value text in its column beside the knob; the stacked layout
    // centres it below.
    if (showValue)
    {
        g.setFont (style::uiFont (valueStyle.fontHeight));
        g.setColour (enabled ? valueStyle.colour : tokens.disabledColour);
        g.drawFittedText (getValueText(), layout.valueText,
                          isSideLayout() ? juce::Justification::centredLeft : juce::Justification::centred, 1);
    }
}

// Paints back to front: face, highlight, lower shadow, rim and inner ring, then the full track and
// outer ring, the value arc with its glow and highlight, and the needle last so it sits on top.
void KnobControl::paintKnob (juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const auto& tokens = style::knobTokens();
    const auto enabled = isEnabled();
    const auto x = (float) area.getX();
    const auto y = (float) area.getY();
    // A 1-pixel margin on each side keeps strokes inside the area; the arc radius uses the smaller
    // side of what remains.
    const auto outerW = juce::jmax ((float) area.getWidth() - 2.0f, 0.0f);
    const auto outerH = juce::jmax ((float) area.getHeight() - 2.0f, 0.0f);
    const auto cx = x + 1.0f + outerW / 2.0f;
    const auto cy = y + 1.0f + outerH / 2.0f;
    const auto outerRadius = juce::jmin (outerW, outerH) / 2.0f;

    const auto inset = tokens.faceInset;
    const juce::Rectangle<float> face { x + 1.0f + inset, y + 1.0f + inset,
                                        juce::jmax (outerW - 2.0f * inset, 0.0f),
                                        juce::jmax (outerH - 2.0f * inset, 0.0f) };
    const auto faceRadius = juce::jmin (face.getWidth(), face.getHeight()) / 2.0f;
    const auto accent = style::accentColor (accentRole);

    if (enabled)
    {
        style::drawKnobCap (g, face, tokens.faceTop, tokens.faceBottom);
    }
    else
    {
        g.setColour (tokens.disabledFace);
        g.fillEllipse (face);
    }

    {
        // The highlight is a radial gradient centred at token fractions of the face, fading to
        // transparent over highlightRadius times the face radius; a disabled knob keeps a quarter
        // of its alpha.
        const auto from = juce::Point<float> (face.getX() + tokens.highlightCentreX * face.getWidth(),
                                              face.getY() + tokens.highlightCentreY * face.getHeight());
        const auto reach = tokens.highlightRadius * faceRadius;
        g.setGradientFill (juce::ColourGradient (enabled ? tokens.faceHighlight
                                                         : tokens.faceHighlight.withMultipliedAlpha (0.25f),
                                                 from, tokens.transparentWhite, from + juce::Point<float> (reach, reach),
                                                 true));
        g.fillEllipse (face.reduced (0.04f * faceRadius));
    }

    // A vertical gradient from 62% of the face height down to its bottom darkens the lower part of
    // the face.
    g.setGradientFill (juce::ColourGradient (tokens.transparentWhite, cx, face.getY() + 0.62f * face.getHeight(),
                                             enabled ? tokens.faceShadow : tokens.faceShadow.withMultipliedAlpha (0.55f),
                                             cx, face.getBottom(), false));
    g.fillEllipse (face.reduced (0.02f * faceRadius));

    g.setColour (tokens.rimColour.withAlpha (enabled ? 0.9f : 0.35f));
    g.drawEllipse (face, tokens.rimStroke);

    g.setColour (tokens.innerRingColour.withAlpha (enabled ? 1.0f : 0.35f));
    g.drawEllipse (face.reduced (0.12f * faceRadius), tokens.innerRingStroke);

    // The track sits just outside the rim but never leaves the knob area.
    const auto halfTrack = tokens.arcTrackWidth / 2.0f;
    // The track radius is the smaller of two: just outside the rim plus the gap, or the largest
    // radius whose stroke, inset and outer ring still fit inside outerRadius. The outer ring then
    // sits just outside the track, capped at outerRadius minus its width.
    const auto trackRadius = juce::jmin (outerRadius - halfTrack - tokens.trackInset - tokens.outerRingWidth,
                                         faceRadius + tokens.rimStroke / 2.0f + tokens.trackGap + halfTrack);
    const auto ringRadius = juce::jmin (trackRadius + halfTrack + tokens.trackInset + tokens.outerRingWidth / 2.0f,
                                        outerRadius - tokens.outerRingWidth);
    const auto valueAngle = angleForValue (value);

    g.setColour (enabled ? tokens.trackColour : tokens.trackColour.withAlpha (0.35f));
    strokeArc (g, arcPath (cx, cy, trackRadius, startAngle, endAngle), tokens.arcTrackWidth);

    g.setColour (enabled ? tokens.outerRingColour : tokens.outerRingColour.withMultipliedAlpha (0.35f));
    strokeArc (g, arcPath (cx, cy, ringRadius, startAngle, endAngle), tokens.outerRingWidth);

    const auto valueArc = arcPath (cx, cy, trackRadius, startAngle, valueAngle);
    // When enabled, two translucent strokes 4 and 2 pixels wider than the track sit under the
    // value arc as a glow.
    if (enabled)
    {
        g.setColour (accent.withAlpha (0.22f));
        strokeArc (g, valueArc, tokens.arcTrackWidth + 4.0f);
        g.setColour (accent.withAlpha (0.4f));
        strokeArc (g, valueArc, tokens.arcTrackWidth + 2.0f);
    }
    g.setColour (enabled ? accent : tokens.disabledColour);
    strokeArc (g, valueArc, tokens.arcTrackWidth);

    // The highlight stroke spans the same angles as the value arc, offset from the track radius by
    // a token, with a vertical gradient over the knob's full height.
    g.setGradientFill (juce::ColourGradient (enabled ? tokens.arcHighlightStart
                                                     : tokens.arcHighlightStart.withMultipliedAlpha (0.3f),
                                             cx, y + 1.0f, tokens.arcHighlightEnd, cx, y + 1.0f + outerH, false));
    strokeArc (g, arcPath (cx, cy, trackRadius + tokens.highlightRadiusOffset, startAngle, valueAngle),
               tokens.highlightStroke);

    // The needle runs along valueAngle between innerLength and outerLength from the centre; x adds
    // sin and y subtracts cos because angles run clockwise from 12 o'clock with y pointing down,
    // so value 0.5 (angle 2 pi) points straight up. Its length is 0.52 of the face radius minus
    // needleInnerInset, at least 1, unless outerLength is shorter.
    const auto outerLength = juce::jmax (faceRadius - tokens.needleOuterInset, 0.0f);
    const auto innerLength = juce::jmax (outerLength - juce::jmax (0.52f * faceRadius - tokens.needleInnerInset, 1.0f), 0.0f);
    const auto s = std::sin (valueAngle);
    const auto c = std::cos (valueAngle);
    g.setColour (enabled ? accent : tokens.disabledColour);
    g.drawLine (cx + s * innerLength, cy - c * innerLength, cx + s * outerLength, cy - c * outerLength,
                tokens.needleWidth);
}
} // namespace harrowvane::ui_velmar::controls
