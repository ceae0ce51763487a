#include "EditorTestSupport.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace harrowvane::testing;

// The window closes while a paste's and an undo's notifications, and a host restore's posted
// reactions, are still queued; run under the sanitizers this catches work that outlives the
// editor.
TEST (EditorOpenClose, ClosesWithAPasteAndAnUndoInFlight)
{
    BrackenmoorProcessor processor;
    BrackenmoorProcessor other;
    parameter (other, "msMode").setValueNotifyingHost (1.0f);
    parameter (other, "loGainL").setValueNotifyingHost (0.9f);
    TextClipboard clipboard;
    juce::MemoryBlock restored;
    other.getStateInformation (restored);
    {
        auto source = openEditor (other);
        source->setSettingsClipboard (clipboard);
        source->copyStateToClipboard();
    }

    for (int i = 0; i < 12; ++i)
    {
        auto editor = openEditor (processor);
        ASSERT_NE (editor, nullptr);
        editor->setSettingsClipboard (clipboard);

        drag (processor, "hiGainR", { 0.1f + 0.05f * (float) i });
        std::thread host ([&] { processor.setStateInformation (restored.getData(), (int) restored.getSize()); });
        editor->onPaste();
        editor->onUndo();
        host.join();

        if (i % 3 == 1)
            pumpMessages (0);
        if (i % 3 == 2)
            editor->onRedo();
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
        pumpMessages (i % 2 == 0 ? 0 : 40);
    }
}
} // namespace
