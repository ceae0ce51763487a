/*
 * Drives EffectEditorScaffold against a FixtureProcessor whose parameters mirror a plug-in's
 * switches and gains. It checks how link, M/S and an optional lane-mode choice set the lane mode,
 * titles and accents, and that each click writes one gesture and runs onLanesChanged or
 * onAutoGainChanged after the layout has changed. It also checks that host, preset and
 * other-thread changes reach the display, that missing ids disable their controls, and where the
 * panels sit. Rig applies start values before building the scaffold and counts callbacks; Shown
 * reads the display from the scaffold's children, so tests check what is shown rather than the
 * parameters.
 */
#include <gtest/gtest.h>

#include "support/FixtureProcessor.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"
#include "support/ParameterLog.h"
#include "ui_kit/effect/EffectEditorScaffold.h"

#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace effect_editor_scaffold_test
{
using harrowvane::ui_velmar::controls::EffectEditorScaffold;
using harrowvane::ui_velmar::controls::KnobControl;
using harrowvane::ui_velmar::style::accentColor;
using namespace harrowvane::testing;
using R = juce::Rectangle<int>;
using Ids = EffectEditorScaffold::ParameterIds;

namespace
{
const juce::Colour orange { 0xFFF67F2D };
const juce::Colour grey { 0xFF8A92A0 };

// The plug-in's switches and gains, plus two lane switches for the power buttons.
std::vector<FixtureParameter> switchParameters()
{
    // link and both gain links start on; every other switch starts off and each gain spans -24..24
    // dB with 0 dB as default.
    return {
        FixtureParameter::boolean ("bypass"),
        FixtureParameter::boolean ("link", true),
        FixtureParameter::boolean ("msMode"),
        FixtureParameter::boolean ("inGainLink", true),
        FixtureParameter::boolean ("outGainLink", true),
        FixtureParameter::boolean ("inAutoGain"),
        FixtureParameter::boolean ("outAutoGain"),
        FixtureParameter::floating ("inGain1", -24.0f, 24.0f, 0.0f),
        FixtureParameter::floating ("inGain2", -24.0f, 24.0f, 0.0f),
        FixtureParameter::floating ("outGain1", -24.0f, 24.0f, 0.0f),
        FixtureParameter::floating ("outGain2", -24.0f, 24.0f, 0.0f),
        FixtureParameter::boolean ("lane1On"),
        FixtureParameter::boolean ("lane2On"),
    };
}

// As above with "msMode" as a three-way choice (index 1 means M/S).
std::vector<FixtureParameter> msChoiceParameters()
{
    // Swaps the boolean msMode for a choice, so the scaffold must treat one index as M/S on.
    auto parameters = switchParameters();
    for (auto& p : parameters)
        if (p.id == "msMode")
            p = FixtureParameter::choice ("msMode", { "Off", "M/S", "Wide" });
    return parameters;
}

// As above plus one lane-mode choice with room for indices outside the four named ones.
std::vector<FixtureParameter> laneModeParameters()
{
    auto parameters = switchParameters();
    // Eight entries, so indices 4 to 7 exist beside the four the lane-mode table names.
    parameters.push_back (FixtureParameter::choice ("laneMode", { "c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7" }));
    return parameters;
}

// Sets only the gain-link, auto-gain and gain ids; every other field keeps the ParameterIds
// default.
Ids pluginIds()
{
    Ids ids;
    ids.inputGainLink = "inGainLink";
    ids.outputGainLink = "outGainLink";
    ids.inputAutoGain = "inAutoGain";
    ids.outputAutoGain = "outAutoGain";
    ids.inputGain1 = "inGain1";
    ids.inputGain2 = "inGain2";
    ids.outputGain1 = "outGain1";
    ids.outputGain2 = "outGain2";
    return ids;
}

// A processor with the given parameters, optionally set to start values (plain values: 0/1,
// choice indices, gains in dB), and a scaffold built on it afterwards.
struct Rig
{
    // Start values are set before the scaffold exists, so it must read them while being built; the
    // callbacks are hooked afterwards, so calls made during construction are not counted.
    Rig (const std::vector<FixtureParameter>& parameters, const Ids& ids,
         std::initializer_list<std::pair<const char*, float>> startValues = {})
        : processor (parameters)
    {
        for (const auto& [id, value] : startValues)
            setPlain (id, value);

        scaffold = std::make_unique<EffectEditorScaffold> (processor.state(), ids, orange, grey);
        scaffold->setSize (1648, 779);
        scaffold->onLanesChanged = [this] { ++lanesChanged; };
        scaffold->onAutoGainChanged = [this] { ++autoGainChanged; };
    }

    // Sets a parameter the way a host or a preset load does, on the calling thread. On the
    // message thread the controls hear of it once the notification has returned, from the loop.
    void setPlain (const char* id, float plainValue)
    {
        auto* p = processor.parameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
        // From another thread nothing is pumped, so the change waits for the message thread.
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
            pumpMessages (0);
    }

    // Converts the normalised value back: inGain1 at 0.25 reads -12 dB, a boolean reads 0 or 1, a
    // choice reads its index.
    float plain (const char* id)
    {
        auto* p = processor.parameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    // The parameter's own text for its current value, which bound knobs are expected to show.
    juce::String textOf (const char* id)
    {
        auto* p = processor.parameter (id);
        return p->getText (p->getValue(), 0);
    }

    EffectEditorScaffold& s() { return *scaffold; }
    juce::Button& bypass() { return s().getGlobalPanel().getBypassButton(); }
    juce::Button& link() { return s().getGlobalPanel().getLinkButton(); }
    juce::Button& ms() { return s().getGlobalPanel().getMsButton(); }
    juce::Button& power (int lane) { return s().getLanes().getPowerButton (lane); }

    FixtureProcessor processor;
    std::unique_ptr<EffectEditorScaffold> scaffold;
    int lanesChanged = 0;
    int autoGainChanged = 0;
};

// A click as the framework delivers it: posted, then dispatched (a disabled button ignores it).
void click (juce::Button& button)
{
    button.triggerClick();
    // Dispatches the posted click; a disabled button ignores it, so nothing is written.
    pumpMessages (0);
}

// What the effect area shows, read from its children rather than from the parameters.
struct Shown
{
    juce::String title0, title1;
    bool single, inputAuto, outputAuto;

    // Equality and the stream operator below let EXPECT_EQ compare and print whole displays.
    bool operator== (const Shown& o) const
    {
        return title0 == o.title0 && title1 == o.title1 && single == o.single && inputAuto == o.inputAuto
            && outputAuto == o.outputAuto;
    }
};

std::ostream& operator<< (std::ostream& os, const Shown& s)
{
    return os << "titles " << s.title0 << "/" << s.title1 << ", single " << s.single << ", input auto " << s.inputAuto
              << ", output auto " << s.outputAuto;
}

// Also asserts that visibility and the global panel agree with the I/O panel's flags before
// returning them.
Shown shown (Rig& rig)
{
    auto& s = rig.s();
    auto& io = s.getIoPanel();
    // The layouts must agree with the flags, or the flags alone would prove nothing.
    EXPECT_EQ (io.getInputGain1().isVisible(), ! io.isInputAutoGain());
    EXPECT_EQ (io.getOutputGain1().isVisible(), ! io.isOutputAutoGain());
    EXPECT_EQ (s.getGlobalPanel().isSingleChannel(), io.isSingleChannel());
    return { s.getLanes().getTitleLabel (0).getText(), s.getLanes().getTitleLabel (1).getText(), io.isSingleChannel(),
             io.isInputAutoGain(), io.isOutputAutoGain() };
}

} // namespace

TEST (EffectEditorScaffold, LaneModeFromLinkAndMsSwitches)
{
    const struct
    {
        float link, ms;
        int mode;
        const char* title0;
        const char* title1;
        int role0, role1;
    } cases[] = {
        { 1, 0, 0, "STEREO", "", 16, 16 },
        { 0, 0, 1, "LEFT", "RIGHT", 19, 22 },
        { 0, 1, 2, "MID", "SIDE", 25, 28 },
        { 1, 1, 0, "STEREO", "", 16, 16 }, // link wins over M/S
    };

    // Every case runs twice: with values set before the scaffold is built, and with the host
    // setting them afterwards.
    for (const auto whenBuilt : { true, false })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String ("link ") + juce::String (c.link) + ", M/S " + juce::String (c.ms)
                          + (whenBuilt ? ", set before building" : ", set by the host afterwards"));
            std::unique_ptr<Rig> rig;
            if (whenBuilt)
            {
                // The explicit list type is needed because make_unique cannot deduce a braced
                // list.
                rig = std::make_unique<Rig> (switchParameters(), pluginIds(),
                                             std::initializer_list<std::pair<const char*, float>> { { "link", c.link }, { "msMode", c.ms } });
            }
            else
            {
                rig = std::make_unique<Rig> (switchParameters(), pluginIds());
                rig->setPlain ("link", c.link);
                rig->setPlain ("msMode", c.ms);
            }

            auto& s = rig->s();
            EXPECT_EQ (s.getLaneMode(), c.mode);
            EXPECT_EQ (shown (*rig), (Shown { c.title0, c.title1, c.mode == 0, false, false }));
            EXPECT_EQ (s.getLanes().getLaneAccent (0), accentColor (c.role0));
            EXPECT_EQ (s.getLanes().getLaneAccent (1), accentColor (c.role1));

            auto& io = s.getIoPanel();
            // Each lane's accent role also colours that lane's input and output gain knobs.
            EXPECT_EQ (io.getInputGain1().getAccentRole(), c.role0);
            EXPECT_EQ (io.getOutputGain1().getAccentRole(), c.role0);
            EXPECT_EQ (io.getInputGain2().getAccentRole(), c.role1);
            EXPECT_EQ (io.getOutputGain2().getAccentRole(), c.role1);
            EXPECT_EQ (io.getInputGain2().isVisible(), c.mode != 0);
            // The first gain knob is 90 px wide alone and 86 px beside a second one.
            EXPECT_EQ (io.getInputGain1().getWidth(), c.mode == 0 ? 90 : 86);
            EXPECT_EQ (rig->link().getToggleState(), c.link > 0.5f);
            EXPECT_EQ (rig->ms().getToggleState(), c.ms > 0.5f);
        }
}

