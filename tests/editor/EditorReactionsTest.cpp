#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/ChannelLinkTables.h"
#include "editor/ControlArea.h"
#include "editor/EqCurveView.h"
#include "support/ImageProbe.h"
#include "support/MessagePump.h"
#include "ui_kit/style/Theme.h"

#include <thread>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::testing;
namespace style = harrowvane::ui_velmar::style;

class EditorReactionsTest : public ::testing::Test
{
protected:
    // The window follows once the notification has returned, from the message loop.
    void set (const char* id, float value)
    {
        param (id).setValueNotifyingHost (value);
        pumpMessages (0);
    }
    juce::RangedAudioParameter& param (const char* id) { return *processor.getValueTreeState().getParameter (id); }

    void setMode (float link, float msMode)
    {
        set ("link", link);
        set ("msMode", msMode);
        pumpMessages (0);
    }

    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor = std::make_unique<BrackenmoorEditor> (processor);
};

TEST_F (EditorReactionsTest, ModeLettersRolesAndMeterColours)
{
    const struct
    {
        float link, msMode;
        LaneMode mode;
        const char *letterA, *letterB;
    } cases[] {
        { 0.0f, 1.0f, LaneMode::MidSide, "M", "S" },
        { 0.0f, 0.0f, LaneMode::LeftRight, "L", "R" },
        { 1.0f, 1.0f, LaneMode::Stereo, "M", "S" }, // M/S letters stay; only lane A shows
        { 1.0f, 0.0f, LaneMode::Stereo, "L", "R" },
    };

    for (const auto& c : cases)
    {
        setMode (c.link, c.msMode);
        const auto context = juce::String ("link ") + juce::String (c.link) + " msMode " + juce::String (c.msMode);
        EXPECT_EQ (editor->currentLaneMode(), c.mode) << context;
        EXPECT_EQ (editor->getLaneLabel (0).getText(), c.letterA) << context;
        EXPECT_EQ (editor->getLaneLabel (1).getText(), c.letterB) << context;
        EXPECT_EQ (editor->getLaneLabel (1).isVisible(), c.mode != LaneMode::Stereo) << context;

        const auto roles = channellink::accentRolesFor (c.mode);
        for (size_t lane = 0; lane < 2; ++lane)
        {
            EXPECT_EQ (editor->getShelfFreqKnob (2 * lane).getAccentRole(), roles.lowShelf[lane]) << context;
            EXPECT_EQ (editor->getShelfGainKnob (2 * lane).getAccentRole(), roles.lowShelf[lane]) << context;
            EXPECT_EQ (editor->getShelfFreqKnob (2 * lane + 1).getAccentRole(), roles.highShelf[lane]) << context;
            for (size_t band = 0; band < 3; ++band)
                EXPECT_EQ (editor->getBandSection (3 * lane + band)->getAccentColour(), style::accentColor (roles.bands[lane][band]))
                    << context << " band " << band;
            for (size_t band = 0; band < 3; ++band)
                EXPECT_EQ (editor->getBroadButton (lane, band)->isVisible(), lane == 0 || c.mode != LaneMode::Stereo) << context;
        }

        const auto [meterA, meterB] = channellink::outputMeterColours (c.mode);
        EXPECT_EQ (editor->getScaffold()->getOutputMeters().getMeter (0).getColour(), meterA) << context;
        EXPECT_EQ (editor->getScaffold()->getOutputMeters().getMeter (1).getColour(), meterB) << context;
    }
}

TEST_F (EditorReactionsTest, BroadSwitchTurnsTheBandwidthReadoutIntoTheQFigure)
{
    setMode (0.0f, 0.0f);
    const struct
    {
        const char *broadId, *bandwidthId;
        size_t section;
    } bands[] { { "bbLoL", "loBwL", 0 }, { "bbMidL", "midBwL", 1 }, { "bbHiR", "hiBwR", 5 } };

    for (const auto& b : bands)
    {
        set (b.bandwidthId, 0.5f); // the third bandwidth step
        set (b.broadId, 1.0f);
        auto& knob = editor->getBandSection (b.section)->knob (2);
        EXPECT_EQ (knob.getValueText(), "0.18") << b.broadId;

        set (b.broadId, 0.0f);
        auto& bw = param (b.bandwidthId);
        EXPECT_EQ (knob.getValueText(), bw.getText (bw.getValue(), 0)) << b.broadId;
    }
}

TEST_F (EditorReactionsTest, TheEditorMirrorsALinkedPairAfterTheChange)
{
    setMode (1.0f, 0.0f);
    set ("midGainR", 0.9f);
    pumpMessages (0);
    EXPECT_FLOAT_EQ (param ("midGainL").getValue(), param ("midGainR").getValue());

    setMode (0.0f, 0.0f);
    const auto before = param ("midGainR").getValue();
    set ("midGainL", 0.1f);
    pumpMessages (0);
    EXPECT_EQ (param ("midGainR").getValue(), before);
}

TEST_F (EditorReactionsTest, LinkAutomatedFromAnotherThreadUpdatesTheWindowOnTheMessageThread)
{
    setMode (1.0f, 0.0f);
    ASSERT_FALSE (editor->getLaneUpperHolder (1).isVisible());

    std::thread host ([this] {
        set ("link", 0.0f);
        set ("bbMidL", 1.0f);
    });
    host.join();
    // Nothing has touched the window yet; the posted refresh does.
    EXPECT_FALSE (editor->getLaneUpperHolder (1).isVisible());
    EXPECT_TRUE (pumpUntil ([this] { return editor->getLaneUpperHolder (1).isVisible(); }, 2000));
    EXPECT_TRUE (pumpUntil ([this] { return editor->getBandSection (1)->knob (2).getValueText().startsWith ("0."); }, 2000));

    // A change posted just before the window closes runs nothing afterwards.
    std::thread late ([this] {
        set ("link", 1.0f);
        set ("msMode", 1.0f);
    });
    late.join();
    editor.reset();
    pumpMessages (20);
}
} // namespace
