/*
 * Checks the two-channel meter strip: the dB readout text, how each readout follows its bar's
 * falling level under a hand-set clock, the label and bar layout at a few sizes, the label styling
 * and mouse transparency, and that setColors reaches both bars.
 */
#include <gtest/gtest.h>

#include "ui_kit/meters/MeterPair.h"

namespace meter_pair_test
{
using harrowvane::ui_velmar::controls::MeterPair;

TEST (MeterPair, ReadoutText)
{
    // Readings at -47.9 dB or below show a bare dash; above that one decimal is kept, so -12.34 dB
    // reads -12.3.
    const struct
    {
        float db;
        const char* text;
    } cases[] = {
        { -60.0f, "-" },
        { -48.0f, "-" },
        { -47.9f, "-" },
        { -47.8f, "-47.8" },
        { -12.34f, "-12.3" },
        { 0.0f, "0.0" },
        { 12.0f, "12.0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MeterPair::readoutText (c.db), c.text) << c.db;
}

TEST (MeterPair, ReadoutsFollowTheFallingBars)
{
    MeterPair pair ("IN L", "IN R");
    // Before any level arrives both readouts sit at -60 dB, below the bars' -48 dB floor.
    EXPECT_EQ (pair.getReadoutDb (0), -60.0f);
    EXPECT_EQ (pair.getReadoutDb (1), -60.0f);

    double nowMs = 5000.0;
    // Both bars share one hand-driven clock, so their fall depends only on nowMs.
    for (int i = 0; i < 2; ++i)
        pair.getMeter (i).setClock ([&nowMs] { return nowMs; });

    pair.setLevels (1.0f, 1.0f);
    nowMs += 500.0;
    pair.setLevels (0.0f, 0.5f);

    // Both start at 0 dB; 500 ms at 36 dB per second takes the left bar down 18 dB, while the
    // right stops at its target, 20 log10 0.5 = -6.02 dB.
    EXPECT_NEAR (pair.getReadoutDb (0), -18.0f, 1.0e-3f);
    EXPECT_NEAR (pair.getReadoutDb (1), -6.0206f, 1.0e-3f);
}

TEST (MeterPair, LayoutAndLabels)
{
    using R = juce::Rectangle<int>;
    // Labels are 36 x 20 at x 4, in rows from y 2 and y 22; each bar is 10 high, centred in its
    // row (2 + 5 = 7), starts at x 46 and is the width minus 96, so a width of 500 gives 404.
    const struct
    {
        int w, h;
        R label0, meter0, label1, meter1;
    } cases[] = {
        // The footer's meter slot.
        { 500, 44, { 4, 2, 36, 20 }, { 46, 7, 404, 10 }, { 4, 22, 36, 20 }, { 46, 27, 404, 10 } },
        { 300, 45, { 4, 2, 36, 20 }, { 46, 7, 204, 10 }, { 4, 22, 36, 20 }, { 46, 27, 204, 10 } },
        // Too small: the bars keep a 1 x 1 minimum.
        { 60, 3, { 4, 2, 36, 0 }, { 46, 2, 1, 1 }, { 4, 2, 36, 0 }, { 46, 2, 1, 1 } },
    };

    for (const auto& c : cases)
    {
        MeterPair pair ("OUT L", "OUT R");
        pair.setSize (c.w, c.h);
        EXPECT_EQ (pair.getLabel (0).getBounds(), c.label0) << c.w << " x " << c.h;
        EXPECT_EQ (pair.getMeter (0).getBounds(), c.meter0) << c.w << " x " << c.h;
        EXPECT_EQ (pair.getLabel (1).getBounds(), c.label1) << c.w << " x " << c.h;
        EXPECT_EQ (pair.getMeter (1).getBounds(), c.meter1) << c.w << " x " << c.h;
    }

    MeterPair pair ("OUT L", "OUT R");
    EXPECT_EQ (pair.getLabel (0).getText(), "OUT L");
    EXPECT_EQ (pair.getLabel (1).getText(), "OUT R");
    EXPECT_EQ (pair.getLabel (1).findColour (juce::Label::textColourId), juce::Colour (0xFFF2F4F6));
    EXPECT_TRUE (pair.getLabel (0).getFont().isBold());
    EXPECT_FLOAT_EQ (pair.getLabel (0).getFont().getHeight(), 10.0f);
    EXPECT_TRUE (pair.getMeter (1).isVisible());

    // Both flags start true so the getter must clear them; false means clicks pass through the
    // pair and its bars.
    bool self = true, children = true;
    pair.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
    pair.getMeter (0).getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
}

TEST (MeterPair, SetColorsReachesEachBar)
{
    MeterPair pair ("IN L", "IN R");
    // The bars start in the colour the meter tests call meterGrey; setColors sets left, then
    // right.
    EXPECT_EQ (pair.getMeter (0).getColour(), juce::Colour (0xFF6A7178));
    pair.setColors (juce::Colour (0xFF4CD964), juce::Colour (0xFF3E87F5));
    EXPECT_EQ (pair.getMeter (0).getColour(), juce::Colour (0xFF4CD964));
    EXPECT_EQ (pair.getMeter (1).getColour(), juce::Colour (0xFF3E87F5));
}
} // namespace meter_pair_test
