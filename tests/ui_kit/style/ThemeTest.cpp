/*
 * Checks the theme lookups. Accent colours come from a role table with a fallback to role 0. A
 * scale fits window bounds to the 1672 by 951 design, and centred design bounds are derived from
 * it. Accessor functions return references into the one theme record. Header and footer slots fit
 * their bars without overlapping, and the status readouts match the size of their footer slots.
 */
#include <gtest/gtest.h>

#include "ui_kit/style/Theme.h"

#include <vector>

namespace style = harrowvane::ui_velmar::style;

// Each listed role maps to a fixed colour. Role 29 gives role 1's colour and role 30 the secondary
// text colour. Anything outside 0 to 30, including -1, 31, 1000 and the smallest int, gives role
// 0's colour.
TEST (Theme, AccentRolesFollowTheTableAndFallBackToRoleZero)
{
    struct Case
    {
        int role;
        juce::uint32 argb;
    };
    const Case cases[] = {
        { 0, 0xFFF67F2D },
        { 1, 0xFFE8B51B },
        { 13, 0xFFFF704F },
        { 14, 0xFFFB783E },
        { 15, 0xFFF67F2D },
        { 16, 0xFFF67F2D },
        { 17, 0xFFE8B51B },
        { 18, 0xFFB8E620 },
        { 25, 0xFFE674FF },
        { 26, 0xFFFF78C9 },
        { 28, 0xFFFF7668 },
        { 29, 0xFFE8B51B }, // role 1 again, not role 13
        { 30, 0xFFAAB2BA }, // the secondary text colour
        { -1, 0xFFF67F2D },
        { 31, 0xFFF67F2D },
        { 1000, 0xFFF67F2D },
        { std::numeric_limits<int>::min(), 0xFFF67F2D },
    };
    for (const auto& c : cases)
        EXPECT_EQ (style::accentColor (c.role).getARGB(), c.argb) << "role " << c.role;

    // Compares against the palette itself, so role 30 follows any change to the secondary text
    // colour.
    EXPECT_EQ (style::accentColor (30), style::palette().textSecondary);
}

// The expected scale is the smaller of width/1672 and height/951, with a floor of 0.01. For 1672
// by 475 the height limits it to 475/951, about 0.4995. For 10 by 10, 10/1672 is about 0.006,
// which is raised to 0.01. A zero or negative width or height gives 1.
TEST (Theme, ScaleForBounds)
{
    struct Case
    {
        juce::Rectangle<int> bounds;
        float scale;
    };
    const Case cases[] = {
        { { 0, 0, 1672, 951 }, 1.0f },
        { { 0, 0, 836, 951 }, 0.5f },
        { { 0, 0, 3344, 1902 }, 2.0f },
        { { 40, 70, 1672, 475 }, 475.0f / 951.0f }, // the height limits
        { { 0, 0, 10, 10 }, 0.01f },                // floor
        { { 0, 0, 0, 0 }, 1.0f },
        { { 0, 0, 0, 951 }, 1.0f },
        { { 0, 0, 1672, -5 }, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (style::scaleForBounds (c.bounds), c.scale) << c.bounds.toString();
}

// The design size is scaled and then centred in the bounds. For 2000 by 951 the scale is 1, so the
// width stays 1672 and x is (2000 - 1672) / 2 = 164. Empty bounds use scale 1 and centre the full
// design on the origin, so x is -836.
TEST (Theme, ScaledDesignBoundsAreCentred)
{
    struct Case
    {
        juce::Rectangle<int> bounds;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        { { 0, 0, 2000, 951 }, { 164, 0, 1672, 951 } },
        { { 0, 0, 1672, 951 }, { 0, 0, 1672, 951 } },
        { { 10, 20, 836, 951 }, { 10, 257, 836, 476 } }, // 475.5 rounds to even
        { { 0, 0, 0, 0 }, { -836, -475, 1672, 951 } },   // scale 1 for empty bounds
    };
    for (const auto& c : cases)
        EXPECT_EQ (style::scaledDesignBounds (c.bounds), c.expected) << c.bounds.toString();
}

// Address comparisons show that each accessor returns a field of the one record from theme(). The
// CPU and latency tokens are separate objects even if their values could match.
TEST (Theme, AccessorsReadTheOneRecord)
{
    const auto& t = style::theme();
    EXPECT_EQ (&style::palette(), &t.palette);
    EXPECT_EQ (&style::knobTokens(), &t.knobTokens);
    EXPECT_EQ (&style::presetBrowserTokens(), &t.presetBrowserTokens);
    EXPECT_EQ (&style::cpuUsageTokens(), &t.cpuUsageTokens);
    EXPECT_NE (&style::cpuUsageTokens(), &style::latencyTokens());

    EXPECT_EQ (t.designWidth, 1672);
    EXPECT_EQ (t.designHeight, 951);
    EXPECT_EQ (t.minimumWidth, 1338);
    EXPECT_EQ (t.minimumHeight, 761);
}

// Every header and footer slot must lie within a bar that is designWidth wide and as tall as its
// spacing height. No two slots in the same bar may intersect.
TEST (Theme, BarSlotsFitTheirBarsWithoutOverlapping)
{
    const auto& t = style::theme();
    const auto& header = style::headerSlots();
    const auto& footer = style::footerSlots();

    const struct
    {
        const char* bar;
        juce::Rectangle<int> area;
        std::vector<juce::Rectangle<int>> slots;
    } bars[] = {
        { "header",
          { 0, 0, t.designWidth, style::spacing().headerHeight },
          { header.presetSelectorSlot, header.undoRedoSlot, header.abSlot, header.menuSlot, header.initSlot,
            header.copyPasteSlot } },
        { "footer",
          { 0, 0, t.designWidth, style::spacing().footerHeight },
          { footer.cpuSlot, footer.latencySlot, footer.sampleRateSlot, footer.oversamplingSlot, footer.outputModeSlot,
            footer.inputMetersSlot, footer.outputMetersSlot, footer.versionLabelSlot } },
    };

    for (const auto& b : bars)
    {
        for (size_t i = 0; i < b.slots.size(); ++i)
        {
            EXPECT_TRUE (b.area.contains (b.slots[i])) << b.bar << " slot " << i << " " << b.slots[i].toString();
            for (size_t j = i + 1; j < b.slots.size(); ++j)
                EXPECT_FALSE (b.slots[i].intersects (b.slots[j])) << b.bar << " slots " << i << " and " << j;
        }
    }

    // Header plus footer must be shorter than the minimum window height, leaving room between
    // them.
    EXPECT_LT (style::spacing().headerHeight + style::spacing().footerHeight, t.minimumHeight);
}

// Each readout's token size must equal its footer slot size, and its value text must start above
// the bottom of the readout.
TEST (Theme, ReadoutsAreTheSizeOfTheirFooterSlots)
{
    const auto& footer = style::footerSlots();
    const struct
    {
        const style::StatusReadoutTokens& tokens;
        juce::Rectangle<int> slot;
    } readouts[] = {
        { style::cpuUsageTokens(), footer.cpuSlot },
        { style::latencyTokens(), footer.latencySlot },
        { style::sampleRateTokens(), footer.sampleRateSlot },
    };

    for (const auto& r : readouts)
    {
        EXPECT_EQ (r.tokens.width, r.slot.getWidth()) << r.slot.toString();
        EXPECT_EQ (r.tokens.height, r.slot.getHeight()) << r.slot.toString();
        EXPECT_LT (r.tokens.valueTop, r.tokens.height);
    }
}
