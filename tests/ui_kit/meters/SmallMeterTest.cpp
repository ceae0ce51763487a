/*
 * Exercises the segmented level meter: the linear-to-dB mapping, the lit segment count, the fall
 * ballistics and the pixels painted per zone at a normal and a one-pixel-per-segment width.
 * ClockedMeter ties each meter to a counter that the test advances before every setLevel, so
 * elapsed times are exact.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/meters/SmallMeter.h"

#include <cmath>
#include <limits>
#include <vector>

namespace small_meter_test
{
using harrowvane::ui_velmar::controls::SmallMeter;
using namespace harrowvane::testing;

namespace
{
const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

// A meter whose clock the test moves by hand.
struct ClockedMeter
{
    double nowMs = 1000.0;
    SmallMeter meter;

    ClockedMeter()
    {
        meter.setClock ([this] { return nowMs; });
    }

    // Advances the clock first and then sets the level, so the meter sees this step's elapsed
    // time; a negative afterMs steps the clock back.
    void feed (double afterMs, float linear)
    {
        nowMs += afterMs;
        meter.setLevel (linear);
    }
};

// Colours the meter is expected to paint: the default bar colour, the two upper zones, and unlit
// segments.
const juce::Colour meterGrey { 0xFF6A7178 };
const juce::Colour warning { 0xFFFFC857 };
const juce::Colour clip { 0xFFFF4D4F };
const juce::Colour unlit { 0xFF0C1014 };
} // namespace

TEST (SmallMeter, LinearToDbMapping)
{
    // 20 log10 of the level, clamped to -48..+12: 0.01 gives -40; 0.00001 gives -100 and is
    // floored; 10 gives +20 and is capped. Zero, negative, NaN and both infinities all read as the
    // floor.
    const struct
    {
        float linear, db;
    } cases[] = {
        { 0.0f, -48.0f }, { 0.000001f, -48.0f }, { -1.0f, -48.0f }, { 0.00001f, -48.0f }, // -100 dB, clamped to the floor
        { 0.01f, -40.0f },
        { 0.5f, -6.0206f },
        { 1.0f, 0.0f },
        { 2.0f, 6.0206f },
        { 3.981f, 11.9997f },
        { 10.0f, 12.0f },
        { 1.0e30f, 12.0f },
        { notANumber, -48.0f },
        { inf, -48.0f },
        { -inf, -48.0f }, // non-finite input counts as silence
    };
    for (const auto& c : cases)
        EXPECT_NEAR (SmallMeter::linearToMeterDb (c.linear), c.db, 1.0e-3f) << c.linear;
}

TEST (SmallMeter, LitSegmentCount)
{
    // 24 segments over the 60 dB span are 2.5 dB each, counted to the nearest whole: -45.6 dB is
    // 2.4 / 2.5 = 0.96, so 1 is lit; 0 dB is 19.2, so 19; 11.9997 dB is 23.9999, so 24.
    const struct
    {
        float db;
        int lit;
    } cases[] = {
        { -48.0f, 0 },
        { -100.0f, 0 },
        { -45.6f, 1 },
        { -45.5f, 1 },
        { -0.5f, 19 },
        { 0.0f, 19 },
        { 11.9997f, 24 },
        { 12.0f, 24 },
        { 50.0f, 24 },
        { notANumber, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SmallMeter::litSegmentCount (c.db), c.lit) << c.db;
}

TEST (SmallMeter, BallisticsRiseAtOnceAndFall36DbPerSecond)
{
    struct Step
    {
        double afterMs;
        float linear, db;
    };
    // Each step moves the clock by afterMs, feeds a level and expects the displayed dB. The fall
    // runs at 36 dB per second of clock time, so 100 ms from -18 dB toward -40 dB ends at -21.6
    // dB, while any rise jumps at once.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        { "first call rises at once", { { 0.0, 1.0f, 0.0f } } },
        { "half a second of silence falls 18 dB", { { 0.0, 1.0f, 0.0f }, { 500.0, 0.0f, -18.0f } } },
        { "the fall stops at the target", { { 0.0, 1.0f, 0.0f }, { 250.0, 0.5f, -6.0206f } } },
        { "a rise interrupts the fall", { { 0.0, 1.0f, 0.0f }, { 500.0, 0.0f, -18.0f }, { 100.0, 0.01f, -21.6f }, { 10.0, 1.0f, 0.0f } } },
        { "the fall follows time, not calls", { { 0.0, 1.0f, 0.0f }, { 50.0, 0.0f, -1.8f }, { 50.0, 0.0f, -3.6f }, { 100.0, 0.0f, -7.2f }, { 300.0, 0.0f, -18.0f } } },
        { "a long gap ends at the floor", { { 0.0, 1.0f, 0.0f }, { 10000.0, 0.0f, -48.0f } } },
        { "no time, no fall", { { 0.0, 1.0f, 0.0f }, { 0.0, 0.0f, 0.0f } } },
        { "a NaN falls like silence", { { 0.0, 1.0f, 0.0f }, { 500.0, notANumber, -18.0f } } },
        { "a clock stepping back does not lift the level", { { 0.0, 1.0f, 0.0f }, { 500.0, 0.0f, -18.0f }, { -400.0, 0.0f, -18.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ClockedMeter m;
        for (const auto& step : c.steps)
        {
            m.feed (step.afterMs, step.linear);
            EXPECT_NEAR (m.meter.getLevelDb(), step.db, 1.0e-3f) << "at +" << step.afterMs << " ms";
        }
    }
}

TEST (SmallMeter, SegmentsLightUpInZoneColours)
{
    // 96 px: 4-px pitch, 3-px segments and a 1-px gap; the highlight covers each lit segment's
    // first pixel, so the third pixel shows the plain segment colour.
    const struct
    {
        const char* name;
        float linear;
        int lit;
    } cases[] = {
        { "silence", 0.0f, 0 },
        { "0 dB", 1.0f, 19 },
        { "+4.5 dB", 1.6788f, 21 },
        { "+12 dB", 3.981f, 24 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ClockedMeter m;
        m.meter.setSize (96, 8);
        m.feed (0.0, c.linear);
        const auto image = renderComponent (m.meter);

        for (int i = 0; i < 24; ++i)
        {
            // Segment 19 starts at -48 + 19 x 2.5 = -0.5 dB and segment 21 at +4.5 dB, so +4.5 dB
            // (linear 1.6788) lights 21 segments and the warning zone is segments 19 and 20.
            const auto expected = i >= c.lit ? unlit : i >= 21 ? clip
                : i >= 19                                      ? warning
                                                               : meterGrey;
            EXPECT_TRUE (pixelIs (image, 4 * i + 2, 4, expected, 1)) << "segment " << i;
        }
        if (c.lit > 0)
        {
            // Pixel 0 is the first pixel of segment 0, so it carries the 10 % white highlight over
            // the base colour.
            EXPECT_TRUE (pixelIs (image, 0, 4, meterGrey.overlaidWith (juce::Colours::white.withAlpha (0.1f)), 2));
        }
        // Pixel 3 is the gap after segment 0; it must not match the lit grey, even at tolerance 8.
        EXPECT_FALSE (pixelIs (image, 3, 4, meterGrey, 8)) << "the gap stays dark";
    }
}

TEST (SmallMeter, NarrowMeterHasOnePixelSegmentsWithoutGaps)
{
    ClockedMeter m;
    m.meter.setSize (24, 6);
    // A custom colour replaces only the grey; the warning and clip zones keep their own colours.
    m.meter.setColour (juce::Colour (0xFF3E87F5));
    m.feed (0.0, 3.981f);
    const auto image = renderComponent (m.meter);

    const auto highlighted = [] (juce::Colour c) { return c.overlaidWith (juce::Colours::white.withAlpha (0.1f)); };
    for (int i = 0; i < 24; ++i)
    {
        const auto base = i >= 21 ? clip : i >= 19 ? warning
                                                   : juce::Colour (0xFF3E87F5);
        // With one-pixel segments every pixel is a segment's first pixel, so each one shows the
        // highlight.
        EXPECT_TRUE (pixelIs (image, i, 3, highlighted (base), 2)) << "segment " << i;
    }
}
} // namespace small_meter_test
