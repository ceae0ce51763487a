#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/ChannelLinkTables.h"
#include "editor/ControlArea.h"
#include "editor/EqCurveView.h"
#include "support/ImageProbe.h"
#include "support/MessagePump.h"
#include "ui_kit/style/Theme.h"

#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::testing;
namespace style = harrowvane::ui_velmar::style;

class EditorReactionsTest : public ::testing::Test
{
protected:
    // On the message thread the window follows once the notification has returned, from the
    // message loop.
    void set (const char* id, float value)
    {
        param (id).setValueNotifyingHost (value);
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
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
// Marks the span of a parameter's notification. The framework calls a parameter's listeners
// newest first, the parameter state's adapter (the oldest) last, and that adapter calls the
// state's listeners newest first too: a parameter listener newer than every other one opens the
// span, and a state listener older than the editor's closes it.
struct NotificationSpan final : juce::AudioProcessorValueTreeState::Listener,
                                juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { inside = true; }
    void parameterChanged (const juce::String&, float) override { inside = false; }
    void parameterGestureChanged (int, bool) override {}

    bool inside = false;
};

// Counts what the window does while inside is set: a component moved, resized or shown or
// hidden (a relayout), a button clicked (its listeners and onClick).
struct WindowWatch final : juce::ComponentListener,
                           juce::Button::Listener
{
    WindowWatch (juce::Component& root, const bool& insideToUse) : inside (insideToUse) { watch (root); }

    ~WindowWatch() override
    {
        for (auto& c : components)
            if (c != nullptr)
                c->removeComponentListener (this);
        for (auto& [b, onClick] : buttons)
            if (b != nullptr)
            {
                b->removeListener (this);
                b->onClick = onClick;
            }
    }

    void watch (juce::Component& c)
    {
        c.addComponentListener (this);
        components.push_back (&c);
        if (auto* button = dynamic_cast<juce::Button*> (&c))
        {
            button->addListener (this);
            buttons.push_back ({ button, button->onClick });
            button->onClick = [this, previous = button->onClick] {
                note (0);
                if (previous)
                    previous();
            };
        }
        for (auto* child : c.getChildren())
            watch (*child);
    }

    void note (int) { (inside ? during : after)++; }
    void componentMovedOrResized (juce::Component&, bool, bool) override { note (0); }
    void componentVisibilityChanged (juce::Component&) override { note (0); }
    void buttonClicked (juce::Button*) override { note (0); }

    const bool& inside;
    int during = 0, after = 0;
    std::vector<juce::Component::SafePointer<juce::Component>> components;
    std::vector<std::pair<juce::Component::SafePointer<juce::Button>, std::function<void()>>> buttons;
};

TEST (EditorReactionsNotification, NothingIsLaidOutOrClickedWhileAParameterNotifies)
{
    // The audio thread takes a parameter's listener lock for its own change of it, and waits
    // while the message thread's notification holds it: the window reacts after it has returned.
    BrackenmoorProcessor processor;
    auto& state = processor.getValueTreeState();
    NotificationSpan span;
    for (auto* p : processor.getParameters())
        state.addParameterListener (dynamic_cast<juce::RangedAudioParameter*> (p)->paramID, &span);
    auto editor = std::make_unique<BrackenmoorEditor> (processor);
    pumpMessages (0);
    // After whatever the editor added meanwhile.
    const auto openSpanFirst = [&processor, &span] {
        for (auto* p : processor.getParameters())
        {
            p->removeListener (&span);
            p->addListener (&span);
        }
    };

    {
        WindowWatch watch (*editor, span.inside);
        for (auto* p : processor.getParameters())
        {
            const auto& id = dynamic_cast<juce::RangedAudioParameter*> (p)->paramID;
            for (const auto value : { p->getValue() >= 0.5f ? 0.0f : 1.0f, p->getDefaultValue() })
            {
                openSpanFirst();
                p->setValueNotifyingHost (value);
                EXPECT_FALSE (span.inside) << id << ": the span ends with the notification";
                pumpMessages (0);
            }
            EXPECT_EQ (watch.during, 0) << id;
        }
        // The reactions came, from the message loop: link and auto gain relay the window out,
        // the buttons follow their parameters.
        EXPECT_GT (watch.after, 0);
    }

    // The window itself follows, once the loop has run.
    auto& link = *state.getParameter ("link");
    link.setValueNotifyingHost (0.0f);
    EXPECT_FALSE (editor->getLaneUpperHolder (1).isVisible()) << "not inside the notification";
    pumpMessages (0);
    EXPECT_TRUE (editor->getLaneUpperHolder (1).isVisible());

    for (auto* p : processor.getParameters())
    {
        p->removeListener (&span);
        state.removeParameterListener (dynamic_cast<juce::RangedAudioParameter*> (p)->paramID, &span);
    }
}
} // namespace