// Each click flips one 0/1 parameter inside one begin/end gesture. Link, M/S and both gain links
// run onLanesChanged, the auto-gain switches run onAutoGainChanged, and bypass runs neither; a
// second click restores the value and doubles the counts.
TEST (EffectEditorScaffold, ClicksWriteTheirParameterAndCallTheirCallback)
{
    const struct
    {
        const char* id;
        std::function<juce::Button&(Rig&)> button;
        int lanesCalls, autoGainCalls;
    } cases[] = {
        { "bypass", [] (Rig& r) -> juce::Button& { return r.bypass(); }, 0, 0 },
        { "link", [] (Rig& r) -> juce::Button& { return r.link(); }, 1, 0 },
        { "msMode", [] (Rig& r) -> juce::Button& { return r.ms(); }, 1, 0 },
        { "inGainLink", [] (Rig& r) -> juce::Button& { return r.s().getIoPanel().getInputLinkButton(); }, 1, 0 },
        { "outGainLink", [] (Rig& r) -> juce::Button& { return r.s().getIoPanel().getOutputLinkButton(); }, 1, 0 },
        { "inAutoGain", [] (Rig& r) -> juce::Button& { return r.s().getIoPanel().getInputAutoGainButton(); }, 0, 1 },
        { "outAutoGain", [] (Rig& r) -> juce::Button& { return r.s().getIoPanel().getOutputAutoGainButton(); }, 0, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        Rig rig (switchParameters(), pluginIds());
        auto& button = c.button (rig);
        const auto before = rig.plain (c.id);
        EXPECT_EQ (button.getToggleState(), before > 0.5f);

        click (button);
        // The switches are booleans, so 1 - before is the flipped value.
        EXPECT_EQ (rig.plain (c.id), 1.0f - before);
        EXPECT_EQ (button.getToggleState(), before < 0.5f);
        EXPECT_EQ (rig.processor.gestureBeginCount (c.id), 1);
        EXPECT_EQ (rig.processor.gestureEndCount (c.id), 1);
        EXPECT_EQ (rig.lanesChanged, c.lanesCalls);
        EXPECT_EQ (rig.autoGainChanged, c.autoGainCalls);

        click (button);
        EXPECT_EQ (rig.plain (c.id), before);
        EXPECT_EQ (rig.lanesChanged, 2 * c.lanesCalls);
        EXPECT_EQ (rig.autoGainChanged, 2 * c.autoGainCalls);
    }
}

// Each callback reads the display, so the titles and auto-gain flags must already be updated when
// it runs.
TEST (EffectEditorScaffold, ClicksUpdateTheLayoutBeforeTheCallbacksRun)
{
    Rig rig (switchParameters(), pluginIds());
    Shown atCallback {};
    rig.s().onLanesChanged = [&] { atCallback = shown (rig); };
    rig.s().onAutoGainChanged = [&] { atCallback = shown (rig); };

    click (rig.link());
    EXPECT_EQ (atCallback, (Shown { "LEFT", "RIGHT", false, false, false }));
    click (rig.ms());
    EXPECT_EQ (atCallback, (Shown { "MID", "SIDE", false, false, false }));
    click (rig.s().getIoPanel().getOutputAutoGainButton());
    EXPECT_EQ (atCallback, (Shown { "MID", "SIDE", false, false, true }));
}

// Only the I/O panel's controls are bound: clicks on the global panel's own auto-gain and link
// buttons leave inAutoGain at 0 and outGainLink at its default 1, and its knob has no handler.
TEST (EffectEditorScaffold, GlobalPanelsOwnGainControlsStayUnbound)
{
    Rig rig (switchParameters(), pluginIds());
    auto& global = rig.s().getGlobalPanel();
    click (global.getInputAutoGainButton());
    click (global.getOutputLinkButton());
    EXPECT_EQ (rig.plain ("inAutoGain"), 0.0f);
    EXPECT_EQ (rig.plain ("outGainLink"), 1.0f);
    EXPECT_FALSE (global.getInputGain1().onValueChange);
}

TEST (EffectEditorScaffold, ChangesFromOutsideAClickShowTheNewValue)
{
    // Host and preset changes reach the display through the button attachments while the
    // parameter state's own copy of the value is still the old one.
    const struct
    {
        const char* id;
        float from, to;
        Shown expected;
    } cases[] = {
        { "inAutoGain", 1, 0, { "STEREO", "", true, false, false } },
        { "inAutoGain", 0, 1, { "STEREO", "", true, true, false } },
        { "outAutoGain", 1, 0, { "STEREO", "", true, false, false } },
        { "link", 1, 0, { "LEFT", "RIGHT", false, false, false } },
        { "link", 0, 1, { "STEREO", "", true, false, false } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.from) + " -> " + juce::String (c.to));
        Rig rig (switchParameters(), pluginIds(), { { c.id, c.from } });
        rig.setPlain (c.id, c.to);
        EXPECT_EQ (shown (rig), c.expected);
    }

    {
        SCOPED_TRACE ("M/S switched on by the host with link off");
        // link starts off, since link on would keep the stereo layout whatever M/S does.
        Rig rig (switchParameters(), pluginIds(), { { "link", 0 } });
        rig.setPlain ("msMode", 1);
        EXPECT_EQ (shown (rig), (Shown { "MID", "SIDE", false, false, false }));
    }

    {
        SCOPED_TRACE ("preset load through the parameter state");
        Rig rig (switchParameters(), pluginIds(), { { "inAutoGain", 1 } });
        ASSERT_TRUE (shown (rig).inputAuto);
        // Changes the stored value in a copy of the state tree, loads it back and pumps, as a
        // preset load does; the first input gain must then return to its manual-gain bounds.
        auto tree = rig.processor.state().copyState();
        tree.getChildWithProperty ("id", "inAutoGain").setProperty ("value", 0.0f, nullptr);
        rig.processor.state().replaceState (tree);
        pumpMessages (0);
        ASSERT_EQ (rig.plain ("inAutoGain"), 0.0f);
        EXPECT_FALSE (shown (rig).inputAuto);
        EXPECT_EQ (rig.s().getIoPanel().getInputGain1().getBounds(), R (85, 38, 90, 104));
    }
}

