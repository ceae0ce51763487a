#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/ControlArea.h"
#include "editor/EqCurveView.h"
#include "support/DirtyRegion.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"
#include "support/ParameterLog.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::testing;
namespace controls = harrowvane::ui_velmar::controls;

class EditorTimerTest : public ::testing::Test
{
protected:
    juce::RangedAudioParameter& param (const char* id) { return *processor.getValueTreeState().getParameter (id); }

    // Runs one block of a 0.5-amplitude tone through the processor so that its meters and
    // analysers have something to report.
    void processTone (double sampleRate, int blockSize)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int i = 0; i < blockSize; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) i));
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor = std::make_unique<BrackenmoorEditor> (processor);
};

TEST_F (EditorTimerTest, BeforePreparationTheReadoutsShow48kHzAndNoLatency)
{
    editor->timerCallback();
    EXPECT_EQ (editor->getScaffold()->getSampleRateControl().getValueText(), "48.0 kHz");
    EXPECT_EQ (editor->getScaffold()->getLatencyControl().getValueText(), "0.0 ms");
}

TEST_F (EditorTimerTest, OneTickRefreshesReadoutsMetersAndCommandButtons)
{
    editor->stopTimer();
    processTone (44100.0, 2048);

    auto& inputMeters = editor->getScaffold()->getInputMeters();
    auto& outputMeters = editor->getScaffold()->getOutputMeters();
    const auto quietIn = inputMeters.getMeter (0).getLevelDb();
    const auto quietOut = outputMeters.getMeter (1).getLevelDb();

    // The undo button follows a callback the tick consults.
    bool undoable = false;
    controls::EditorCommandController::Callbacks callbacks;
    callbacks.undoRedo.canA = [&undoable] { return undoable; };
    editor->getCommandController().setCallbacks (callbacks);
    ASSERT_FALSE (editor->getScaffold()->getUndoRedoControl().isEnabledA());
    undoable = true;

    // Both curve views pull their lane's spectra, the hidden one too.
    const auto loudest = [] (const auto& levels) { return *std::max_element (levels.begin(), levels.end()); };
    std::array<float, 2> quietSpectrum {};
    for (size_t lane = 0; lane < 2; ++lane)
        quietSpectrum[lane] = loudest (editor->getCurveView (lane)->getInputDisplay());

    editor->timerCallback();

    for (size_t lane = 0; lane < 2; ++lane)
        EXPECT_GT (loudest (editor->getCurveView (lane)->getInputDisplay()), quietSpectrum[lane] + 20.0f) << "lane " << lane;
    EXPECT_EQ (editor->getScaffold()->getSampleRateControl().getValueText(), "44.1 kHz");
    EXPECT_GT (inputMeters.getMeter (0).getLevelDb(), quietIn);
    EXPECT_GT (outputMeters.getMeter (1).getLevelDb(), quietOut);
    EXPECT_TRUE (editor->getScaffold()->getUndoRedoControl().isEnabledA());
}

TEST_F (EditorTimerTest, EditShortcutsReachTheCommandController)
{
    int undos = 0, redos = 0, copies = 0, pastes = 0;
    controls::EditorCommandController::Callbacks callbacks;
    callbacks.undoRedo.doA = [&undos] { ++undos; };
    callbacks.undoRedo.doB = [&redos] { ++redos; };
    callbacks.undoRedo.canA = [] { return true; };
    callbacks.undoRedo.canB = [] { return true; };
    callbacks.copyPaste.doA = [&copies] { ++copies; };
    callbacks.copyPaste.doB = [&pastes] { ++pastes; };
    editor->getCommandController().setCallbacks (callbacks);

    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    const auto ctrlShift = ctrl | juce::ModifierKeys::shiftModifier;
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('z', ctrl, 26)));
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('z', ctrlShift, 26)));
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('y', ctrl, 25)));
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('c', ctrl, 3)));
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('v', ctrl, 22)));
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress ('z', 0, 'z')));

    EXPECT_EQ (undos, 1);
    EXPECT_EQ (redos, 2);
    EXPECT_EQ (copies, 1);
    EXPECT_EQ (pastes, 1);
}

