#include <gtest/gtest.h>

#include "ui_kit/style/Theme.h"

namespace style = harrowvane::ui_velmar::style;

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

    EXPECT_EQ (style::accentColor (30), style::palette().textSecondary);
}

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

TEST (Theme, TokenGroupsHoldTheirValues)
{
    // The readouts share one layout type and differ only in width.
    EXPECT_EQ (style::cpuUsageTokens().width, 72);
    EXPECT_EQ (style::latencyTokens().width, 86);
    EXPECT_EQ (style::sampleRateTokens().width, 82);
    for (const auto* r : { &style::cpuUsageTokens(), &style::latencyTokens(), &style::sampleRateTokens() })
    {
        EXPECT_EQ (r->height, 44);
        EXPECT_EQ (r->valueTop, 20);
        EXPECT_EQ (r->disabledText.getARGB(), 0xFF4A535Bu);
    }

    EXPECT_EQ (style::headerSlots().presetSelectorSlot, juce::Rectangle<int> (1108, 18, 286, 32));
    EXPECT_EQ (style::footerSlots().outputModeSlot, juce::Rectangle<int> (1486, 6, 174, 44));
    EXPECT_EQ (style::outputModeTokens().knobBounds, juce::Rectangle<int> (76, 0, 96, 44));
    EXPECT_EQ (style::presetBrowserTokens().previewCard, juce::Rectangle<int> (834, 154, 186, 74));
    EXPECT_EQ (style::knobTokens().dragRange, 140);
    EXPECT_FLOAT_EQ (style::knobTokens().highlightRadiusOffset, -0.45f);
    EXPECT_EQ (style::menuControlTokens().alternateLabelColour.getARGB(), 0xFFFF4D4Fu);
    EXPECT_EQ (style::oversamplingTokens().selectedRow.getARGB(), 0x33181512u);
    EXPECT_EQ (style::resizeHandleTokens().gripDragging.getARGB(), 0x99F67F2Du);
    EXPECT_EQ (style::palette().backgroundGlow.getARGB(), 0x0F50788Cu);
    EXPECT_EQ (style::spacing().headerHeight + style::spacing().footerHeight, 124);
}
