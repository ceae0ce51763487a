#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "EditorTestSupport.h"
#include "support/MessagePump.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using namespace harrowvane::brackenmoor;
using harrowvane::testing::pumpMessages;

// Parameters whose changes the editor reacts to, from both lanes and the mode switches.
constexpr const char* automatedIds[] { "link", "msMode", "inGain1", "outGain2", "loGainL", "midFreqR", "bbLoL",
                                       "character", "inAutoGain", "bypass" };

void automate (BrackenmoorProcessor& processor, int step)
{
    auto& state = processor.getValueTreeState();
    for (const auto* id : automatedIds)
        if (auto* parameter = state.getParameter (id))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost ((float) ((step * 7 + (int) id[0]) % 11) / 10.0f);
            parameter->endChangeGesture();
        }
}

std::vector<float> parameterValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

TEST (EditorLifecycle, AReactionPostedJustBeforeClosingRunsNothingAfterwards)
{
    for (int round = 0; round < 5; ++round)
    {
        harrowvane::testing::OpenEditor open;
        std::thread automation ([&] { automate (open.processor, round); });
        automation.join();

        // The same automation on a processor that never had an editor: what the core does of it
        // on its own, undo steps included, once the messages have run.
        BrackenmoorProcessor withoutEditor;
        std::thread sameAutomation ([&] { automate (withoutEditor, round); });
        sameAutomation.join();

        open.editor.reset(); // the posted reactions are still queued
        const auto valuesAtClose = parameterValues (open.processor);
        pumpMessages (50);

        // A reaction that ran after the close would mirror a linked lane, write a value back or
        // open an undo step of its own. The parameter state's own timer writes the values into
        // its tree at a time of its choosing: both trees are brought up to date before the undo
        // lists are compared.
        EXPECT_EQ (parameterValues (open.processor), valuesAtClose) << "round " << round;
        EXPECT_EQ (parameterValues (open.processor), parameterValues (withoutEditor)) << "round " << round;
        open.processor.getValueTreeState().copyState();
        withoutEditor.getValueTreeState().copyState();
        EXPECT_EQ (open.processor.getUndoManager().getUndoDescriptions(), withoutEditor.getUndoManager().getUndoDescriptions())
            << "round " << round;
    }
}

TEST (EditorLifecycle, AutomationFromAnotherThreadWhileTheEditorOpensAndCloses)
{
    BrackenmoorProcessor processor;
    std::atomic<bool> running { true };
    std::thread automation (
        [&] {
            // About one host block apart, as automation arrives from an audio thread.
            for (int step = 0; running.load(); ++step)
            {
                automate (processor, step);
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    // Settings of another instance to paste, so that a paste and its undo are in flight too.
    harrowvane::testing::TextClipboard clipboard;
    {
        BrackenmoorProcessor other;
        other.getValueTreeState().getParameter ("msMode")->setValueNotifyingHost (1.0f);
        clipboard.text = other.getValueTreeState().copyState().createXml()->toString();
    }

    for (int round = 0; round < 20; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<BrackenmoorEditor*> (editor.get()), nullptr);
        pumpMessages (round % 4 == 0 ? 40 : 0);
        if (round % 5 == 0)
            static_cast<BrackenmoorEditor*> (editor.get())->openSupportPanel();
        auto* product = static_cast<BrackenmoorEditor*> (editor.get());
        product->setSettingsClipboard (clipboard);
        product->onPaste();
        if (round % 2 == 0)
            product->onUndo();
        pumpMessages (5);
        editor.reset();
        pumpMessages (round % 3 == 0 ? 20 : 0);
    }

    running = false;
    automation.join();
    pumpMessages (50);
}
} // namespace