TEST_F (EditorTimerTest, DoubleClickResetsEachKnobKindInOneGesture)
{
    // Link off, so that each reset touches its own parameter only.
    param ("link").setValueNotifyingHost (0.0f);
    pumpMessages (0);

    const struct
    {
        const char* kind;
        controls::KnobControl* knob;
        const char* id;
    } knobs[] {
        { "shelf gain", &editor->getShelfGainKnob (3), "hiShelfGR" },
        { "shelf freq", &editor->getShelfFreqKnob (0), "loShelfFL" },
        { "character", &editor->getCharacterKnob(), "character" },
        { "band freq", &editor->getBandSection (0)->knob (0), "loFreqL" },
        { "band gain", &editor->getBandSection (4)->knob (1), "midGainR" },
        { "band bw", &editor->getBandSection (2)->knob (2), "hiBwL" },
    };

    for (const auto& k : knobs)
    {
        auto& p = param (k.id);
        p.setValueNotifyingHost (p.getDefaultValue() < 0.5f ? 0.9f : 0.1f);
        ASSERT_NE (p.getValue(), p.getDefaultValue()) << k.kind;

        ParameterLog log (processor);
        editor->mouseDoubleClick (makeMouseEvent (*k.knob, { 5.0f, 5.0f }, {}, 2));
        EXPECT_EQ (p.getValue(), p.getDefaultValue()) << k.kind;
        EXPECT_EQ (log.count ("begin"), 1) << k.kind;
        EXPECT_EQ (log.count ("end"), 1) << k.kind;
    }

    // Anywhere else in the editor a double click changes nothing.
    ParameterLog log (processor);
    editor->mouseDoubleClick (makeMouseEvent (*editor, { 5.0f, 5.0f }, {}, 2));
    EXPECT_EQ (log.count ("begin"), 0);
}

TEST_F (EditorTimerTest, ADoubleClickOnTheKnobItselfResetsItsParameterAsOneUndoStep)
{
    param ("link").setValueNotifyingHost (0.0f);
    pumpMessages (0);

    // The knob handles its own double click: the editor listens to no knob's mouse.
    const std::pair<controls::KnobControl*, const char*> knobs[] {
        { &editor->getShelfGainKnob (1), "hiShelfGL" },
        { &editor->getBandSection (4)->knob (1), "midGainR" },
        { &editor->getBandSection (0)->knob (2), "loBwL" },
        { &editor->getCharacterKnob(), "character" },
    };

    for (const auto& [knob, id] : knobs)
    {
        EXPECT_STREQ (editor->parameterIdForKnob (knob), id);
        auto& p = param (id);
        const auto moved = p.getDefaultValue() < 0.5f ? 0.75f : 0.25f;
        p.setValueNotifyingHost (moved);

        ParameterLog log (processor);
        SyntheticMouse (*knob).doubleClick ({ 40.0f, 40.0f });
        EXPECT_EQ (p.getValue(), p.getDefaultValue()) << id;
        EXPECT_EQ (knob->getValue(), p.getDefaultValue()) << id;
        EXPECT_EQ (log.openGestures(), 0) << id;

        editor->onUndo();
        EXPECT_EQ (p.getValue(), moved) << id << ": one undo step brings the value back";
    }
    EXPECT_EQ (editor->parameterIdForKnob (editor.get()), nullptr);
}
} // namespace

// What a tick marks for repainting, collected the way a window's peer collects it: every
// child's repaint arrives at the editor in its coordinates.
class TickRepaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor.setRateAndBufferSizeDetails (48000.0, 1600);
        processor.prepareToPlay (48000.0, 1600);
        param ("link").setValueNotifyingHost (0.0f);
        editor = std::make_unique<BrackenmoorEditor> (processor);
        editor->stopTimer();
        editor->setSize (1672, 951);
        editor->setVisible (true);
        editor->setCachedComponentImage (new DirtyRegion (dirty));

        // The spectra and meters fall on a clock that advances one tick per tick.
        const auto clock = [this] { return now; };
        for (size_t lane = 0; lane < 2; ++lane)
            editor->getCurveView (lane)->setClock (clock);
        for (auto* pair : { &editor->getScaffold()->getInputMeters(), &editor->getScaffold()->getOutputMeters() })
            for (int m = 0; m < 2; ++m)
                pair->getMeter (m).setClock (clock);
    }

    void TearDown() override { editor->setCachedComponentImage (nullptr); }

    juce::RangedAudioParameter& param (const char* id) { return *processor.getValueTreeState().getParameter (id); }

    // One block of the given amplitude (0 for silence), then one tick; returns what it marked
    // outside the CPU readout.
    juce::RectangleList<int> tick (float amplitude)
    {
        juce::AudioBuffer<float> buffer (2, 1600);
        juce::Random random (5);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, amplitude * (random.nextFloat() - 0.5f));
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        now += 33.0;
        dirty.clear();
        editor->timerCallback();
        // The CPU figure measures the machine and may move in silence too.
        auto marked = dirty;
        marked.subtract (inEditor (editor->getScaffold()->getCpuUsageControl()));
        return marked;
    }

    // Silent ticks until one repaints nothing; false when none does within 20 s of the clock.
    bool settle()
    {
        for (int i = 0; i < 600; ++i)
            if (tick (0.0f).isEmpty())
                return true;
        return false;
    }

    juce::Rectangle<int> inEditor (const juce::Component& c) const { return editor->getLocalArea (&c, c.getLocalBounds()); }

    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor;
    juce::RectangleList<int> dirty;
    double now = 1000.0;
};