TEST (EffectEditorScaffold, RefreshReadsChangesNotYetDelivered)
{
    Rig rig (switchParameters(), pluginIds());
    // Set on another thread, so no message is pumped and the button attachment has not yet
    // delivered the change.
    std::thread host ([&] { rig.setPlain ("inAutoGain", 1); });
    host.join();
    // The attachment has not delivered the change yet; refresh reads the parameter directly.
    EXPECT_FALSE (rig.s().getIoPanel().getInputAutoGainButton().getToggleState());
    // refresh reads the parameter directly, so the display updates before delivery; the button
    // catches up once the loop runs.
    rig.s().refresh();
    EXPECT_TRUE (shown (rig).inputAuto);
    EXPECT_TRUE (pumpUntil ([&rig] { return rig.s().getIoPanel().getInputAutoGainButton().getToggleState(); }, 1000));
}

// With msMode as a choice, the M/S button is on only at the index msModeChoiceValue names, 1
// unless set; indices 0 and 2 both read as off and give lane mode 1, as link is off.
TEST (EffectEditorScaffold, MsModeAsChoice)
{
    const struct
    {
        float index;
        bool on;
        int mode;
    } cases[] = {
        { 0, false, 1 },
        { 1, true, 2 },
        { 2, false, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        Rig rig (msChoiceParameters(), pluginIds(), { { "link", 0 }, { "msMode", c.index } });
        EXPECT_EQ (rig.ms().getToggleState(), c.on);
        EXPECT_EQ (rig.s().getLaneMode(), c.mode);

        // Clicking turns M/S on (index 1) from any other index, and off (index 0).
        click (rig.ms());
        // The click writes index 1 from any other index and 0 from index 1, inside one gesture.
        EXPECT_EQ (rig.plain ("msMode"), c.on ? 0.0f : 1.0f);
        EXPECT_EQ (rig.ms().getToggleState(), ! c.on);
        EXPECT_EQ (rig.s().getLaneMode(), c.on ? 1 : 2);
        EXPECT_EQ (rig.processor.gestureBeginCount ("msMode"), 1);
        EXPECT_GE (rig.lanesChanged, 1);
    }

    {
        SCOPED_TRACE ("host change");
        Rig rig (msChoiceParameters(), pluginIds(), { { "link", 0 } });
        rig.setPlain ("msMode", 1);
        EXPECT_TRUE (rig.ms().getToggleState());
        EXPECT_EQ (shown (rig), (Shown { "MID", "SIDE", false, false, false }));
        // A host change runs onLanesChanged too, once here.
        EXPECT_EQ (rig.lanesChanged, 1);

        rig.setPlain ("link", 1); // link still wins
        EXPECT_EQ (rig.s().getLaneMode(), 0);
    }

    {
        SCOPED_TRACE ("another choice index means M/S");
        auto ids = pluginIds();
        // With index 2 meaning M/S, a start at index 1 reads as off, and a click writes 2.
        ids.msModeChoiceValue = 2;
        Rig rig (msChoiceParameters(), ids, { { "link", 0 }, { "msMode", 1 } });
        EXPECT_FALSE (rig.ms().getToggleState());
        EXPECT_EQ (rig.s().getLaneMode(), 1);
        click (rig.ms());
        EXPECT_EQ (rig.plain ("msMode"), 2.0f);
        EXPECT_EQ (rig.s().getLaneMode(), 2);
    }
}

// A lane-mode choice replaces both switches: index 0 is link only, 1 neither, 2 both, 3 M/S only,
// and an index matching none reads as neither.
TEST (EffectEditorScaffold, LaneModeChoiceDrivesBothButtons)
{
    auto ids = pluginIds();
    ids.laneModeChoice = "laneMode";

    const struct
    {
        float index;
        bool link, ms;
        int mode;
    } states[] = {
        { 0, true, false, 0 },
        { 1, false, false, 1 },
        { 2, true, true, 0 },
        { 3, false, true, 2 },
        { 7, false, false, 1 }, // matches no entry
    };
    for (const auto& c : states)
    {
        SCOPED_TRACE (c.index);
        Rig rig (laneModeParameters(), ids, { { "laneMode", c.index } });
        EXPECT_EQ (rig.link().getToggleState(), c.link);
        EXPECT_EQ (rig.ms().getToggleState(), c.ms);
        EXPECT_EQ (rig.s().getLaneMode(), c.mode);
        EXPECT_EQ (shown (rig).single, c.mode == 0);

        // The same when the value arrives after building.
        Rig later (laneModeParameters(), ids, { { "laneMode", 5 } });
        later.setPlain ("laneMode", c.index);
        EXPECT_EQ (later.link().getToggleState(), c.link);
        EXPECT_EQ (later.ms().getToggleState(), c.ms);
        EXPECT_EQ (later.s().getLaneMode(), c.mode);
        EXPECT_EQ (shown (later).title0, rig.s().getLanes().getTitleLabel (0).getText());
        EXPECT_GE (later.lanesChanged, 1);
    }

    // A click flips one flag of the current combination and writes the index of the result: from 2
    // (both on) an M/S click leaves link only, index 0; from 0 a link click leaves neither, index
    // 1.
    const struct
    {
        float start;
        bool clickLink;
        float written;
    } clicks[] = {
        { 2, false, 0 }, // M/S off with link on
        { 2, true, 3 },  // link off with M/S on
        { 1, true, 0 },
        { 1, false, 3 },
        { 3, true, 2 },
        { 0, true, 1 },
    };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE (juce::String (c.start) + (c.clickLink ? " link" : " M/S"));
        Rig rig (laneModeParameters(), ids, { { "laneMode", c.start } });
        click (c.clickLink ? rig.link() : rig.ms());
        EXPECT_EQ (rig.plain ("laneMode"), c.written);
        EXPECT_EQ (rig.processor.gestureBeginCount ("laneMode"), 1);
        EXPECT_GE (rig.lanesChanged, 1);
        // The separate switches are not touched.
        EXPECT_EQ (rig.plain ("link"), 1.0f);
        EXPECT_EQ (rig.plain ("msMode"), 0.0f);
    }

    {
        SCOPED_TRACE ("custom choice indices");
        auto custom = ids;
        // Custom indices in the table's order: 6 link only, 4 neither, 5 both, 7 M/S only. From 5
        // a link click leaves M/S only and writes 7; an M/S click then leaves neither and writes
        // 4, giving LEFT.
        const int values[4] = { 6, 4, 5, 7 };
        std::copy (std::begin (values), std::end (values), custom.laneModeChoiceValues);
        Rig rig (laneModeParameters(), custom, { { "laneMode", 5 } });
        EXPECT_TRUE (rig.link().getToggleState());
        EXPECT_TRUE (rig.ms().getToggleState());
        EXPECT_EQ (rig.s().getLaneMode(), 0);
        click (rig.link());
        EXPECT_EQ (rig.plain ("laneMode"), 7.0f);
        EXPECT_EQ (rig.s().getLaneMode(), 2);
        click (rig.ms());
        EXPECT_EQ (rig.plain ("laneMode"), 4.0f);
        EXPECT_EQ (shown (rig).title0, "LEFT");
    }
}

