/*
 * Copies settings from one processor's editor into the display's clipboard and pastes them into a
 * second processor through its own editor. The source editor is closed before the paste, so the
 * values can only travel through the system clipboard.
 */
#include "WindowTestEnvironment.h"

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/EditorTestSupport.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::testing;

// Copy in one instance and paste in another through the display's own clipboard, as the
// header buttons and Ctrl+C / Ctrl+V do.
TEST (SettingsClipboardWindow, SettingsTravelBetweenInstancesThroughTheSystemClipboard)
{
    if (! hasDisplay)
        GTEST_SKIP() << "no X display";

    BrackenmoorProcessor source, target;
    source.getValueTreeState().getParameter ("loGainL")->setValueNotifyingHost (0.8f);
    source.getValueTreeState().getParameter ("msMode")->setValueNotifyingHost (1.0f);

    {
        auto editor = openEditor (source);
        // The editor must use the system clipboard, not an instance of its own.
        ASSERT_EQ (&editor->getSettingsClipboard(), &SettingsClipboard::system());
        editor->getCommandController().performCopy();
    }
    pumpMessages (20);
    // The copied text is XML, with a CRLF after its declaration.
    EXPECT_TRUE (juce::SystemClipboard::getTextFromClipboard().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    auto editor = openEditor (target);
    editor->getCommandController().performPaste();
    EXPECT_NEAR (target.getValueTreeState().getParameter ("loGainL")->getValue(), 0.8f, 1e-6f);
    EXPECT_EQ (target.getValueTreeState().getParameter ("msMode")->getValue(), 1.0f);
    // The whole paste is a single undo step.
    EXPECT_EQ (editor->getHistory().getUndoSteps().size(), 1u);
}
} // namespace