TEST_F (TickRepaintTest, SilenceSettlesToTicksThatRepaintNothing)
{
    tick (0.5f);
    EXPECT_TRUE (settle()) << "twenty seconds of silence still repaint";
    EXPECT_TRUE (tick (0.0f).isEmpty());
}

TEST_F (TickRepaintTest, NewSpectraRepaintInsideThePlotsAndAParameterRepaintsItsWholeView)
{
    ASSERT_TRUE (settle());

    // Sound: the spectra move inside the plots, the meters move; the header stays.
    const auto sound = tick (0.8f);
    ASSERT_FALSE (sound.isEmpty());
    const auto viewA = inEditor (*editor->getCurveView (0));
    const auto viewB = inEditor (*editor->getCurveView (1));
    EXPECT_TRUE (sound.intersects (viewA));
    EXPECT_TRUE (sound.intersects (viewB));
    EXPECT_FALSE (sound.intersects (inEditor (editor->getScaffold()->getHeaderBar())));
    juce::RectangleList<int> plots;
    for (size_t lane = 0; lane < 2; ++lane)
    {
        auto* view = editor->getCurveView (lane);
        plots.add (editor->getLocalArea (view, view->plotArea().getSmallestIntegerContainer().expanded (3, 2)));
    }
    for (const auto& r : sound)
    {
        if (r.intersects (viewA) || r.intersects (viewB))
        {
            EXPECT_TRUE (plots.containsRectangle (r)) << r.toString();
        }
    }

    // A gain of lane A in silence: lane A's whole view, not lane B's.
    ASSERT_TRUE (settle());
    param ("midGainL").setValueNotifyingHost (0.8f);
    const auto changed = tick (0.0f);
    EXPECT_TRUE (changed.containsRectangle (viewA));
    EXPECT_FALSE (changed.intersects (viewB));
}

// A window repaints only what ticks marked, over what it showed before. Whatever the spectra do
// (rise, fall, go quiet), the result must be the picture a whole repaint gives, at a size drawn
// one to one and at one drawn scaled by half.
TEST_F (TickRepaintTest, RepaintingOnlyWhatTicksMarkedGivesTheWholePicture)
{
    const auto paint = [this] (juce::Image& image, const juce::RectangleList<int>* only) {
        juce::Graphics g (image);
        if (only != nullptr)
        {
            // As a window's peer does: the marked pixels are cleared and painted afresh.
            for (const auto& r : *only)
                image.clear (r);
            g.reduceClipRegion (*only);
        }
        editor->paintEntireComponent (g, true);
    };

    for (const auto& [width, height] : { std::pair { 1672, 951 }, std::pair { 836, 476 } })
    {
        editor->setSize (width, height);
        tick (0.0f);
        juce::Image shown (juce::Image::ARGB, width, height, true);
        paint (shown, nullptr);

        for (const auto amplitude : { 0.8f, 0.3f, 0.3f, 0.9f, 0.05f, 0.0f, 0.6f })
        {
            tick (amplitude);
            paint (shown, &dirty);
        }

        juce::Image whole (juce::Image::ARGB, width, height, true);
        paint (whole, nullptr);
        const juce::Image::BitmapData a (shown, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (whole, juce::Image::BitmapData::readOnly);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (a.getPixelColour (x, y) != b.getPixelColour (x, y))
                    ++differing;
        EXPECT_EQ (differing, 0) << width << "x" << height;
    }
}