TEST (EffectEditorScaffold, LaneModeChoiceWithUnknownIdDisablesBothButtons)
{
    auto ids = pluginIds();
    ids.laneModeChoice = "missing";
    Rig rig (laneModeParameters(), ids);
    EXPECT_FALSE (rig.link().isEnabled());
    EXPECT_FALSE (rig.ms().isEnabled());
    EXPECT_EQ (rig.s().getLaneMode(), 0); // an absent choice reads as index 0, which is c0
}

// The power buttons are inverted: a button is lit while its lane parameter is 0, so lane2On at 1
// leaves the second button dark.
TEST (EffectEditorScaffold, LanePowerButtonsAreLitWhileTheirParameterIsOff)
{
    auto ids = pluginIds();
    ids.lane1Enable = "lane1On";
    ids.lane2Enable = "lane2On";
    Rig rig (switchParameters(), ids, { { "lane2On", 1 } });

    EXPECT_TRUE (rig.power (0).getToggleState());
    EXPECT_FALSE (rig.power (1).getToggleState());

    // A click writes 1 in one gesture and runs onLanesChanged once.
    click (rig.power (0));
    EXPECT_EQ (rig.plain ("lane1On"), 1.0f);
    EXPECT_FALSE (rig.power (0).getToggleState());
    EXPECT_EQ (rig.processor.gestureBeginCount ("lane1On"), 1);
    EXPECT_EQ (rig.processor.gestureEndCount ("lane1On"), 1);
    EXPECT_EQ (rig.lanesChanged, 1);

    click (rig.power (0));
    EXPECT_EQ (rig.plain ("lane1On"), 0.0f);
    EXPECT_TRUE (rig.power (0).getToggleState());

    rig.setPlain ("lane2On", 0);
    EXPECT_TRUE (rig.power (1).getToggleState());

    // Without lane ids (the default) both power buttons are disabled.
    Rig plain (switchParameters(), pluginIds());
    EXPECT_FALSE (plain.power (0).isEnabled());
    EXPECT_FALSE (plain.power (1).isEnabled());
}

