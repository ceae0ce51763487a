/*
 * Exercises the editor's preset name prompt and its import and export file dialogs on the display,
 * each test with a fresh temporary configuration folder that XDG_CONFIG_HOME points at, so saved
 * presets land inside it. SetUp creates the folder and opens the editor; TearDown closes the
 * editor, delivers what is left queued, then deletes the folder. showingPrompt waits until the
 * prompt has a native window, and press sends keys through that window's peer, so a test needs the
 * first before the second. The tests cover saving a typed name, a replaced prompt's late close,
 * placement over the editor, and closing the editor with a window still open.
 */
#include "WindowTestEnvironment.h"

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/EditorTestSupport.h"
#include "support/ImageProbe.h"
#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using namespace harrowvane::testing;
using harrowvane::brackenmoor::BrackenmoorEditor;
using harrowvane::brackenmoor::BrackenmoorProcessor;

namespace
{
// The editor's real name prompt and file dialogs on the display, its preset folder in a
// temporary configuration base.
class PresetPromptWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasDisplay)
            GTEST_SKIP() << "no X display";

        config.createDirectory();
        editor = openEditor (processor);
        ASSERT_NE (editor, nullptr);
    }

    void TearDown() override
    {
        editor.reset();
        // Messages the closing editor leaves queued are delivered while the folder still exists.
        pumpMessages (50);
        config.deleteRecursively();
    }

    juce::AlertWindow* showingPrompt()
    {
        auto* prompt = dynamic_cast<juce::AlertWindow*> (editor->getPresets().getNamePrompt());
        // Null both when there is no prompt and when it gets no native window within 60 s; callers
        // assert on it.
        if (prompt == nullptr || ! pumpUntil ([prompt] { return prompt->isShowing() && prompt->getPeer() != nullptr; }, 60000))
            return nullptr;
        return prompt;
    }

    // The key goes to the prompt's own window, as if typed there, so its focused field receives
    // it; this needs the peer that showingPrompt waited for.
    bool press (juce::AlertWindow& prompt, const juce::KeyPress& key) { return prompt.getPeer()->handleKeyPress (key); }

    juce::File presetFile (const juce::String& stem) const
    {
        // For example, stem "Night Drive" gives <config>/Harrowvane/BrackenmoorEQ/presets/Night
        // Drive.brackpreset.
        return config.getChildFile ("Harrowvane/BrackenmoorEQ/presets").getChildFile (stem + ".brackpreset");
    }

    // The Uuid gives each run a folder of its own; it is declared before xdg, which takes its
    // path, and xdg before processor and editor, so both are constructed with the variable already
    // set.
    juce::File config { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("brackenmoor-prompt-test-" + juce::Uuid().toString()) };
    ScopedEnvironment xdg { "XDG_CONFIG_HOME", config.getFullPathName().toStdString() };
    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor;
};

TEST_F (PresetPromptWindowTest, TypingANameAndPressingReturnSavesThePreset)
{
    editor->onSavePresetAs();
    auto* prompt = showingPrompt();
    ASSERT_NE (prompt, nullptr);
    EXPECT_EQ (prompt->getName(), "Save Preset As");
    auto* field = prompt->getTextEditor ("name");
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "My Preset");

    // Focus is requested again on each pass, for up to 60 s, because the new window may not accept
    // it yet.
    ASSERT_TRUE (pumpUntil ([field] {
        field->grabKeyboardFocus();
        return field->hasKeyboardFocus (false);
    },
                            60000));
    // Selected, so that the typed characters replace the default name rather than being appended
    // to it.
    field->selectAll();
    for (auto c : juce::String ("Night Drive"))
        press (*prompt, juce::KeyPress ((int) c, {}, c));
    EXPECT_EQ (field->getText(), "Night Drive");
    saveProbeImage (prompt->createComponentSnapshot (prompt->getLocalBounds()), "preset_name_prompt.png");
    press (*prompt, juce::KeyPress (juce::KeyPress::returnKey));

    // Saving runs after the key press returns, so the file is waited for rather than checked at
    // once.
    ASSERT_TRUE (pumpUntil ([this] { return presetFile ("Night Drive").existsAsFile(); }, 60000));
    EXPECT_TRUE (pumpUntil ([this] { return editor->getPresets().getNamePrompt() == nullptr; }, 60000));
    auto xml = juce::parseXML (presetFile ("Night Drive"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("name"), "Night Drive");
    EXPECT_EQ (editor->getScaffold()->getHeaderBar().getPresetName(), "Night Drive");
}

