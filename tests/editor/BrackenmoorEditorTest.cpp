/*
 * Tests BrackenmoorEditor opened through openEditor on a fresh processor. It checks the initial
 * size, resize limits, timer and scaffold controls, and that the A/B slots and undo history are
 * set up at opening. It also checks the lane labels in mid/side mode, layout at extreme sizes, and
 * repeated opening and closing on one processor. The painting test renders the whole window at two
 * sizes and writes each image as a PNG beside the test binary.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "support/ImageProbe.h"
#include "support/MessagePump.h"

#include <memory>

namespace
{
using namespace harrowvane::brackenmoor;
using harrowvane::testing::openEditor;

TEST (BrackenmoorEditor, OpensAtHalfTheDesignSizeWithTheResizeLimits)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);
    ASSERT_NE (editor, nullptr);

    // 836 x 476 is half of the 1672 x 951 size the painting test scales from, matching the
    // scaffold scale of 0.5 checked below.
    EXPECT_EQ (editor->getWidth(), 836);
    EXPECT_EQ (editor->getHeight(), 476);
    EXPECT_TRUE (editor->isResizable());

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The limits match 0.4 and 2 times 1672 x 951: 1672 x 0.4 = 668.8 rounds to 669 and 951 x 0.4
    // = 380.4 to 380, while 3344 x 1902 is exactly double.
    EXPECT_EQ (constrainer->getMinimumWidth(), 669);
    EXPECT_EQ (constrainer->getMinimumHeight(), 380);
    EXPECT_EQ (constrainer->getMaximumWidth(), 3344);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1902);

    EXPECT_TRUE (editor->isTimerRunning());
    EXPECT_EQ (editor->getTimerInterval(), 33);
    EXPECT_TRUE (editor->getWantsKeyboardFocus());
    EXPECT_FALSE (editor->isBeingDestroyed());

    ASSERT_NE (editor->getScaffold(), nullptr);
    EXPECT_FLOAT_EQ (editor->getScaffold()->getScale(), 0.5f);
    EXPECT_EQ (editor->getScaffold()->getContentBounds(), juce::Rectangle<int> (0, 0, 836, 476));
    EXPECT_NE (editor->getScaffold()->getABControl(), nullptr);
    EXPECT_FALSE (editor->getScaffold()->getInitButton().isVisible());
    EXPECT_EQ (editor->getScaffold()->getOutputModeControl().getMode(), 1);

    // The processor runs at the host's own rate, and the footer says so; the readout opens nothing.
    auto& oversampling = editor->getScaffold()->getOversamplingControl();
    EXPECT_EQ (oversampling.getValueText(), "1x");
    EXPECT_FALSE (oversampling.canOpenPopup());
}

TEST (BrackenmoorEditor, BothABSlotsHoldTheStateAtOpeningAndAIsActive)
{
    BrackenmoorProcessor processor;
    auto& state = processor.getValueTreeState();
    // loGainL is changed before opening, so the slots matching copyState shows they hold the
    // current state and not the defaults.
    state.getParameter ("loGainL")->setValueNotifyingHost (0.8f);

    auto editor = openEditor (processor);
    const auto current = state.copyState();
    EXPECT_TRUE (editor->getABSlots().get (0).isEquivalentTo (current));
    EXPECT_TRUE (editor->getABSlots().get (1).isEquivalentTo (current));
    EXPECT_EQ (editor->getABSlots().getActive(), 0);
    EXPECT_EQ (editor->getABSlot(), harrowvane::ui_velmar::controls::ABSlot::A);
    EXPECT_TRUE (editor->getHistory().getUndoSteps().empty());
    EXPECT_TRUE (editor->getHistory().getRedoSteps().empty());
}

TEST (BrackenmoorEditor, OpenedInMidSideModeTheBroadStripReadsMAndS)
{
    BrackenmoorProcessor processor;
    auto& state = processor.getValueTreeState();
    // Both link off and msMode on are set before opening; the ASSERT stops the label checks if
    // MidSide is not reached.
    state.getParameter ("link")->setValueNotifyingHost (0.0f);
    state.getParameter ("msMode")->setValueNotifyingHost (1.0f);

    auto editor = openEditor (processor);
    ASSERT_EQ (editor->currentLaneMode(), LaneMode::MidSide);

    EXPECT_EQ (editor->getLaneLabel (0).getText(), "M");
    EXPECT_EQ (editor->getLaneLabel (1).getText(), "S");
}

TEST (BrackenmoorEditor, SurvivesLayoutAtZeroSizeAndAtBothLimits)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);

    // The last size returns to the opening 836 x 476, so the content-bounds check after the loop
    // compares against the opening layout.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (669, 380), juce::Point<int> (3344, 1902),
                       juce::Point<int> (1672, 951), juce::Point<int> (836, 476) })
    {
        editor->setBounds (0, 0, size.x, size.y);
        // resized is called directly so layout runs even when setBounds leaves the size unchanged.
        editor->resized();
        // At every size, including 0 x 0, the overlay must cover exactly the editor's local
        // bounds.
        EXPECT_EQ (editor->getOverlay().getBounds(), editor->getLocalBounds());
    }
    EXPECT_EQ (editor->getScaffold()->getContentBounds(), juce::Rectangle<int> (0, 0, 836, 476));
}

TEST (BrackenmoorEditor, ClosesAndReopensOnTheSameProcessor)
{
    BrackenmoorProcessor processor;
    for (int i = 0; i < 3; ++i)
    {
        auto editor = openEditor (processor);
        ASSERT_NE (editor, nullptr);
        // Pending messages are processed while the editor is open, so asynchronous work queued at
        // opening runs before it is destroyed.
        harrowvane::testing::pumpMessages (40);
        editor.reset();
        // After destruction the processor must report no active editor, or the next openEditor
        // would meet a stale one.
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }
}
} // namespace

namespace
{
using harrowvane::testing::renderComponent;

// The whole editor painted at a window size, kept next to the test binary for a look.
juce::Image paintEditorAt (BrackenmoorEditor& editor, int width, int height)
{
    // The size is set before rendering, so the layout matches the size in the file name.
    editor.setSize (width, height);
    auto image = renderComponent (editor, juce::Colours::magenta);
    const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                          .getSiblingFile ("editor_" + juce::String (width) + "x" + juce::String (height) + ".png");
    // The old file is deleted first because JUCE's FileOutputStream writes at the end of an
    // existing file.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return image;
}

TEST (BrackenmoorEditor, PaintsHeaderFooterAndEffectAreaAcrossTheWholeWindow)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);

    for (auto scale : { 0.5f, 1.0f })
    {
        // Scale 0.5 gives 836 x 476 and scale 1.0 gives 1672 x 951.
        const int w = juce::roundToInt (1672 * scale), h = juce::roundToInt (951 * scale);
        const auto image = paintEditorAt (*editor, w, h);
        SCOPED_TRACE (w);

        // Nothing of the window is left unpainted.
        EXPECT_EQ (harrowvane::testing::countPixelsNear (image, image.getBounds(), juce::Colours::magenta, 0), 0);

        // Text and controls are drawn in the header, the effect area and the footer.
        const auto at = [scale] (int x, int y, int width, int height) { return juce::Rectangle<int> (x, y, width, height).toFloat().transformedBy (juce::AffineTransform::scale (scale)).toNearestInt(); };
        // The regions below are given at 1672 x 951 and scaled by at; at 0.5 the header (0, 0,
        // 1672, 80) becomes (0, 0, 836, 40).
        const auto bright = juce::Colour (0xFFF2F4F6);
        // Each region needs more than 20 pixels within a tolerance of 60 of the bright colour.
        EXPECT_GT (harrowvane::testing::countPixelsNear (image, at (0, 0, 1672, 80), bright, 60), 20) << "header";
        EXPECT_GT (harrowvane::testing::countPixelsNear (image, at (12, 92, 1648, 779), bright, 60), 20) << "effect area";
        EXPECT_GT (harrowvane::testing::countPixelsNear (image, at (0, 951 - 68, 1672, 68), bright, 60), 20) << "footer";
    }
}
} // namespace
