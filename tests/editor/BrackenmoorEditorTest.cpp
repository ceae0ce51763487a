#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "support/MessagePump.h"

#include <memory>

namespace
{
using namespace harrowvane::brackenmoor;

std::unique_ptr<BrackenmoorEditor> openEditor (BrackenmoorProcessor& processor)
{
    auto* editor = dynamic_cast<BrackenmoorEditor*> (processor.createEditorIfNeeded());
    return std::unique_ptr<BrackenmoorEditor> (editor);
}

TEST (BrackenmoorEditor, OpensAtHalfTheDesignSizeWithTheResizeLimits)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);
    ASSERT_NE (editor, nullptr);

    EXPECT_EQ (editor->getWidth(), 836);
    EXPECT_EQ (editor->getHeight(), 476);
    EXPECT_TRUE (editor->isResizable());

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 669);
    EXPECT_EQ (constrainer->getMinimumHeight(), 380);
    EXPECT_EQ (constrainer->getMaximumWidth(), 3344);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1902);

    EXPECT_TRUE (editor->isTimerRunning());
    EXPECT_EQ (editor->getTimerInterval(), 33);
    EXPECT_TRUE (editor->getWantsKeyboardFocus());
    EXPECT_FALSE (editor->beingDestroyed.load());

    ASSERT_NE (editor->scaffold, nullptr);
    EXPECT_FLOAT_EQ (editor->scaffold->getScale(), 0.5f);
    EXPECT_EQ (editor->scaffold->getContentBounds(), juce::Rectangle<int> (0, 0, 836, 476));
    EXPECT_NE (editor->scaffold->getABControl(), nullptr);
    EXPECT_FALSE (editor->scaffold->getInitButton().isVisible());
    EXPECT_EQ (editor->scaffold->getOutputModeControl().getMode(), 1);
}

TEST (BrackenmoorEditor, BothABSlotsHoldTheStateAtOpeningAndAIsActive)
{
    BrackenmoorProcessor processor;
    auto& state = processor.getValueTreeState();
    state.getParameter ("loGainL")->setValueNotifyingHost (0.8f);

    auto editor = openEditor (processor);
    const auto current = state.copyState();
    EXPECT_TRUE (editor->abSlots[0].isEquivalentTo (current));
    EXPECT_TRUE (editor->abSlots[1].isEquivalentTo (current));
    EXPECT_EQ (editor->activeABSlot, 0);
    EXPECT_EQ (editor->getABSlot(), harrowvane::ui_velmar::controls::ABSlot::A);
    EXPECT_TRUE (editor->undoSnapshots.empty());
    EXPECT_TRUE (editor->redoSnapshots.empty());
}

TEST (BrackenmoorEditor, SurvivesLayoutAtZeroSizeAndAtBothLimits)
{
    BrackenmoorProcessor processor;
    auto editor = openEditor (processor);

    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (669, 380), juce::Point<int> (3344, 1902),
                       juce::Point<int> (1672, 951), juce::Point<int> (836, 476) })
    {
        editor->setBounds (0, 0, size.x, size.y);
        editor->resized();
        EXPECT_EQ (editor->overlay.getBounds(), editor->getLocalBounds());
    }
    EXPECT_EQ (editor->scaffold->getContentBounds(), juce::Rectangle<int> (0, 0, 836, 476));
}

TEST (BrackenmoorEditor, ClosesAndReopensOnTheSameProcessor)
{
    BrackenmoorProcessor processor;
    for (int i = 0; i < 3; ++i)
    {
        auto editor = openEditor (processor);
        ASSERT_NE (editor, nullptr);
        harrowvane::testing::pumpMessages (40);
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }
}
} // namespace
