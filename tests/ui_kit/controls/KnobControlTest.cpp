/*
 * Exercises the rotary knob: value sanitising and snapping to detents, vertical drags, the order
 * of drag and double-click callbacks, the value text, the label, knob and value rectangles, text
 * styles, the disabled look and which changes repaint. CallbackLog records the knob's four
 * callbacks in order so a test can compare the exact event sequence. Drags go either through
 * SyntheticMouse or straight to the mouse handlers with events from makeMouseEvent, which lets a
 * test choose the delivery order. Table-driven tests build a fresh knob per row, while the repaint
 * test runs its steps in order on one knob.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/MouseEvents.h"
#include "support/RepaintCounter.h"
#include "ui_kit/controls/KnobControl.h"

#include <cmath>
#include <limits>
#include <vector>

namespace knob_control_test
{
using harrowvane::ui_velmar::controls::KnobControl;
using namespace harrowvane::testing;

namespace
{
// Records every callback of a knob in order, with the value of each change.
struct CallbackLog
{
    juce::StringArray events;
    std::vector<float> changes;

    // Replaces whatever handlers the knob had; a test that needs one missing, as the double click
    // test without a handler does, clears it after attaching.
    void attach (KnobControl& knob)
    {
        knob.onDragStart = [this] { events.add ("start"); };
        knob.onValueChange = [this] (float v) { events.add ("change"); changes.push_back (v); };
        knob.onDragEnd = [this] { events.add ("end"); };
        knob.onDoubleClick = [this] { events.add ("double"); };
    }
};

// Text is drawn on a transparent image, so its pixels keep the text colour at varying alpha.
// True when the area holds text and every clearly visible pixel has that colour.
::testing::AssertionResult textIsDrawnIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    // Counts only pixels opaque enough to be glyph body; faint antialiased edges below alpha 96
    // are skipped.
    int visible = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (p.getAlpha() < 96)
                continue;
            ++visible;
            // Alpha is forced to 255 so only the colour is compared; the first pixel more than 12
            // away fails the check and is reported with its colour.
            if (colourDistance (p.withAlpha ((juce::uint8) 255), colour) > 12)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describeColour (p);
        }
    // An area with no visible pixel fails too, so missing text cannot pass as correctly coloured.
    if (visible == 0)
        return ::testing::AssertionFailure() << "no text in " << area.toString();
    return ::testing::AssertionSuccess();
}

// Inside the default knob area; drags move straight up or down from here, and values are read
// against the distance above it.
const juce::Point<float> pressPoint { 43.0f, 50.0f };
} // namespace

TEST (KnobControl, SetValueSanitisesWithoutNotifyingOrSnapping)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float input, expected;
    } cases[] = {
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { inf, 0.0f },
        { -inf, 0.0f },
        { -0.2f, 0.0f },
        { 7.0f, 1.0f },
        { 1.0f, 1.0f },
        { 0.37f, 0.37f },
    };

    for (const auto& c : cases)
    {
        KnobControl knob;
        CallbackLog log;
        log.attach (knob);
        // Five steps are set first, so the 0.37 row shows that setValue does not snap it to the
        // 0.25 detent.
        knob.setNumSteps (5);
        knob.setValue (c.input);
        // NaN and both infinities fall back to 0, while other out-of-range inputs clamp into 0 to
        // 1.
        EXPECT_EQ (knob.getValue(), c.expected) << c.input;
        EXPECT_TRUE (log.events.isEmpty()) << c.input;
    }
}

TEST (KnobControl, ChangingTheStepCountResnapsSilently)
{
    // With n steps the detents are k / (n - 1): 5 gives 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to
    // 0.25; 24 gives k / 23 and 0.5 × 23 = 11.5 rounds up to 12 / 23. Counts below 2 leave the
    // value unsnapped.
    const struct
    {
        int steps;
        float start, expected;
    } cases[] = {
        { 5, 0.3f, 0.25f },
        { 1, 0.3f, 0.3f },
        { 0, 0.3f, 0.3f },
        { -4, 0.3f, 0.3f },
        { 2, 0.5f, 1.0f }, // a half step rounds away from zero
        { 24, 0.5f, 12.0f / 23.0f },
    };

    for (const auto& c : cases)
    {
        KnobControl knob;
        CallbackLog log;
        log.attach (knob);
        knob.setValue (c.start);
        // The re-snap happens inside setNumSteps without firing onValueChange.
        knob.setNumSteps (c.steps);
        EXPECT_FLOAT_EQ (knob.getValue(), c.expected) << c.steps;
        EXPECT_TRUE (log.events.isEmpty());
    }

    // Only a change of the count re-snaps: an owner's off-detent value survives the same count.
    KnobControl knob;
    knob.setNumSteps (5);
    knob.setValue (0.3f);
    knob.setNumSteps (5);
    EXPECT_EQ (knob.getValue(), 0.3f);
}

TEST (KnobControl, DragsMoveFromTheStartPointClampAndSnap)
{
    // 140 px of pointer travel cover the full range, as the half-range row shows (0.25 + 70 / 140
    // = 0.75), so one detent of 24 steps spans 140 / 23 px.
    const float detent24 = 140.0f / 23.0f;
    const struct
    {
        const char* name;
        float startValue;
        int steps;
        std::vector<float> pixelsUp; // pointer positions above the press, in order
        std::vector<float> values;   // knob value after each move
        // Drags round to the nearest detent: with 5 steps, 17 px is 17 / 140 ≈ 0.121, under the
        // half detent 0.125, and stays 0, while 18 px ≈ 0.129 jumps to 0.25; 52 px (≈ 0.371) and
        // 53 px (≈ 0.379) straddle 0.375 the same way. Going down, -70 px already reaches 0, so
        // -200 reports nothing new.
        std::vector<float> changes;  // what onValueChange reported, in order
    } cases[] = {
        { "half range", 0.25f, 0, { 70.0f }, { 0.75f }, { 0.75f } },
        { "no movement", 0.5f, 0, { 0.0f }, { 0.5f }, {} },
        { "down clamps at 0", 0.1f, 0, { -70.0f, -200.0f }, { 0.0f, 0.0f }, { 0.0f } },
        // Past the top the reference stays the press, so the knob only leaves 1.0 once the
        // pointer is back below where the top was reached (14 px above the press).
        { "overshoot at the top", 0.9f, 0, { 70.0f, 20.0f, 14.0f, 13.0f }, { 1.0f, 1.0f, 1.0f, 0.9f + 13.0f / 140.0f }, { 1.0f, 0.9f + 13.0f / 140.0f } },
        { "one detent of 24", 0.0f, 24, { detent24 * 0.4f, detent24 }, { 0.0f, 1.0f / 23.0f }, { 1.0f / 23.0f } },
        { "within a detent is silent", 0.0f, 5, { 10.0f, 17.0f, 18.0f, 30.0f, 52.0f, 53.0f }, { 0.0f, 0.0f, 0.25f, 0.25f, 0.25f, 0.5f }, { 0.25f, 0.5f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobControl knob;
        knob.setNumSteps (c.steps);
        knob.setValue (c.startValue);
        CallbackLog log;
        // Attached after the setup, so setNumSteps and setValue leave no events in the log.
        log.attach (knob);
        SyntheticMouse mouse (knob);

        mouse.down (pressPoint);
        for (size_t i = 0; i < c.pixelsUp.size(); ++i)
        {
            mouse.drag (pressPoint.translated (0.0f, -c.pixelsUp[i]));
            EXPECT_NEAR (knob.getValue(), c.values[i], 1.0e-6f) << "after move " << i;
        }
        // Released where the last move ended, so the release adds no movement of its own.
        mouse.up (pressPoint.translated (0.0f, -c.pixelsUp.back()));

        ASSERT_EQ (log.changes.size(), c.changes.size());
        for (size_t i = 0; i < c.changes.size(); ++i)
            EXPECT_NEAR (log.changes[i], c.changes[i], 1.0e-6f);
        // One start and one end bracket the changes, and a value already reported is not reported
        // again.
        EXPECT_EQ (log.events[0], "start");
        EXPECT_EQ (log.events[log.events.size() - 1], "end");
        EXPECT_EQ (log.events.size(), (int) c.changes.size() + 2);
    }
}

TEST (KnobControl, DragWithoutAPressDoesNothing)
{
    KnobControl knob;
    CallbackLog log;
    log.attach (knob);

    // Drag and release arrive without a press; the position is 50 px above the press point, enough
    // to move a live drag, yet the knob keeps its default 0.5 and sends nothing.
    knob.mouseDrag (makeMouseEvent (knob, { 43.0f, 0.0f }, juce::ModifierKeys::leftButtonModifier, 1, pressPoint));
    knob.mouseUp (makeMouseEvent (knob, { 43.0f, 0.0f }, {}, 1, pressPoint));

    EXPECT_EQ (knob.getValue(), 0.5f);
    EXPECT_TRUE (log.events.isEmpty());
}

TEST (KnobControl, DoubleClickEndsTheDragThenReportsInBothDeliveryOrders)
{
    // Each click gives a start and end pair, and the double click adds only its own event at the
    // end.
    const juce::StringArray expected { "start", "end", "start", "end", "double" };

    {
        SCOPED_TRACE ("down, up, down, double click, up");
        KnobControl knob;
        CallbackLog log;
        log.attach (knob);
        // The double click arrives while the second press is held, so the knob ends that drag
        // itself before reporting it, and the final release adds no second end.
        SyntheticMouse (knob).doubleClick (pressPoint);
        EXPECT_EQ (log.events, expected);
        EXPECT_EQ (knob.getValue(), 0.5f); // resetting is the owner's business
    }
    {
        // The order this framework version really delivers: the double click after the second up.
        SCOPED_TRACE ("down, up, down, up, double click");
        KnobControl knob;
        CallbackLog log;
        log.attach (knob);
        const auto left = juce::ModifierKeys::leftButtonModifier;
        knob.mouseDown (makeMouseEvent (knob, pressPoint, left, 1, pressPoint));
        knob.mouseUp (makeMouseEvent (knob, pressPoint, left, 1, pressPoint));
        knob.mouseDown (makeMouseEvent (knob, pressPoint, left, 2, pressPoint));
        knob.mouseUp (makeMouseEvent (knob, pressPoint, left, 2, pressPoint));
        // The second release has already ended the drag, so the double click only adds its event.
        knob.mouseDoubleClick (makeMouseEvent (knob, pressPoint, {}, 2, pressPoint));
        EXPECT_EQ (log.events, expected);
    }
}

TEST (KnobControl, DoubleClickWithoutAHandlerLeavesTheDragActive)
{
    KnobControl knob;
    CallbackLog log;
    log.attach (knob);
    // Removed after attach, which would otherwise have set it.
    knob.onDoubleClick = nullptr;
    const auto left = juce::ModifierKeys::leftButtonModifier;

    knob.mouseDown (makeMouseEvent (knob, pressPoint, left, 1, pressPoint));
    knob.mouseUp (makeMouseEvent (knob, pressPoint, left, 1, pressPoint));
    knob.mouseDown (makeMouseEvent (knob, pressPoint, left, 2, pressPoint));
    // Without a handler the double click neither ends the drag nor logs anything, so the second
    // press stays a live drag.
    knob.mouseDoubleClick (makeMouseEvent (knob, pressPoint, left, 2, pressPoint));
    EXPECT_EQ (log.events, juce::StringArray ({ "start", "end", "start" }));

    knob.mouseDrag (makeMouseEvent (knob, pressPoint.translated (0.0f, -14.0f), left, 2, pressPoint));
    // 14 px up is 14 / 140 = 0.1 above the default 0.5.
    EXPECT_NEAR (knob.getValue(), 0.6f, 1.0e-6f);

    knob.mouseUp (makeMouseEvent (knob, pressPoint, left, 2, pressPoint));
    // That drag's change and the release's end complete the sequence.
    EXPECT_EQ (log.events, juce::StringArray ({ "start", "end", "start", "change", "end" }));
}

TEST (KnobControl, ValueTexts)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        { 0.5f, "50%" },
        { 0.0f, "0%" },
        { 1.0f, "100%" },
        { 0.125f, "12%" }, // 12.5 rounds to the even neighbour
        { 0.135f, "14%" },
        { 0.999f, "100%" },
    };
    for (const auto& c : cases)
    {
        KnobControl knob;
        knob.setValue (c.value);
        EXPECT_EQ (knob.getValueText(), c.text) << c.value;
    }

    KnobControl knob;
    // Pushed text replaces the percentage whatever setValue does afterwards, until clearValueText
    // brings the percentage back.
    knob.setValueText ("+3.2 dB");
    knob.setValue (0.9f);
    EXPECT_EQ (knob.getValueText(), "+3.2 dB");
    knob.clearValueText();
    EXPECT_EQ (knob.getValueText(), "90%");
}

TEST (KnobControl, LayoutRectangles)
{
    using R = juce::Rectangle<int>;
    const R none;
    const struct
    {
        // Stacked mode stacks label 16, gap 5, knob, gap 1 and value 18 and centres the stack: 16
        // + 5 + 54 + 1 + 18 = 94 leaves 2 of 96 px, hence label at y 1, knob at 22 and value at
        // 77, with the knob at x (86 - 54) / 2 = 16. A diameter of 80 is cut to the 56 px left
        // after texts and gaps, and the overrides give 10 + 0 + 54 + 4 + 18 = 86, so the stack
        // starts at y 5.
        const char* name;
        int width, height, mode;
        bool label, value;
        int diameter, labelHeight, labelGap, valueGap; // -1: keep the default
        // In side mode the knob sits at x 4 with the height as diameter and the value runs from x
        // 52 to 2 px short of the right edge; a label takes the top 16 px plus a 5 px gap and the
        // knob shrinks to the 23 px left. Alone in 200 × 100 the knob stops at 54 and is centred
        // at (73, 23). Too narrow a box or no height gives empty rectangles throughout.
        R labelArea, knobArea, valueArea;
    } cases[] = {
        { "stacked default", 86, 96, 1, true, true, 0, -1, -1, -1, { 2, 1, 82, 16 }, { 16, 22, 54, 54 }, { 2, 77, 82, 18 } },
        { "stacked, diameter limited by height", 86, 96, 1, true, true, 80, -1, -1, -1, { 2, 0, 82, 16 }, { 15, 21, 56, 56 }, { 2, 78, 82, 18 } },
        { "stacked, overrides", 86, 96, 1, true, true, 0, 10, 0, 4, { 2, 5, 82, 10 }, { 16, 15, 54, 54 }, { 2, 73, 82, 18 } },
        { "stacked, knob only", 86, 96, 1, false, false, 0, -1, -1, -1, none, { 16, 21, 54, 54 }, none },
        { "side, no label", 96, 44, 0, false, true, 0, -1, -1, -1, none, { 4, 0, 44, 44 }, { 52, 0, 42, 44 } },
        { "side ignores the diameter", 96, 44, 0, false, true, 30, -1, -1, -1, none, { 4, 0, 44, 44 }, { 52, 0, 42, 44 } },
        { "side with label", 96, 44, 0, true, true, 0, -1, -1, -1, { 2, 0, 92, 16 }, { 15, 21, 23, 23 }, { 52, 21, 42, 23 } },
        { "any mode but 1 is side", 96, 44, 7, false, true, 0, -1, -1, -1, none, { 4, 0, 44, 44 }, { 52, 0, 42, 44 } },
        { "side caps the knob at 54", 200, 100, 0, false, false, 0, -1, -1, -1, none, { 73, 23, 54, 54 }, none },
        { "too narrow", 4, 96, 1, true, true, 0, -1, -1, -1, none, none, none },
        { "no height", 86, 0, 1, true, true, 0, -1, -1, -1, none, none, none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobControl knob;
        knob.setSize (c.width, c.height);
        knob.setLayoutMode (c.mode);
        knob.setLabelVisible (c.label);
        knob.setValueVisible (c.value);
        knob.setDiameter (c.diameter);
        if (c.labelHeight >= 0)
            knob.setLabelHeight (c.labelHeight);
        if (c.labelGap >= 0)
            knob.setLabelGap (c.labelGap);
        if (c.valueGap >= 0)
            knob.setValueGap (c.valueGap);

        EXPECT_EQ (knob.getLabelBounds(), c.labelArea);
        EXPECT_EQ (knob.getKnobBounds(), c.knobArea);
        EXPECT_EQ (knob.getValueBounds(), c.valueArea);
    }

    // The default bounds are also the size a new knob starts with.
    EXPECT_EQ (KnobControl::getDefaultBounds(), R (0, 0, 86, 96));
    EXPECT_EQ (KnobControl().getBounds(), R (0, 0, 86, 96));
}

TEST (KnobControl, LayoutOverridesIgnoreNegativesAndReset)
{
    KnobControl knob;
    knob.setLabelHeight (-1);
    knob.setLabelGap (-5);
    knob.setValueGap (-2);
    // Negative values leave the defaults 16, 5 and 1 untouched, while 0 is accepted below.
    EXPECT_EQ (knob.getLabelHeight(), 16);
    EXPECT_EQ (knob.getLabelGap(), 5);
    EXPECT_EQ (knob.getValueGap(), 1);

    knob.setLabelHeight (0);
    knob.setLabelGap (9);
    knob.setValueGap (3);
    EXPECT_EQ (knob.getLabelHeight(), 0);
    EXPECT_EQ (knob.getLabelGap(), 9);
    EXPECT_EQ (knob.getValueGap(), 3);

    knob.resetLabelHeight();
    knob.resetLabelGap();
    knob.resetValueGap();
    EXPECT_EQ (knob.getLabelHeight(), 16);
    EXPECT_EQ (knob.getLabelGap(), 5);
    EXPECT_EQ (knob.getValueGap(), 1);
}

TEST (KnobControl, TextStylesIgnoreUnusableHeights)
{
    KnobControl knob;
    const auto before = renderComponent (knob);
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : { 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), inf })
    {
        // Each unusable height comes with red; the unchanged render shows the colour is dropped
        // together with the height.
        knob.setLabelStyle (bad, juce::Colours::red);
        knob.setValueStyle (bad, juce::Colours::red);
    }
    EXPECT_TRUE (sameImage (renderComponent (knob), before));

    // A usable height takes effect, so red text now appears in the value area.
    knob.setValueStyle (13.0f, juce::Colours::red);
    EXPECT_GT (countPixelsNear (renderComponent (knob), knob.getValueBounds(), juce::Colours::red, 8), 0);
}

TEST (KnobControl, DisabledLookIsFlatGreyAndWithoutGlow)
{
    // Default 86 x 96 knob: knob area (16, 22, 54, 54), centre (43, 49), track radius 23.125.
    const juce::Colour grey { 0xFF4A535B };
    const juce::Colour accent { 0xFFF67F2D }; // role 16
    const juce::Point<int> faceCentre { 43, 49 };
    // 43 - 23.125 ≈ 19.9, so x 19 lies on the track at nine o'clock, while x 16 is the knob area's
    // left edge, beyond the track, where only the glow can draw.
    const juce::Point<int> valueArcAtNineOClock { 19, 48 };
    const juce::Point<int> glowOnlyAtNineOClock { 16, 48 };

    KnobControl knob;
    // Full value makes the value arc reach round to nine o'clock.
    knob.setValue (1.0f);
    const auto enabled = renderComponent (knob);
    knob.setEnabled (false);
    const auto disabled = renderComponent (knob);

    EXPECT_TRUE (pixelIs (disabled, faceCentre.x, faceCentre.y, juce::Colour (0xFF090C0E), 3));
    EXPECT_FALSE (pixelIs (enabled, faceCentre.x, faceCentre.y, juce::Colour (0xFF090C0E), 3));

    EXPECT_TRUE (pixelIs (disabled, valueArcAtNineOClock.x, valueArcAtNineOClock.y, grey, 8));
    EXPECT_TRUE (pixelIs (enabled, valueArcAtNineOClock.x, valueArcAtNineOClock.y, accent, 12));

    // Disabled, the glow pixel must be fully transparent; enabled, it carries some alpha.
    EXPECT_TRUE (pixelIs (disabled, glowOnlyAtNineOClock.x, glowOnlyAtNineOClock.y, juce::Colours::transparentBlack, 0));
    EXPECT_GT (enabled.getPixelAt (glowOnlyAtNineOClock.x, glowOnlyAtNineOClock.y).getAlpha(), 10);

    const juce::Colour white { 0xFFF2F4F6 };
    // Label and value text render white while enabled and grey while disabled.
    for (const auto& area : { knob.getLabelBounds(), knob.getValueBounds() })
    {
        EXPECT_TRUE (textIsDrawnIn (enabled, area, white));
        EXPECT_TRUE (textIsDrawnIn (disabled, area, grey));
    }
}

TEST (KnobControl, RepaintsOnlyWhenSomethingChanged)
{
    KnobControl knob;
    knob.setValue (0.3f);
    knob.setValueText ("x");
    // Attached after the setup so only the steps' repaints count; it is reset before every step.
    RepaintCounter repaints (knob);

    // Steps run in order on the state the previous one left: 0.4 is a detent of 6 steps, while 4
    // steps move it to 1/3; the same-label step expects no repaint, so "KNOB" must match the label
    // the knob already shows.
    const struct
    {
        const char* name;
        std::function<void()> call;
        bool repaints;
    } steps[] = {
        { "same value", [&] { knob.setValue (0.3f); }, false },
        { "new value", [&] { knob.setValue (0.4f); }, true },
        { "step count that keeps the value", [&] { knob.setNumSteps (6); }, false }, // 0.4 is a detent of 6
        { "step count that moves the value", [&] { knob.setNumSteps (4); }, true },
        { "same label", [&] { knob.setLabel ("KNOB"); }, false },
        { "same value text", [&] { knob.setValueText ("x"); }, true }, // pushed text always repaints
        { "clear value text", [&] { knob.clearValueText(); }, true },
        { "clear again", [&] { knob.clearValueText(); }, false },
        { "same accent role", [&] { knob.setAccentRole (16); }, false },
        { "new accent role", [&] { knob.setAccentRole (3); }, true },
    };
    for (const auto& step : steps)
    {
        repaints.reset();
        step.call();
        EXPECT_EQ (repaints.count() > 0, step.repaints) << step.name;
    }
}
} // namespace knob_control_test
