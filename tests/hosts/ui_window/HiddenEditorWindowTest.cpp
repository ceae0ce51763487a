#include "WindowTestEnvironment.h"
#include "X11Probe.h"

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/EqCurveView.h"
#include "ui_kit/controls/KnobControl.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

namespace hidden_editor_window_test
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::testing;
using harrowvane::ui_velmar::controls::KnobControl;

// Lies over the whole editor and paints nothing: it is painted whenever any part of the window
// is, last, and so sees what the views below it have just painted with.
class PaintProbe : public juce::Component
{
public:
    PaintProbe() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        if (onPaint)
            onPaint (g.getClipBounds());
    }

    int paints = 0;
    std::function<void (juce::Rectangle<int>)> onPaint;
};

// The editor embedded in a plain X window of a host's, as both plug-in clients embed it, with
// audio going through the processor between the message loop's turns.
class HiddenEditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasDisplay)
            GTEST_SKIP() << "no X display";

        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        hostWindow = x11_probe::createWindow (836, 476);
        ASSERT_NE (hostWindow, 0u);

        editor = std::make_unique<BrackenmoorEditor> (processor);
        for (size_t lane = 0; lane < 2; ++lane)
            editor->getCurveView (lane)->setClock ([this] {
                ++traceUpdates;
                return juce::Time::getMillisecondCounterHiRes();
            });
        editor->addAndMakeVisible (probe);
        probe.setBounds (editor->getLocalBounds());
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0, reinterpret_cast<void*> (hostWindow));
        editor->setVisible (true);
        ASSERT_TRUE (pumpUntil ([this] { return editor->isShowing() && probe.paints > 0; }, 10000));
    }

    void TearDown() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();
        editor.reset();
        x11_probe::destroyWindow (hostWindow);
        pumpMessages (0);
    }

    // A block of the given level: noise, so that every tick has new spectra to draw.
    void play (float level)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, level * (random.nextFloat() - 0.5f));
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    // Runs the loop for the time given with audio of the given level going on.
    void playFor (int milliseconds, float level)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (juce::Time::getMillisecondCounter() < end)
        {
            play (level);
            pumpMessages (20);
        }
    }

    static constexpr int blockSize = 2048;
    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor;
    PaintProbe probe;
    unsigned long hostWindow = 0;
    int traceUpdates = 0;
    juce::Random random { 7 };
};

TEST_F (HiddenEditorWindowTest, WhileTheWindowCannotBeSeenNothingIsDrawnAndOnceItCanTheFirstFrameIsCurrent)
{
    const struct
    {
        const char* name;
        std::function<void (bool)> show;
    } ways[] {
        { "the host's window unmapped", [this] (bool seen) { x11_probe::setWindowMapped (hostWindow, seen); } },
        // What the CLAP client does on the host's hide() and show().
        { "the editor hidden", [this] (bool seen) { editor->setVisible (seen); } },
    };

    auto* lane = editor->getCurveView (0);
    const auto loudest = [] (const auto& levels) { return *std::max_element (levels.begin(), levels.end()); };
    auto* gain = processor.getValueTreeState().getParameter ("midGainL");
    ASSERT_NE (gain, nullptr);
    const KnobControl* gainKnob = nullptr;
    std::function<void (juce::Component&)> findKnob = [&] (juce::Component& c) {
        if (auto* knob = dynamic_cast<const KnobControl*> (&c); knob != nullptr && juce::String (editor->parameterIdForKnob (knob)) == "midGainL")
            gainKnob = knob;
        for (auto* child : c.getChildren())
            findKnob (*child);
    };
    findKnob (*editor);
    ASSERT_NE (gainKnob, nullptr);

    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);

        // Open, with loud audio drawn.
        playFor (300, 1.0f);
        ASSERT_GT (loudest (lane->getInputDisplay()), -40.0f) << "the spectrum is drawn while the window is seen";
        ASSERT_FALSE (editor->isDrawingPaused());

        way.show (false);
        // A tick to notice, and a paint already asked for to land.
        playFor (150, 1.0f);
        EXPECT_TRUE (editor->isDrawingPaused());
        probe.paints = 0;
        traceUpdates = 0;
        playFor (1000, 1.0f);
        EXPECT_EQ (probe.paints, 0) << "paints while the window cannot be seen";
        EXPECT_EQ (traceUpdates, 0) << "spectrum trace updates while the window cannot be seen";
        // A control the host's automation moves asks for a repaint: the framework's window timer,
        // which would paint it into the window nobody sees, is paused with the drawing.
        probe.repaint();
        playFor (300, 1.0f);
        EXPECT_EQ (probe.paints, 0) << "a repaint asked for while the window cannot be seen was painted";

        // Meanwhile the audio fell silent and the curve changed: a frame from before would show a
        // loud spectrum, or one falling from it, the old curve, and the knob where it was.
        const auto responseBefore = lane->getResponse();
        // As the host's automation does, on a thread of its own: the knob learns of it from a sweep.
        std::thread ([gain] { gain->setValueNotifyingHost (gain->getValue() > 0.7f ? 0.5f : 0.9f); }).join();
        for (int i = 0; i < 3; ++i)
            play (0.0f);

        // From now on, each paint that reaches the lane's view must show the current state.
        int staleFrames = 0, currentFrames = 0, ticksToCurrentFrame = -1;
        traceUpdates = 0;
        probe.onPaint = [&] (juce::Rectangle<int> clip) {
            if (! clip.intersects (probe.getLocalArea (lane, lane->getLocalBounds())))
                return;
            const auto current = loudest (lane->getInputDisplay()) < -85.0f && lane->getResponse() != responseBefore
                && juce::approximatelyEqual (gainKnob->getValue(), gain->getValue());
            (current ? currentFrames : staleFrames)++;
            if (current && ticksToCurrentFrame < 0)
                ticksToCurrentFrame = traceUpdates;
        };
        way.show (true);
        EXPECT_TRUE (pumpUntil ([&] { return currentFrames > 0; }, 3000)) << "no current frame after the window is seen again";
        pumpMessages (100);
        probe.onPaint = nullptr;

        EXPECT_EQ (staleFrames, 0) << "frames painted from before the window was hidden";
        // Each tick updates the traces once (a view brought up to date as it is painted also counts
        // one): a current frame within two ticks.
        EXPECT_GE (ticksToCurrentFrame, 0);
        EXPECT_LE (ticksToCurrentFrame, 2 * 2) << "trace updates of the two lanes before the first current frame";
        EXPECT_FALSE (editor->isDrawingPaused());
    }
}
} // namespace hidden_editor_window_test
