#include <gtest/gtest.h>

#include "support/FixtureProcessor.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"
#include "ui_kit/controls/ParameterBinding.h"
#include "ui_kit/controls/ParameterKnob.h"

#include <functional>
#include <memory>
#include <thread>

using harrowvane::ui_velmar::controls::KnobControl;
using harrowvane::ui_velmar::controls::ParameterKnob;
using harrowvane::ui_velmar::controls::ParameterSweepViewer;
using namespace harrowvane::testing;

namespace
{
// Two gains of -24..24 dB (default 0 dB, normalised 0.5), the first at -12 dB (0.25).
struct KnobRig
{
    KnobRig()
    {
        processor.setNormalisedValue ("gainA", 0.25f);
    }

    juce::RangedAudioParameter& parameter (const char* id) { return *processor.parameter (id); }

    FixtureProcessor processor { { FixtureParameter::floating ("gainA", -24.0f, 24.0f, 0.0f),
                                   FixtureParameter::floating ("gainB", -24.0f, 24.0f, 0.0f) } };
    KnobControl knob;
};

TEST (ParameterKnob, TheKnobShowsItsTextForTheValueWhoeverMovedIt)
{
    KnobRig rig;
    juce::String unit = " u";
    ParameterKnob binding (rig.knob, rig.parameter ("gainA"),
                           [&unit] (float normalised) { return juce::String (normalised, 3) + unit; });
    SyntheticMouse mouse (rig.knob);

    const struct
    {
        const char* step;
        std::function<void()> act;
        float value;
    } steps[] {
        { "bound", [] {}, 0.25f },
        // A host's change reaches the control from the message loop, after its notification.
        { "host", [&rig] { rig.processor.setNormalisedValue ("gainA", 0.75f); pumpMessages (0); }, 0.75f },
        { "drag 35 px down", [&mouse] { mouse.dragGesture ({ 40, 40 }, { 40, 75 }); }, 0.5f },
        { "host", [&rig] { rig.processor.setNormalisedValue ("gainA", 0.125f); pumpMessages (0); }, 0.125f },
        { "double click", [&mouse] { mouse.doubleClick ({ 40, 40 }); }, 0.5f },
    };

    for (const auto& s : steps)
    {
        s.act();
        EXPECT_FLOAT_EQ (rig.processor.normalisedValue ("gainA"), s.value) << s.step;
        EXPECT_FLOAT_EQ (rig.knob.getValue(), s.value) << s.step;
        EXPECT_EQ (rig.knob.getValueText(), juce::String (s.value, 3) + " u") << s.step;
    }

    // A text that reads more than the value is shown again on request.
    unit = " v";
    binding.refreshValueText();
    EXPECT_EQ (rig.knob.getValueText(), "0.500 v");

    // Without a text function the knob shows the parameter's own text.
    KnobControl plainKnob;
    const ParameterKnob plainBinding (plainKnob, rig.parameter ("gainB"));
    EXPECT_EQ (plainKnob.getValueText(), rig.parameter ("gainB").getText (0.5f, 0));
}

// While no editor can be seen the controls are swept slowly; the one seen again must not show a
// value from before in its first frame.
TEST (ParameterKnob, AViewerSeenAgainIsSweptAtOnceWithWhatTheHostChangedMeanwhile)
{
    KnobRig rig;
    const ParameterKnob binding (rig.knob, rig.parameter ("gainA"));
    ParameterSweepViewer viewer;
    viewer.setSeen (false);

    // Automation, on a thread of the host's: the value waits for a sweep.
    std::thread ([&rig] { rig.processor.setNormalisedValue ("gainA", 0.75f); }).join();
    EXPECT_FLOAT_EQ (rig.knob.getValue(), 0.25f);

    viewer.setSeen (true);
    EXPECT_FLOAT_EQ (rig.knob.getValue(), 0.75f) << "seen again, before any message was dispatched";
}

TEST (ParameterKnob, ADoubleClickAtTheDefaultWritesNothing)
{
    KnobRig rig;
    rig.processor.setNormalisedValue ("gainA", 0.5f);
    const ParameterKnob binding (rig.knob, rig.parameter ("gainA"));

    SyntheticMouse (rig.knob).doubleClick ({ 40, 40 });
    // The two presses open and close gestures of their own; the reset finds nothing to do.
    EXPECT_EQ (rig.processor.gestureBeginCount ("gainA"), 2);
    EXPECT_EQ (rig.processor.gestureEndCount ("gainA"), 2);
    EXPECT_FLOAT_EQ (rig.processor.normalisedValue ("gainA"), 0.5f);
}

TEST (ParameterKnob, AKnobLetGoIsInertAndCanBeBoundAgain)
{
    KnobRig rig;
    auto binding = std::make_unique<ParameterKnob> (rig.knob, rig.parameter ("gainA"));
    binding.reset();

    EXPECT_FALSE (rig.knob.onDragStart || rig.knob.onValueChange || rig.knob.onDragEnd || rig.knob.onDoubleClick);
    SyntheticMouse mouse (rig.knob);
    mouse.dragGesture ({ 40, 40 }, { 40, 5 });
    mouse.doubleClick ({ 40, 40 });
    EXPECT_FLOAT_EQ (rig.processor.normalisedValue ("gainA"), 0.25f);
    EXPECT_EQ (rig.processor.gestureBeginCount ("gainA"), 0);

    // Bound to the other gain, the same knob drives that one only.
    binding = std::make_unique<ParameterKnob> (rig.knob, rig.parameter ("gainB"));
    EXPECT_FLOAT_EQ (rig.knob.getValue(), 0.5f);
    mouse.dragGesture ({ 40, 40 }, { 40, 5 });
    EXPECT_FLOAT_EQ (rig.processor.normalisedValue ("gainB"), 0.75f);
    EXPECT_FLOAT_EQ (rig.processor.normalisedValue ("gainA"), 0.25f);
    EXPECT_EQ (rig.processor.gestureBeginCount ("gainB"), 1);
    EXPECT_EQ (rig.processor.gestureEndCount ("gainB"), 1);
}
} // namespace
