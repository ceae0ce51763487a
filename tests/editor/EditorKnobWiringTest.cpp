/*
 * Checks that every editor knob and toggle button is wired both ways to its processor parameter. A
 * gesture on the control writes the parameter, and a host write, followed by one message-pump
 * pass, moves the control back. A fixture builds a processor with a rate and block size and then
 * an editor over it. ID-to-control tables drive each test: a knob table is built by a function,
 * and the button table is written inline. The remaining tests check readouts: most knobs show the
 * parameter's own text, shelf gains show dB, and lane B's MID bandwidth readout switches to a
 * derived Q while its BROAD button is on.
 */
#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "core/GainLaw.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/ControlArea.h"

#include "support/MessagePump.h"

#include <functional>
#include <memory>

namespace
{
// A host's change, seen as the host's loop would show it: the controls follow once the
// notification has returned.
void hostSets (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (value);
    // Runs pending messages so that a control updated through the message loop shows the new value
    // before the caller reads it.
    harrowvane::testing::pumpMessages (0);
}

using namespace harrowvane::brackenmoor;
using KnobControl = BrackenmoorEditor::KnobControl;

struct EditorFixture
{
    EditorFixture()
    {
        // Set before the editor is constructed, so the editor is built against a processor that
        // already has a rate and block size.
        processor.setRateAndBufferSizeDetails (48000.0, 256);
        editor = std::make_unique<BrackenmoorEditor> (processor);
    }