TEST (EffectEditorScaffold, MissingIdsDisableTheirControls)
{
    // Runs twice: null ids and ids that name no parameter must both disable their controls.
    for (const auto* missing : { static_cast<const char*> (nullptr), "missing" })
    {
        SCOPED_TRACE (missing == nullptr ? "null ids" : "unknown ids");
        Ids ids;
        ids.bypass = ids.link = ids.msMode = ids.lane1Enable = ids.lane2Enable = missing;
        ids.inputGainLink = ids.outputGainLink = ids.inputAutoGain = ids.outputAutoGain = missing;
        ids.inputGain1 = ids.inputGain2 = ids.outputGain1 = ids.outputGain2 = missing;
        Rig rig (switchParameters(), ids);
        auto& io = rig.s().getIoPanel();

        for (auto* button : { &rig.bypass(), &rig.link(), &rig.power (0), &rig.power (1),
                              static_cast<juce::Button*> (&io.getInputLinkButton()), static_cast<juce::Button*> (&io.getOutputLinkButton()),
                              static_cast<juce::Button*> (&io.getInputAutoGainButton()), static_cast<juce::Button*> (&io.getOutputAutoGainButton()) })
            EXPECT_FALSE (button->isEnabled()) << button->getName();
        for (auto* knob : { &io.getInputGain1(), &io.getInputGain2(), &io.getOutputGain1(), &io.getOutputGain2() })
            EXPECT_FALSE (knob->isEnabled());

        // M/S without an id stays enabled and unbound: clicking it only toggles the button.
        EXPECT_TRUE (rig.ms().isEnabled());
        click (rig.ms());
        EXPECT_TRUE (rig.ms().getToggleState());
        EXPECT_EQ (rig.plain ("msMode"), 0.0f);
        EXPECT_EQ (rig.s().getLaneMode(), 1); // absent link and M/S read as off

        // An unbound knob writes nothing, whatever happens to it.
        SyntheticMouse mouse (io.getInputGain1());
        // Drag and double-click on the unbound knob must open no gesture and leave the gain at 0
        // dB.
        mouse.dragGesture ({ 40, 60 }, { 40, 10 });
        mouse.doubleClick ({ 40, 60 });
        EXPECT_EQ (rig.processor.gestureBeginCount ("inGain1"), 0);
        EXPECT_EQ (rig.plain ("inGain1"), 0.0f);
        EXPECT_FALSE (io.getInputGain1().onValueChange);
        EXPECT_FALSE (io.getInputGain1().onDoubleClick);
    }
}

