/*
 * Holds one displayed level in dB and paints it as a row of segments. setLevel converts the linear
 * input to dB. It jumps up to a higher target at once; otherwise it falls at fallDbPerSecond times
 * the time since the previous call, measured on the injected clock or the high-resolution counter.
 * litSegmentCount maps a level to the number of lit segments, which decides both whether setLevel
 * repaints and what paint draws.
 */
#include "ui_kit/meters/SmallMeter.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
SmallMeter::SmallMeter()
{
    setInterceptsMouseClicks (false, false);
}

SmallMeter::~SmallMeter() = default;

void SmallMeter::setClock (MillisecondClock newClock)
{
    clock = std::move (newClock);
}

void SmallMeter::setLevel (float linear)
{
    const auto now = clock ? clock() : juce::Time::getMillisecondCounterHiRes();
    // A clock that steps back must not make the level rise.
    const auto dt = lastUpdateMs > 0.0 ? juce::jmax (0.0, (now - lastUpdateMs) / 1000.0) : 0.0;
    lastUpdateMs = now;

    const auto target = linearToMeterDb (linear);
    const auto litBefore = litSegmentCount (levelDb);
    if (target > levelDb)
        levelDb = target;
    else
        levelDb = juce::jmax (levelDb - fallDbPerSecond * (float) dt, target);
    // Only the lit segments are drawn: a level that lights the same ones needs no repaint.
    if (litSegmentCount (levelDb) != litBefore)
        repaint();
}

void SmallMeter::setColour (juce::Colour colour)
{
    if (colour == meterColour)
        return;
    meterColour = colour;
    repaint();
}

float SmallMeter::linearToMeterDb (float linear)
{
    // A NaN would otherwise pass every comparison below and reach the segment count.
    if (! std::isfinite (linear) || linear <= 0.000001f)
        return floorDb;
    // A linear 0.5 gives about -6 dB. Anything above about 4, such as 10 at 20 dB, is held at the
    // 12 dB ceiling.
    return juce::jlimit (floorDb, ceilingDb, 20.0f * std::log10 (linear));
}

int SmallMeter::litSegmentCount (float db)
{
    if (! std::isfinite (db))
        return 0;
    const auto fraction = juce::jlimit (0.0f, 1.0f, (db - floorDb) / (ceilingDb - floorDb));
    // For -24 dB the fraction is 24 / 60 = 0.4, which lights 9.6, rounded to 10 segments.
    return (int) std::round (fraction * (float) numSegments);
}

void SmallMeter::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds();
    const auto x = (float) b.getX();
    const auto y = (float) b.getY();
    const auto w = (float) b.getWidth();
    const auto h = (float) b.getHeight();

    // The well is drawn 1.5 px outside the bounds on every side, around the segments.
    style::drawMeterWell (g, { x - 1.5f, y - 1.5f, juce::jmax (w + 3.0f, 0.0f), juce::jmax (h + 3.0f, 0.0f) }, 2.0f);

    const auto lit = litSegmentCount (levelDb);
    const auto pitch = w / (float) numSegments;
    // Segments keep a 1-px gap only when they are wide enough to afford it.
    const auto segmentWidth = juce::jmax (pitch - (pitch > 3.0f ? 1.0f : 0.0f), 1.0f);
    const auto range = ceilingDb - floorDb;

    for (int i = 0; i < numSegments; ++i)
    {
        const auto sx = x + (float) i * pitch;
        if (i < lit)
        {
            // Colour follows each segment's upper dB edge. Index 18 tops out at -0.5 and keeps the
            // bar colour, indexes 19 and 20 (2 and 4.5) are warning, and 21 to 23 (7 and up) are
            // clip.
            const auto top = (float) (i + 1) / (float) numSegments * range + floorDb;
            if (top >= 6.0f)
                g.setColour (style::palette().clip);
            else if (top >= 0.0f)
                g.setColour (style::palette().warning);
            else
                g.setColour (meterColour);
        }
        else
        {
            g.setColour (juce::Colour (0xFF0C1014));
        }
        g.fillRect (sx, y, segmentWidth, h);

        if (i < lit)
        {
            g.setColour (juce::Colours::white.withAlpha (0.1f));
            // A faint highlight over the left 30% of each lit segment, at least 1 px wide.
            g.fillRect (sx, y, juce::jmax (0.3f * segmentWidth, 1.0f), h);
        }
    }
}
} // namespace harrowvane::ui_velmar::controls