TEST_F (PresetPromptWindowTest, AReplacedPromptsLateCloseLeavesTheNewPromptOpen)
{
    editor->onSavePresetAs();
    ASSERT_NE (showingPrompt(), nullptr);
    editor->onDuplicatePreset(); // "---- init ----" is current
    auto* prompt = showingPrompt();
    ASSERT_NE (prompt, nullptr);
    EXPECT_EQ (prompt->getName(), "Duplicate Preset");

    pumpMessages (300); // the replaced prompt's closing arrives meanwhile
    EXPECT_EQ (editor->getPresets().getNamePrompt(), prompt);
    EXPECT_TRUE (prompt->isShowing());

    // Escape cancels, so the duplicate's file must never appear.
    press (*prompt, juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (pumpUntil ([this] { return editor->getPresets().getNamePrompt() == nullptr; }, 60000));
    EXPECT_FALSE (presetFile ("---- init ---- Copy").exists());
}

// A plug-in window is rarely in the middle of the screen: the prompt and the framework's own file
// dialog (the one used where the desktop offers no native dialog) open over the editor.
TEST_F (PresetPromptWindowTest, ThePromptAndTheFileDialogsOpenOverTheEditor)
{
    // At (20, 30) the editor's centre lies more than 100 px from the display's centre, so a dialog
    // centred on the screen would fail the 2 px checks below.
    editor->setTopLeftPosition (20, 30);
    editor->addToDesktop (0);
    editor->setVisible (true);
    ASSERT_TRUE (pumpUntil ([this] { return editor->isShowing() && editor->getPeer() != nullptr; }, 5000));
    const auto editorCentre = editor->getScreenBounds().getCentre();
    ASSERT_GT (editorCentre.getDistanceFrom (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre()), 100);

    editor->onSavePresetAs();
    auto* prompt = showingPrompt();
    ASSERT_NE (prompt, nullptr);
    EXPECT_LE (prompt->getScreenBounds().getCentre().getDistanceFrom (editorCentre), 2) << prompt->getScreenBounds().toString();
    press (*prompt, juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([this] { return editor->getPresets().getNamePrompt() == nullptr; }, 2000));

    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the desktop's own file dialog is placed by the desktop";

    for (const bool exporting : { false, true })
    {
        SCOPED_TRACE (exporting ? "export" : "import");
        if (exporting)
            editor->onExportPreset();
        else
            editor->onImportPreset();
        // The framework's own dialog shows itself modally, which is how it is found.
        auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (box, nullptr);
        EXPECT_LE (box->getScreenBounds().getCentre().getDistanceFrom (editorCentre), 2) << box->getScreenBounds().toString();
        // Closed before the next round so that the next modal lookup finds the new dialog, not
        // this one.
        editor->getPresets().closeWindows();
        pumpMessages (50);
    }
    editor->removeFromDesktop();
}

TEST_F (PresetPromptWindowTest, ClosingTheEditorWithAPromptOrAFileDialogOpenIsSafe)
{
    // Three rounds of three windows: 0 is the name prompt, 1 the import dialog, 2 the export
    // dialog.
    for (int round = 0; round < 3; ++round)
    {
        for (int window = 0; window < 3; ++window)
        {
            editor.reset();
            editor = openEditor (processor);
            ASSERT_NE (editor, nullptr);
            if (window == 0)
                editor->onSavePresetAs();
            else if (window == 1)
                editor->onImportPreset();
            else
                editor->onExportPreset();
            pumpMessages (100);
            if (window == 0)
                EXPECT_TRUE (editor->getPresets().getNamePrompt() != nullptr && editor->getPresets().getNamePrompt()->isShowing());
            else
                EXPECT_NE (editor->getPresets().getFileChooser(), nullptr);
            // The editor goes while its window is open; afterwards the processor must hold no
            // editor.
            editor.reset();
            pumpMessages (100);
            EXPECT_EQ (processor.getActiveEditor(), nullptr);
        }
    }
    // No modal window may outlive its editor.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}
} // namespace