TEST (EffectEditorScaffold, KnobShowsTheParameterValueAndText)
{
    Rig rig (switchParameters(), pluginIds(), { { "inGain1", -12 }, { "outGain2", 6 } });
    auto& io = rig.s().getIoPanel();
    // -12 dB in -24..24 normalises to 12 / 48 = 0.25, and 6 dB to 30 / 48 = 0.625.
    EXPECT_FLOAT_EQ (io.getInputGain1().getValue(), 0.25f);
    EXPECT_EQ (io.getInputGain1().getValueText(), rig.textOf ("inGain1"));
    EXPECT_EQ (io.getInputGain1().getValueText(), "-12.0000000");
    EXPECT_FLOAT_EQ (io.getOutputGain2().getValue(), 0.625f);
    EXPECT_EQ (io.getOutputGain2().getValueText(), rig.textOf ("outGain2"));
    EXPECT_FLOAT_EQ (io.getInputGain2().getValue(), 0.5f);

    rig.setPlain ("inGain2", 24);
    // 24 dB is the top of the range, 1.0.
    EXPECT_FLOAT_EQ (io.getInputGain2().getValue(), 1.0f);
    EXPECT_EQ (io.getInputGain2().getValueText(), rig.textOf ("inGain2"));
}

TEST (EffectEditorScaffold, KnobDragIsOneGesture)
{
    Rig rig (switchParameters(), pluginIds(), { { "link", 0 } });
    auto& knob = rig.s().getIoPanel().getOutputGain2();
    ParameterLog log (*rig.processor.parameter ("outGain2"));

    SyntheticMouse mouse (knob);
    // Six moves from y 60 up to y 4 inside one press, which must yield a single begin/end pair.
    mouse.dragGesture ({ 40, 60 }, { 40, 4 }, 6);

    EXPECT_EQ (rig.processor.gestureBeginCount ("outGain2"), 1);
    EXPECT_EQ (rig.processor.gestureEndCount ("outGain2"), 1);
    const auto kinds = log.kinds();
    ASSERT_GE (kinds.size(), 3);
    EXPECT_EQ (kinds[0], "begin");
    EXPECT_EQ (kinds[kinds.size() - 1], "end");
    // Searching from index 1 finds no second begin, so the moves stay inside the first gesture.
    EXPECT_EQ (kinds.indexOf ("begin", false, 1), -1);

    EXPECT_NEAR (rig.processor.normalisedValue ("outGain2"), 0.9f, 1.0e-5f); // 56 px of a 140-px range
    EXPECT_NEAR (knob.getValue(), rig.processor.normalisedValue ("outGain2"), 1.0e-6f);
    EXPECT_EQ (knob.getValueText(), rig.textOf ("outGain2"));
    // No other parameter moved.
    EXPECT_EQ (rig.plain ("outGain1"), 0.0f);
}

