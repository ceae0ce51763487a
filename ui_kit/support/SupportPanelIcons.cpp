/*
 * Draws the support page's card and action icons with plain Graphics calls, placing every
 * coordinate as a fraction of the box so the glyphs scale with it. Two local helpers do the shared
 * work: stroke outlines a path with curved joints and rounded ends, and line appends a separate
 * segment to a path. drawCardIcon first paints a rounded badge in fixed colours, then the glyph in
 * the caller's colour. drawActionIcon paints only the glyph. Icon numbers outside the cases draw
 * no glyph, though drawCardIcon still paints its badge.
 */
#include "ui_kit/support/SupportPanelIcons.h"

#include <algorithm>

namespace harrowvane::ui_velmar::controls
{
namespace
{
// Joints are curved and ends rounded, so open paths such as the lock shackle or the download tray
// finish in round caps.
void stroke (juce::Graphics& g, const juce::Path& path, float thickness)
{
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Starts a new subpath, so the segment is never joined to whatever the path already held; icons
// use this to add lines after a closed outline.
void line (juce::Path& path, float x1, float y1, float x2, float y2)
{
    path.startNewSubPath (x1, y1);
    path.lineTo (x2, y2);
}
} // namespace

void SupportPanelIcons::drawCardIcon (juce::Graphics& g, juce::Rectangle<float> box, int icon, juce::Colour colour)
{
    const auto x = box.getX(), y = box.getY(), S = box.getWidth();
    // k is the stroke and detail unit: a twenty-second of the box width, floored at 0.4. A 22-wide
    // box gives k = 1, and a 4-wide box gives 0.4 rather than 0.18.
    const auto k = std::max (S / 22.0f, 0.4f);
    const auto cx = x + S / 2.0f;

    // The badge grows the box by 2k on every side, so for S = 22 it is a 26 by 26 square starting
    // at (x - 2, y - 2). Its size is clamped at zero so that a negative width cannot produce a
    // negative rectangle.
    const juce::Rectangle<float> badge (x - 2.0f * k, y - 2.0f * k, std::max (S + 4.0f * k, 0.0f),
                                        std::max (S + 4.0f * k, 0.0f));
    // The badge fill and border use fixed colours; only the glyph takes the caller's colour, which
    // is set after the badge.
    g.setColour (juce::Colour (0xFF262A30));
    g.fillRoundedRectangle (badge, 6.0f * k);
    g.setColour (juce::Colour (0xFF353A42));
    g.drawRoundedRectangle (badge, 6.0f * k, 1.0f);

    g.setColour (colour);
    switch (icon)
    {
        case information:
            // A circle inset by k, a dot at 0.3 S, and a bar running from 0.44 S down to 0.74 S,
            // all centred on cx.
            g.drawEllipse (x + k, y + k, S - 2.0f * k, S - 2.0f * k, 1.4f * k);
            g.fillEllipse (cx - k, y + 0.3f * S, 2.0f * k, 2.0f * k);
            g.fillRect (juce::Rectangle<float> (cx - k, y + 0.44f * S, 2.0f * k, 0.3f * S));
            break;

        case monitor:
            // A screen spanning 0.1 to 0.9 S across, a neck below it, and a base bar 1.8k thick at
            // 0.8 S.
            g.drawRoundedRectangle (x + 0.1f * S, y + 0.2f * S, 0.8f * S, 0.5f * S, 1.5f * k, 1.4f * k);
            g.fillRect (juce::Rectangle<float> (cx - 0.1f * S, y + 0.7f * S, 0.2f * S, 0.1f * S));
            g.fillRect (juce::Rectangle<float> (x + 0.3f * S, y + 0.8f * S, 0.4f * S, 1.8f * k));
            break;

        case shield:
        {
            juce::Path p;
            p.startNewSubPath (cx, y + 0.12f * S);
            p.lineTo (x + 0.86f * S, y + 0.26f * S);
            p.lineTo (x + 0.86f * S, y + 0.54f * S);
            // Both curves end at the tip (cx, 0.92 S), and each has its second control point on
            // that tip, so the lower half of the shield closes in a point.
            p.cubicTo (x + 0.86f * S, y + 0.8f * S, cx, y + 0.92f * S, cx, y + 0.92f * S);
            p.cubicTo (cx, y + 0.92f * S, x + 0.14f * S, y + 0.8f * S, x + 0.14f * S, y + 0.54f * S);
            p.lineTo (x + 0.14f * S, y + 0.26f * S);
            p.closeSubPath();
            stroke (g, p, 1.5f * k);
            break;
        }

        case lock:
        {
            g.drawRoundedRectangle (x + 0.2f * S, y + 0.42f * S, 0.6f * S, 0.42f * S, 2.0f * k, 1.4f * k);
            juce::Path shackle;
            // The shackle starts and ends on the body's top edge at 0.42 S, arching up to about
            // 0.14 S between x + 0.3 S and x + 0.7 S.
            shackle.startNewSubPath (x + 0.3f * S, y + 0.42f * S);
            shackle.lineTo (x + 0.3f * S, y + 0.26f * S);
            shackle.cubicTo (x + 0.3f * S, y + 0.1f * S, x + 0.7f * S, y + 0.1f * S, x + 0.7f * S, y + 0.26f * S);
            shackle.lineTo (x + 0.7f * S, y + 0.42f * S);
            stroke (g, shackle, 1.5f * k);
            g.fillEllipse (cx - 1.6f * k, y + 0.56f * S, 3.2f * k, 3.2f * k);
            break;
        }

        // No glyph is drawn here, but the badge painted above stays.
        default:
            break;
    }
}

void SupportPanelIcons::drawActionIcon (juce::Graphics& g, juce::Rectangle<float> box, int icon, juce::Colour colour)
{
    const auto x = box.getX(), y = box.getY();
    const auto e = std::min (box.getWidth(), box.getHeight());
    // Action icons are measured by the smaller side e, so a non-square box keeps their
    // proportions; with e = 18, k = 1.
    const auto k = std::max (e / 18.0f, 0.4f);
    const auto cx = x + box.getWidth() / 2.0f;

    g.setColour (colour);
    // One path collects every stroked part of an icon and is stroked once, so the segments added
    // by line share a single thickness.
    juce::Path p;
    switch (icon)
    {
        case sheet:
            p.addRoundedRectangle (x + 0.18f * e, y + 0.12f * e, 0.58f * e, 0.72f * e, 1.5f * k);
            // The short diagonal marks the folded top-right corner; the third text line is shorter
            // than the other two.
            line (p, x + 0.62f * e, y + 0.12f * e, x + 0.76f * e, y + 0.26f * e);
            line (p, x + 0.28f * e, y + 0.4f * e, x + 0.66f * e, y + 0.4f * e);
            line (p, x + 0.28f * e, y + 0.55f * e, x + 0.66f * e, y + 0.55f * e);
            line (p, x + 0.28f * e, y + 0.7f * e, x + 0.56f * e, y + 0.7f * e);
            stroke (g, p, 1.4f * k);
            break;

        case download:
            line (p, cx, y + 0.18f * e, cx, y + 0.62f * e);
            // The arrowhead is an open V whose point meets the shaft's end at 0.62 e; the tray is
            // an open U below it.
            p.startNewSubPath (cx - 0.18f * e, y + 0.44f * e);
            p.lineTo (cx, y + 0.62f * e);
            p.lineTo (cx + 0.18f * e, y + 0.44f * e);
            p.startNewSubPath (x + 0.18f * e, y + 0.76f * e);
            p.lineTo (x + 0.18f * e, y + 0.86f * e);
            p.lineTo (x + 0.82f * e, y + 0.86f * e);
            p.lineTo (x + 0.82f * e, y + 0.76f * e);
            stroke (g, p, 1.5f * k);
            break;

        case headset:
            p.startNewSubPath (x + 0.22f * e, y + 0.62f * e);
            p.lineTo (x + 0.22f * e, y + 0.48f * e);
            p.cubicTo (x + 0.22f * e, y + 0.2f * e, x + 0.78f * e, y + 0.2f * e, x + 0.78f * e, y + 0.48f * e);
            p.lineTo (x + 0.78f * e, y + 0.62f * e);
            stroke (g, p, 1.6f * k);
            // The ear cups are filled over the band's lower ends at 0.56 to 0.8 e, covering the
            // band's end caps.
            g.fillRoundedRectangle (x + 0.16f * e, y + 0.56f * e, 0.16f * e, 0.24f * e, 2.0f * k);
            g.fillRoundedRectangle (x + 0.68f * e, y + 0.56f * e, 0.16f * e, 0.24f * e, 2.0f * k);
            break;

        case envelope:
            g.drawRoundedRectangle (x + 0.16f * e, y + 0.26f * e, 0.68f * e, 0.48f * e, 1.5f * k, 1.4f * k);
            // The flap is inset by 2k sideways and 3k down so that the V starts inside the
            // outline's rounded corners.
            p.startNewSubPath (x + 0.16f * e + 2.0f * k, y + 0.26f * e + 3.0f * k);
            p.lineTo (x + 0.5f * e, y + 0.5f * e + 2.0f * k);
            p.lineTo (x + 0.84f * e - 2.0f * k, y + 0.26f * e + 3.0f * k);
            stroke (g, p, 1.4f * k);
            break;

        case warning:
            p.startNewSubPath (cx, y + 0.16f * e);
            p.lineTo (x + 0.84f * e, y + 0.8f * e);
            p.lineTo (x + 0.16f * e, y + 0.8f * e);
            p.closeSubPath();
            stroke (g, p, 1.5f * k);
            g.fillRect (juce::Rectangle<float> (cx - 0.8f * k, y + 0.36f * e, 1.6f * k, 0.22f * e));
            g.fillRect (juce::Rectangle<float> (cx - 0.8f * k, y + 0.66f * e, 1.6f * k, 1.6f * k));
            break;

        case folder:
            p.startNewSubPath (x + 0.16f * e, y + 0.36f * e);
            p.lineTo (x + 0.16f * e, y + 0.78f * e);
            p.lineTo (x + 0.84f * e, y + 0.78f * e);
            p.lineTo (x + 0.84f * e, y + 0.4f * e);
            p.lineTo (x + 0.52f * e, y + 0.4f * e);
            p.lineTo (x + 0.44f * e, y + 0.3f * e);
            p.lineTo (x + 0.16f * e, y + 0.3f * e);
            p.closeSubPath();
            stroke (g, p, 1.4f * k);
            break;

        case book:
            // The two pages form one closed outline meeting at the spine; the spine line is added
            // as its own subpath.
            p.startNewSubPath (x + 0.18f * e, y + 0.22f * e);
            p.lineTo (x + 0.18f * e, y + 0.78f * e);
            p.lineTo (cx, y + 0.84f * e);
            p.lineTo (x + 0.82f * e, y + 0.78f * e);
            p.lineTo (x + 0.82f * e, y + 0.22f * e);
            p.lineTo (cx, y + 0.3f * e);
            p.closeSubPath();
            line (p, cx, y + 0.3f * e, cx, y + 0.84f * e);
            stroke (g, p, 1.4f * k);
            break;

        case rocket:
            p.startNewSubPath (cx, y + 0.14f * e);
            p.cubicTo (x + 0.3f * e, y + 0.3f * e, x + 0.3f * e, y + 0.6f * e, x + 0.4f * e, y + 0.68f * e);
            p.lineTo (x + 0.6f * e, y + 0.68f * e);
            p.cubicTo (x + 0.7f * e, y + 0.6f * e, x + 0.7f * e, y + 0.3f * e, cx, y + 0.14f * e);
            p.closeSubPath();
            // The two fins are open paths leaving the body's base corners; the filled dot is the
            // window.
            p.startNewSubPath (x + 0.4f * e, y + 0.68f * e);
            p.lineTo (x + 0.34f * e, y + 0.82f * e);
            p.lineTo (x + 0.46f * e, y + 0.78f * e);
            p.startNewSubPath (x + 0.6f * e, y + 0.68f * e);
            p.lineTo (x + 0.66f * e, y + 0.82f * e);
            p.lineTo (x + 0.54f * e, y + 0.78f * e);
            stroke (g, p, 1.3f * k);
            g.fillEllipse (cx - 1.6f * k, y + 0.36f * e, 3.2f * k, 3.2f * k);
            break;

        // Covers none (8) and every other unknown number, so nothing is drawn.
        default:
            break;
    }
}
} // namespace harrowvane::ui_velmar::controls
