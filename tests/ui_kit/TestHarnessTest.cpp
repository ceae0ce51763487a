/*
 * Exercises the shared test helpers on small local components. A painted box is rendered
 * off-screen and probed for single pixels, areas and equality between two renders. A recorder
 * component logs every mouse callback, with position, click count, shift, drag state and down
 * position, so the synthetic mouse's event order can be compared line by line. The remaining tests
 * cover pumping async calls and timers, and the fixture processor's parameter lookup, normalised
 * values and gesture counts.
 */
#include <gtest/gtest.h>

#include "support/FixtureProcessor.h"
#include "support/ImageProbe.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"

using namespace harrowvane::testing;

namespace
{
struct SolidBox : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        g.setColour (juce::Colours::red);
        // The red square covers 10..30 on both axes. The probes at (20, 20) and (5, 5) and the
        // black band of rows 0..8 fall inside or outside it.
        g.fillRect (10, 10, 20, 20);
    }
};

struct MouseRecorder : juce::Component
{
    juce::StringArray log;

    void record (const char* what, const juce::MouseEvent& e)
    {
        log.add (juce::String (what) + " " + e.position.toString() + " clicks=" + juce::String (e.getNumberOfClicks())
                 + (e.mods.isShiftDown() ? " shift" : "") + (e.mouseWasDraggedSinceMouseDown() ? " dragged" : "")
                 + " down=" + e.mouseDownPosition.toString());
    }

    void mouseDown (const juce::MouseEvent& e) override { record ("down", e); }
    void mouseDrag (const juce::MouseEvent& e) override { record ("drag", e); }
    void mouseUp (const juce::MouseEvent& e) override { record ("up", e); }
    void mouseDoubleClick (const juce::MouseEvent& e) override { record ("double", e); }
};
} // namespace

TEST (TestHarness, PaintsAComponentOffScreenAndProbesPixels)
{
    SolidBox box;
    box.setSize (40, 40);
    const auto image = renderComponent (box);

    EXPECT_TRUE (pixelIs (image, 20, 20, juce::Colours::red));
    EXPECT_TRUE (areaIs (image, { 0, 0, 40, 8 }, juce::Colours::black));
    EXPECT_FALSE (pixelIs (image, 5, 5, juce::Colours::red));
    // Two renders of an unchanged component must match, so rendering depends only on the
    // component.
    EXPECT_TRUE (sameImage (image, renderComponent (box)));
}

TEST (TestHarness, SyntheticMouseDeliversTheFrameworkSequence)
{
    MouseRecorder target;
    target.setSize (100, 100);
    SyntheticMouse mouse (target);

    // Two steps from y 50 to y 30 give drags at 40 and 30. Shift stays on every event of the
    // gesture, and drags report the original down position.
    mouse.dragGesture ({ 10, 50 }, { 10, 30 }, 2, juce::ModifierKeys::shiftModifier);
    // The first press counts one click. The second counts two, and mouseDoubleClick arrives
    // between its down and up. No modifiers are passed, so shift does not appear.
    mouse.doubleClick ({ 5, 6 });

    const juce::StringArray expected {
        "down 10, 50 clicks=1 shift down=10, 50",
        "drag 10, 40 clicks=1 shift dragged down=10, 50",
        "drag 10, 30 clicks=1 shift dragged down=10, 50",
        "up 10, 30 clicks=1 shift dragged down=10, 50",
        "down 5, 6 clicks=1 down=5, 6",
        "up 5, 6 clicks=1 down=5, 6",
        "down 5, 6 clicks=2 down=5, 6",
        "double 5, 6 clicks=2 down=5, 6",
        "up 5, 6 clicks=2 down=5, 6",
    };
    EXPECT_EQ (target.log.joinIntoString ("\n"), expected.joinIntoString ("\n"));
}

TEST (TestHarness, MessagePumpRunsAsyncCallsAndTimers)
{
    int calls = 0;
    juce::MessageManager::callAsync ([&calls] { ++calls; });
    // The callAsync callback runs only while messages are pumped, so the predicate is polled until
    // it holds or the limit passes.
    EXPECT_TRUE (pumpUntil ([&calls] { return calls == 1; }, 1000));

    struct Ticker : juce::Timer
    {
        int ticks = 0;
        void timerCallback() override { ++ticks; }
    } ticker;
    ticker.startTimer (5);
    // Waiting for two ticks shows the timer repeats, not just fires once.
    EXPECT_TRUE (pumpUntil ([&ticker] { return ticker.ticks >= 2; }, 2000));
    ticker.stopTimer();
}

TEST (TestHarness, FixtureProcessorBuildsParametersById)
{
    // Gain spans -10..10 with default 5, which normalises to (5 + 10) / 20 = 0.75. Choice index 2
    // of three normalises to 2 / 2 = 1.
    FixtureProcessor processor ({ FixtureParameter::boolean ("on", true),
                                  FixtureParameter::floating ("gain", -10.0f, 10.0f, 5.0f),
                                  FixtureParameter::choice ("mode", { "A", "B", "C" }, 2) });

    ASSERT_NE (processor.parameter ("gain"), nullptr);
    EXPECT_EQ (processor.parameter ("missing"), nullptr);
    EXPECT_FLOAT_EQ (processor.normalisedValue ("on"), 1.0f);
    EXPECT_FLOAT_EQ (processor.normalisedValue ("gain"), 0.75f);
    EXPECT_FLOAT_EQ (processor.normalisedValue ("mode"), 1.0f);

    auto* gain = processor.parameter ("gain");
    gain->beginChangeGesture();
    // 0.25 maps back to -10 + 0.25 * 20 = -5, which the raw parameter value must show.
    processor.setNormalisedValue ("gain", 0.25f);
    gain->endChangeGesture();
    EXPECT_FLOAT_EQ (processor.state().getRawParameterValue ("gain")->load(), -5.0f);
    // The gesture counts are kept per parameter, so "mode" stays at 0.
    EXPECT_EQ (processor.gestureBeginCount ("gain"), 1);
    EXPECT_EQ (processor.gestureEndCount ("gain"), 1);
    EXPECT_EQ (processor.gestureBeginCount ("mode"), 0);
}