TEST (EffectEditorScaffold, DoubleClickResetsToTheDefaultInOneGesture)
{
    Rig rig (switchParameters(), pluginIds(), { { "inGain1", 18 } });
    auto& knob = rig.s().getIoPanel().getInputGain1();
    auto* parameter = rig.processor.parameter ("inGain1");

    {
        ParameterLog log (*parameter);
        // Called directly, the reset writes the 0 dB default, normalised 0.5, inside its own
        // gesture.
        knob.onDoubleClick();
        EXPECT_EQ (log.kinds().joinIntoString (" "), "begin set end");
        EXPECT_EQ (rig.plain ("inGain1"), 0.0f);
        EXPECT_FLOAT_EQ (knob.getValue(), 0.5f);
        EXPECT_EQ (knob.getValueText(), rig.textOf ("inGain1"));
    }

    // Through the mouse the presses around it open and close gestures of their own, without writes.
    rig.setPlain ("inGain1", -6);
    ParameterLog log (*parameter);
    SyntheticMouse mouse (knob);
    mouse.doubleClick ({ 40, 50 });
    EXPECT_EQ (rig.plain ("inGain1"), 0.0f);
    EXPECT_EQ (knob.getValueText(), rig.textOf ("inGain1"));
    // Through the mouse, each of the two presses opens and closes an empty gesture before the
    // reset's begin, set, end.
    EXPECT_EQ (log.kinds().joinIntoString (" "), "begin end begin end begin set end");
}