    juce::RangedAudioParameter& parameter (const char* id)
    {
        // The ID is streamed into the failure message, so a parameter missing from the value tree
        // is named in the output.
        auto* p = processor.getValueTreeState().getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor;
};

// Holds an accessor rather than a reference, so the same table can be resolved against whichever
// editor a test builds.
struct KnobBinding
{
    const char* id;
    std::function<KnobControl&(BrackenmoorEditor&)> knob;
};

// Yields 27 bindings: four shelf gains and four shelf frequencies, indexed lo L, hi L, lo R, hi R;
// then 18 band knobs over sections 0 to 5 (lo, mid, hi of L, then of R), where knob 0 is FREQ, 1
// is GAIN and 2 is bandwidth; then CHARACTER.
std::vector<KnobBinding> knobBindings()
{
    std::vector<KnobBinding> bindings;
    const char* shelfGain[] { "loShelfGL", "hiShelfGL", "loShelfGR", "hiShelfGR" };
    const char* shelfFreq[] { "loShelfFL", "hiShelfFL", "loShelfFR", "hiShelfFR" };
    for (size_t i = 0; i < 4; ++i)
    {
        // Each lambda captures its index by value, so every binding keeps the shelf it was made
        // for after the loop moves on.
        bindings.push_back ({ shelfGain[i], [i] (BrackenmoorEditor& e) -> KnobControl& { return e.getShelfGainKnob (i); } });
        bindings.push_back ({ shelfFreq[i], [i] (BrackenmoorEditor& e) -> KnobControl& { return e.getShelfFreqKnob (i); } });
    }

    const char* bandKnobs[6][3] { { "loFreqL", "loGainL", "loBwL" }, { "midFreqL", "midGainL", "midBwL" }, { "hiFreqL", "hiGainL", "hiBwL" }, { "loFreqR", "loGainR", "loBwR" }, { "midFreqR", "midGainR", "midBwR" }, { "hiFreqR", "hiGainR", "hiBwR" } };
    for (size_t s = 0; s < 6; ++s)
        for (int k = 0; k < 3; ++k)
            bindings.push_back ({ bandKnobs[s][k], [s, k] (BrackenmoorEditor& e) -> KnobControl& { return e.getBandSection (s)->knob (k); } });

    bindings.push_back ({ "character", [] (BrackenmoorEditor& e) -> KnobControl& { return e.getCharacterKnob(); } });
    return bindings;
}

TEST (EditorKnobWiring, EveryKnobDrivesItsParameterAndFollowsTheHost)
{
    EditorFixture fixture;

    for (const auto& binding : knobBindings())
    {
        auto& knob = binding.knob (*fixture.editor);
        auto& parameter = fixture.parameter (binding.id);
        // Asserted first because calling an empty std::function throws std::bad_function_call; a
        // knob left unwired stops the test here with its ID.
        ASSERT_TRUE (knob.onDragStart && knob.onValueChange && knob.onDragEnd) << binding.id;

        // The knob's drag is the parameter's gesture.
        knob.onDragStart();
        // The value is normalised, so 1.0 is the top of the parameter's range; it is sent between
        // drag start and drag end, as one host gesture.
        knob.onValueChange (1.0f);
        knob.onDragEnd();
        EXPECT_EQ (parameter.getValue(), 1.0f) << binding.id;

        // The host moves the knob.
        hostSets (parameter, 0.0f);
        EXPECT_EQ (knob.getValue(), 0.0f) << binding.id;
    }
}

TEST (EditorKnobWiring, EveryButtonDrivesItsParameterAndFollowsTheHost)
{
    EditorFixture fixture;
    auto& e = *fixture.editor;

    // Sixteen buttons in all: four shelf enables in the same index order as the shelf knobs, six
    // band enables, and three BROAD buttons per lane.
    std::vector<std::pair<const char*, juce::Button*>> buttons {
        { "loShelfEnableL", &e.getShelfEnableButton (0) },
        { "hiShelfEnableL", &e.getShelfEnableButton (1) },
        { "loShelfEnableR", &e.getShelfEnableButton (2) },
        { "hiShelfEnableR", &e.getShelfEnableButton (3) },
    };
    const char* bandEnables[] { "loBandEnableL", "midBandEnableL", "hiBandEnableL", "loBandEnableR", "midBandEnableR", "hiBandEnableR" };
    for (size_t s = 0; s < 6; ++s)
        buttons.push_back ({ bandEnables[s], &e.getBandSection (s)->enableButton() });
    const char* broad[2][3] { { "bbLoL", "bbMidL", "bbHiL" }, { "bbLoR", "bbMidR", "bbHiR" } };
    for (size_t lane = 0; lane < 2; ++lane)
        for (size_t b = 0; b < 3; ++b)
            buttons.push_back ({ broad[lane][b], e.getBroadButton (lane, b) });

    for (const auto& [id, button] : buttons)
    {
        // getBroadButton returns a pointer, unlike the other accessors, so a null result is caught
        // here before it is dereferenced.
        ASSERT_NE (button, nullptr) << id;
        auto& parameter = fixture.parameter (id);
        // A boolean parameter is read as on at a normalised value of 0.5 or more.
        EXPECT_EQ (button->getToggleState(), parameter.getValue() >= 0.5f) << id;

        const auto flipped = ! button->getToggleState();
        // A synchronous notification runs the button's listeners before the next line reads the
        // parameter.
        button->setToggleState (flipped, juce::sendNotificationSync);
        EXPECT_EQ (parameter.getValue() >= 0.5f, flipped) << id;

        // The host writes the opposite of the button's new state, so the check below sees the
        // button move back.
        hostSets (parameter, flipped ? 0.0f : 1.0f);
        EXPECT_EQ (button->getToggleState(), ! flipped) << id;
    }
}

TEST (EditorKnobWiring, ValueTextsFollowTheirRoutine)
{
    EditorFixture fixture;
    auto& e = *fixture.editor;

    // Parameter texts: band FREQ and GAIN, shelf FREQ and CHARACTER.
    const std::pair<const char*, KnobControl*> parameterTexts[] {
        { "midFreqL", &e.getBandSection (1)->knob (0) }, { "hiGainR", &e.getBandSection (5)->knob (1) }, { "loShelfFL", &e.getShelfFreqKnob (0) }, { "hiShelfFR", &e.getShelfFreqKnob (3) }, { "character", &e.getCharacterKnob() }
    };
    for (const auto& [id, knob] : parameterTexts)
        for (const auto v : { 0.0f, 0.3f, 1.0f })
        {
            auto& parameter = fixture.parameter (id);
            hostSets (parameter, v);
            // Each readout must match the parameter's own text for the current value, at the
            // bottom, an inner point and the top of the range.
            EXPECT_EQ (knob->getValueText(), parameter.getText (parameter.getValue(), 0)) << id << " " << v;
        }

    // Shelf gains in dB with one decimal and no plus sign.
    const struct
    {
        float value;
        const char* text;
    } gains[] { { 0.5f, "0.0 dB" }, { 1.0f, "9.0 dB" }, { 0.0f, "-9.0 dB" }, { 0.25f, "-3.2 dB" }, { 0.4999f, "0.0 dB" } };
    for (const auto& g : gains)
    {
        hostSets (fixture.parameter ("hiShelfGR"), g.value);
        EXPECT_EQ (e.getShelfGainKnob (3).getValueText(), g.text) << g.value;
    }
}

TEST (EditorKnobWiring, BandwidthReadoutFollowsTheKnobAndBroad)
{
    EditorFixture fixture;
    // Band section 4, knob 2 is the bandwidth knob of lane B's MID band, bound to "midBwR".
    auto& readout = fixture.editor->getBandSection (4)->knob (2); // lane B, MID
    auto& bandwidth = fixture.parameter ("midBwR");

    // BROAD off: the parameter's own step text.
    hostSets (bandwidth, 1.0f);
    EXPECT_EQ (readout.getValueText(), bandwidth.getText (1.0f, 0));

    // BROAD on: the effective Q, one fifth of the step's, after every bandwidth change.
    hostSets (fixture.parameter ("bbMidR"), 1.0f);
    const struct
    {
        float value;
        const char* text;
    } steps[] { { 0.5f, "0.18" }, { 0.0f, "0.10" }, { 1.0f, "0.30" } };
    for (const auto& s : steps)
    {
        hostSets (bandwidth, s.value);
        EXPECT_EQ (readout.getValueText(), s.text) << s.value;
        // Only the text changes under BROAD: the knob's position still tracks the parameter's
        // normalised value.
        EXPECT_EQ (readout.getValue(), s.value);
    }
}
} // namespace
