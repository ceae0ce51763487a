#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "EditorTestSupport.h"
#include "support/MessagePump.h"

#include <atomic>
#include <chrono>
#include <thread>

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

TEST (EditorLifecycle, AReactionPostedJustBeforeClosingRunsNothingAfterwards)
{
    for (int round = 0; round < 5; ++round)
    {
        harrowvane::testing::OpenEditor open;
        std::thread automation ([&] { automate (open.processor, round); });
        automation.join();

        open.editor.reset(); // the posted reactions are still queued
        pumpMessages (50);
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