TEST (EffectEditorScaffold, KnobFollowsChangesFromAnotherThread)
{
    Rig rig (switchParameters(), pluginIds());
    auto& knob = rig.s().getIoPanel().getOutputGain1();

    std::thread automation ([&] { rig.setPlain ("outGain1", 12); });
    automation.join();
    // Set from another thread, the value reaches the knob only when the message thread runs; 12 dB
    // then gives 0.75.
    EXPECT_FLOAT_EQ (knob.getValue(), 0.5f); // delivered on the message thread only

    EXPECT_TRUE (pumpUntil ([&] { return knob.getValue() == 0.75f; }, 2000));
    EXPECT_EQ (knob.getValueText(), rig.textOf ("outGain1"));
}

TEST (EffectEditorScaffold, LayoutOfLanesAndRightColumn)
{
    Rig rig (switchParameters(), pluginIds());
    auto& s = rig.s();
    // At 1648 wide the right column is 260 wide at x = 1648 - 260 = 1388, and the lanes end 8 px
    // before it at 1380. The global panel is 348 tall and the I/O panel starts 8 lower at 356,
    // taking the remaining 779 - 356 = 423.
    EXPECT_EQ (s.getLanes().getBounds(), R (0, 0, 1380, 779));
    EXPECT_EQ (s.getGlobalPanel().getBounds(), R (1388, 0, 260, 348));
    EXPECT_EQ (s.getIoPanel().getBounds(), R (1388, 356, 260, 423));

    s.setSize (200, 300);
    // At 200 x 300 the lanes would get 200 - 260 - 8 < 0 and keep zero width; the column moves to
    // x = 200 - 260 = -60 and the I/O panel's height 300 - 356 stays at zero.
    EXPECT_EQ (s.getLanes().getBounds(), R (0, 0, 0, 300));
    EXPECT_EQ (s.getGlobalPanel().getBounds(), R (-60, 0, 260, 348));
    EXPECT_EQ (s.getIoPanel().getBounds(), R (-60, 356, 260, 0));
}
} // namespace effect_editor_scaffold_test
