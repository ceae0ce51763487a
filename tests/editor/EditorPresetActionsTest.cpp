/*
 * Drives the editor's preset file actions (save as, rename, duplicate, delete, import and export)
 * through scripted prompts and file choosers, then checks the preset folder on disk, the
 * selector's list, the current preset and the parameter values. Each action is a call to an editor
 * handler followed by an answer to the newest prompt or chooser, so an answer must come after the
 * action that opened it. The failure cases install an output stream opener whose writes fail, or
 * on Linux make the folder read-only with the thread's permission-override capabilities dropped,
 * and expect nothing to change. A second temporary folder, elsewhere, holds the files that are
 * imported from or exported to places outside the preset folder.
 */
#include "EditorPresetsFixture.h"

#include "presets/FactoryPreset.h"
#include "presets/PresetFileActions.h"
#include "presets/PresetXmlReader.h"
#include "support/MouseEvents.h"
#include "ui_kit/presets/PresetSelectorBrowserPopup.h"

#include <functional>
#include <map>

#if ! defined(_WIN32)
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace
{
using namespace editor_presets_test;

#if defined(_WIN32)
// Windows has no /dev/full, so the test support's FullDiskStream is opened on the requested file
// instead.
std::unique_ptr<juce::FileOutputStream> openFullDisk (const juce::File& file)
{
    return std::make_unique<preset_test::FullDiskStream> (file);
}
#else
// Ignores the requested file and opens /dev/full, where every write fails with no space left, so a
// save through this opener fails however small the preset is.
std::unique_ptr<juce::FileOutputStream> openFullDisk (const juce::File&)
{
    return std::make_unique<juce::FileOutputStream> (juce::File ("/dev/full"));
}
#endif

/** Every preset file of the folder with its bytes. */
std::map<juce::String, std::string> folderContents (const juce::File& folder)
{
    // Keyed by file name, so comparing two snapshots with == catches any added, removed, renamed
    // or rewritten file; the search is not recursive but does list subfolders too.
    std::map<juce::String, std::string> contents;
    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        contents[file.getFileName()] = preset_test::readBytes (file);
    return contents;
}

#if ! defined(_WIN32)
/** The folder is read-only while this lives, and this thread is held to the permissions as any
    user is: a test run as root drops its permission override from its effective set. */
class ScopedReadOnlyFolder
{
public:
    // Mode 0555 keeps read and search for everyone but removes write, so creating, renaming or
    // deleting files in the folder is refused; a root process would pass that check through its
    // capabilities, which is why they are dropped as well.
    explicit ScopedReadOnlyFolder (const juce::File& folderToLock)
        : folder (folderToLock)
    {
        ::chmod (folder.getFullPathName().toRawUTF8(), 0555);
        // Version 3 of the capability interface exchanges two 32-bit data words, hence the
        // two-element arrays; pid 0 names the calling thread.
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0;
        ::syscall (SYS_capget, &header, saved);
        // Starts from the saved sets so that every other capability keeps its bits.
        __user_cap_data_struct reduced[2] { saved[0], saved[1] };
        // Capability N sits in word N / 32 at bit N % 32; a capability numbered 35, for example,
        // would clear bit 3 of reduced[1]. Only the effective sets are cleared and the permitted
        // sets stay, so the destructor can raise them again.
        for (int capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        ::syscall (SYS_capset, &header, reduced);
    }

    // Undoes the constructor in reverse order: the saved capabilities first, then mode 0755 (owner
    // writes, everyone reads and searches).
    ~ScopedReadOnlyFolder()
    {
        ::syscall (SYS_capset, &header, saved);
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    }

private:
    juce::File folder;
    // Filled once in the constructor and reused by the destructor's capset call.
    __user_cap_header_struct header {};
    // The capabilities as they were before the constructor ran, handed back to capset unchanged on
    // destruction.
    __user_cap_data_struct saved[2] {};
};
#endif

// Adds helpers that act as a user does (choosing, clicking rows and browser buttons) and checks of
// the current preset and of stored values, plus a temporary folder outside the preset folder.
class EditorPresetActionsTest : public EditorPresetsTest
{
protected:
    /** Picks the current preset by name and source through the selector, as a user does: the
        entry is selected in the browser, then loaded. */
    void choose (const juce::String& name, int source = 2)
    {
        // indexOf matches name and source together, so a user preset that shares a factory
        // preset's name is told apart by its source; source 2 is a user preset, 1 a factory one.
        const auto position = indexOf (name, source);
        ASSERT_GE (position, 0) << name;
        // The browser's file actions work on the selected entry, so the selection is set before
        // the load to keep the two in step.
        selector().selectPreset (position);
        selector().onLoad (position);
    }

    /** Leaves the browser with no entry selected: the (empty) Favorites collection. */
    void selectNothing()
    {
        // Collection 4 holds no entries in these tests, so switching to it leaves no selection;
        // the assertion guards the tests that depend on having nothing to act on.
        selector().setCollection (4);
        ASSERT_EQ (selector().selectedEntry(), nullptr);
    }

    /** A release on the open browser popup at a point of its own layout. */
    void clickBrowser (juce::Point<float> position)
    {
        // The assertion fails when no browser popup is open, so callers open the browser first.
        auto* popup = selector().getBrowserPopup();
        ASSERT_NE (popup, nullptr);
        harrowvane::testing::SyntheticMouse (*popup).click (position);
    }

    /** Clicks the browser's row of the entry with this name and source. */
    void clickRow (const juce::String& name, int source = 2)
    {
        // visiblePresetIds holds list positions in the order the browser shows them, so the row on
        // screen is the index of the position within this vector, not the position itself.
        const auto visible = selector().visiblePresetIds();
        const auto position = indexOf (name, source);
        const auto row = std::find (visible.begin(), visible.end(), position);
        ASSERT_NE (row, visible.end()) << name;
        // Rows are taken as 34 high from y 104, and the +17 aims at a row's middle: the third
        // visible row (index 2) is clicked at y = 104 + 68 + 17 = 189, x 400.
        clickBrowser ({ 400.0f, 104.0f + 34.0f * (float) (row - visible.begin()) + 17.0f });
        // Checking the selected name proves the click geometry hit the intended row.
        ASSERT_NE (selector().selectedEntry(), nullptr);
        ASSERT_EQ (selector().selectedEntry()->name, name);
    }

    // The assertion stops the list from being indexed with -1 when nothing is current; the name is
    // then checked in the list entry as well as in the header and the selector.
    void expectCurrent (const juce::String& name, int source)
    {
        ASSERT_GE (editor->getPresets().getCurrentIndex(), 0);
        EXPECT_EQ (listed()[(size_t) editor->getPresets().getCurrentIndex()], std::make_pair (name, source));
        EXPECT_EQ (currentName(), name);
    }

    // Looks up one stored value by id among the children of BrackenmoorParams; -1 is returned when
    // the file does not parse or has no such parameter.
    float storedValue (const juce::File& file, const char* id)
    {
        auto xml = juce::parseXML (file);
        if (xml == nullptr)
            return -1.0f;
        if (auto* params = xml->getChildByName ("BrackenmoorParams"))
            for (auto* param : params->getChildIterator())
                if (param->getStringAttribute ("id") == id)
                    return (float) param->getDoubleAttribute ("value");
        return -1.0f;
    }

    // Paths outside the preset folder, used as import sources and export targets.
    juce::File outside (const juce::String& name) { return elsewhere.folder.getChildFile (name); }

    // A separate temporary folder, so files placed here never show up in the preset list.
    preset_test::TemporaryFolder elsewhere;
};

// Save as: the prompt's title and default, a typed name trimmed of spaces, the live parameter
// stored in the file, then a save under an existing name replacing that file.
TEST_F (EditorPresetActionsTest, SaveAsWritesNewPresetsReplacesSameNamedOnesAndSelectsTheUserPreset)
{
    editor->onSavePresetAs();
    ASSERT_EQ (services->prompts.size(), 1u);
    EXPECT_EQ (services->prompts[0].title, "Save Preset As");
    EXPECT_EQ (services->prompts[0].defaultName, "My Preset");
    setValue ("midGainL", 0.8f);
    // The surrounding spaces must be trimmed, so both the file and the entry are plain Alpha.
    services->typeName ("  Alpha  ");
    EXPECT_EQ (editor->getPresets().getNamePrompt(), nullptr);
    // Compared with the processor's raw value, not with the normalised 0.8 given to setValue.
    EXPECT_NEAR (storedValue (presetFile ("Alpha"), "midGainL"), processor.getValueTreeState().getRawParameterValue ("midGainL")->load(), 1.0e-6);
    expectCurrent ("Alpha", 2);
    expectListMatchesDisk();

    // Writes Alpha with a description and rereads the folder; the save as below must overwrite
    // this file, leaving one file, and drop the old description.
    editor->savePresetFile ("Alpha", "an old description");
    editor->setupPresets();
    setValue ("midGainL", 0.2f);
    saveAs ("Alpha");
    // One file means the replacement reused Alpha's file instead of writing a second one.
    EXPECT_EQ (folder().findChildFiles (juce::File::findFiles, false).size(), 1);
    EXPECT_EQ (juce::parseXML (presetFile ("Alpha"))->getStringAttribute ("description"), "");
    EXPECT_NEAR (storedValue (presetFile ("Alpha"), "midGainL"), processor.getValueTreeState().getRawParameterValue ("midGainL")->load(), 1.0e-6);
    expectCurrent ("Alpha", 2);

    saveAs ("Flat");
    expectCurrent ("Flat", 2);
    expectListMatchesDisk();
}

// Three answers are tried in turn: result 0 (cancelled, even with text typed), result 1 with an
// empty name and result 1 with only spaces and a tab. Each must close the prompt, write no file
// and keep the factory preset current.
TEST_F (EditorPresetActionsTest, CancelEscapeOrABlankNameSavesNothing)
{
    choose ("Vocal Air", 1);
    for (const auto& [result, text] : { std::make_pair (0, juce::String ("Cancelled")), std::make_pair (1, juce::String()), std::make_pair (1, juce::String (" \t ")) })
    {
        editor->onSavePresetAs();
        // Answers the newest prompt, the one this pass of the loop just opened.
        services->answerPrompt (services->prompts.size() - 1, result, text);
        EXPECT_EQ (editor->getPresets().getNamePrompt(), nullptr);
        EXPECT_TRUE (folder().findChildFiles (juce::File::findFiles, false).isEmpty());
        expectCurrent ("Vocal Air", 1);
    }
}

// A second prompt replaces the first, whose window is destroyed; the first's late callback then
// arrives with a null window and must neither save nor close the new prompt.
TEST_F (EditorPresetActionsTest, AReplacedPromptClosingLateNeitherClosesNorAnswersTheNewOne)
{
    choose ("Vocal Air", 1);
    editor->onSavePresetAs();
    editor->onDuplicatePreset(); // replaces the open prompt
    ASSERT_EQ (services->prompts.size(), 2u);
    // The SafePointer reads null: the editor destroyed the replaced prompt's window.
    EXPECT_EQ (services->prompts[0].window, nullptr);
    EXPECT_EQ (services->prompts[1].defaultName, "Vocal Air Copy");

    // Both an OK and a cancel come through the stale callback; the new prompt stays open and Stale
    // is never written.
    services->answerPrompt (0, 1, "Stale");
    services->answerPrompt (0, 0, {});
    EXPECT_NE (editor->getPresets().getNamePrompt(), nullptr);
    EXPECT_FALSE (presetFile ("Stale").exists());

    services->answerPrompt (1, 1, "Fresh");
    EXPECT_TRUE (presetFile ("Fresh").existsAsFile());
    EXPECT_EQ (editor->getPresets().getNamePrompt(), nullptr);

    // A second answer to a prompt that was already answered is ignored.
    services->answerPrompt (1, 1, "Twice"); // at most once
    EXPECT_FALSE (presetFile ("Twice").exists());
}

// Rename removes the old file and writes one under the new name with a matching name attribute;
// the same name in any letter case changes nothing; a file whose file name differs from its name
// attribute is still the one rewritten; factory presets open no prompt.
TEST_F (EditorPresetActionsTest, RenameRewritesThePresetsOwnFileUnderTheNewName)
{
    saveAs ("Alpha");
    editor->onRenamePreset();
    EXPECT_EQ (services->prompts.back().title, "Rename Preset");
    EXPECT_EQ (services->prompts.back().defaultName, "Alpha");
    services->typeName ("Beta");
    EXPECT_FALSE (presetFile ("Alpha").exists());
    EXPECT_EQ (juce::parseXML (presetFile ("Beta"))->getStringAttribute ("name"), "Beta");
    expectCurrent ("Beta", 2);
    expectListMatchesDisk();

    // The same name, or one differing only in letter case (the same file), changes nothing.
    for (const auto* name : { "Beta", "BETA" })
    {
        // A snapshot of every file with its bytes; renaming to BETA must leave the folder
        // unchanged byte for byte.
        const auto before = folderContents (folder());
        editor->onRenamePreset();
        services->typeName (name);
        EXPECT_EQ (folderContents (folder()), before);
        expectCurrent ("Beta", 2);
    }

    // A file named freely, its "name" attribute another: the rename finds it all the same.
    juce::String text (preset_test::readBytes (presetFile ("Beta")));
    // Copies Beta's bytes under a free file name with the name attribute changed to Gamma, so Beta
    // and Gamma are both listed; renaming Gamma must remove this file and leave Beta.brackpreset
    // alone.
    preset_test::writeBytes (folder().getChildFile ("zz free name.brackpreset"), text.replace ("name=\"Beta\"", "name=\"Gamma\"").toStdString());
    editor->setupPresets();
    choose ("Gamma");
    editor->onRenamePreset();
    services->typeName ("Delta");
    EXPECT_FALSE (folder().getChildFile ("zz free name.brackpreset").exists());
    EXPECT_TRUE (presetFile ("Beta").existsAsFile());
    EXPECT_EQ (juce::parseXML (presetFile ("Delta"))->getStringAttribute ("name"), "Delta");
    expectCurrent ("Delta", 2);
    expectListMatchesDisk();

    choose ("Flat", 1);
    editor->onRenamePreset();
    editor->onDeletePreset();
    // Five prompts were opened before this point: the save as, the rename to Beta, the two renames
    // in the loop and the rename to Delta. Five still means the factory preset's rename and delete
    // opened none.
    EXPECT_EQ (services->prompts.size(), 5u) << "factory presets are neither renamed nor deleted";
}

TEST_F (EditorPresetActionsTest, DuplicateSavesTheCurrentParametersUnderTheNewName)
{
    // With no selected entry there is nothing to copy, so no prompt opens.
    selectNothing();
    editor->onDuplicatePreset();
    EXPECT_TRUE (services->prompts.empty()) << "nothing to duplicate";

    // Back to collection 0, where choose finds Vocal Air again.
    selector().setCollection (0);
    choose ("Vocal Air", 1);
    setValue ("midGainL", 0.1f);
    editor->onDuplicatePreset();
    EXPECT_EQ (services->prompts.back().title, "Duplicate Preset");
    // Accepts the suggested default name, which the file check below expects to be Vocal Air Copy.
    services->typeName (services->prompts.back().defaultName);

    // The copy holds the value edited after the load, not the factory preset's own.
    EXPECT_NEAR (storedValue (presetFile ("Vocal Air Copy"), "midGainL"), processor.getValueTreeState().getRawParameterValue ("midGainL")->load(), 1.0e-6);
    expectCurrent ("Vocal Air Copy", 2);
    expectListMatchesDisk();
}

// Delete works at once, with no prompt, on the current preset: its file goes, the parameters stay
// as they are, and nothing is current.
TEST_F (EditorPresetActionsTest, DeleteRemovesTheFileLeavesTheParametersAndNoCurrentPreset)
{
    saveAs ("Alpha");
    setValue ("loGainL", 0.9f);
    saveAs ("Beta");
    const auto values = allValues();

    editor->onDeletePreset();
    EXPECT_FALSE (presetFile ("Beta").exists());
    EXPECT_TRUE (presetFile ("Alpha").existsAsFile());
    EXPECT_EQ (editor->getPresets().getCurrentIndex(), -1);
    EXPECT_EQ (currentName(), "-");
    EXPECT_EQ (selector().getCurrentIndex(), -1);
    EXPECT_EQ (selector().displayText(), "--  No Preset");
    EXPECT_EQ (selector().getPresetCount(), (int) listed().size());
    EXPECT_EQ (allValues(), values);
    expectListMatchesDisk();

    // With no current preset, next starts at list position 0.
    selector().onNext();
    EXPECT_EQ (editor->getPresets().getCurrentIndex(), 0);
}

// The browser's RENAME, DUPL., DELETE and EXPORT work on the entry it shows as selected, whatever
// preset is loaded; with nothing selected they do nothing. Driven by clicks on the real popup.
TEST_F (EditorPresetActionsTest, TheBrowsersFileActionsWorkOnTheSelectedEntryNotTheLoadedOne)
{
    // Button points in the browser popup's own coordinates.
    const juce::Point<float> rename { 927, 518 }, duplicate { 879, 553 }, remove { 975, 553 }, exportButton { 975, 588 };

    // Three presets with distinct midGainL values, so a copy or an export can be traced to its
    // source by value.
    setValue ("midGainL", 0.2f);
    saveAs ("Alpha");
    setValue ("midGainL", 0.7f);
    saveAs ("Beta");
    setValue ("midGainL", 0.4f);
    saveAs ("Gamma");
    const auto gammaValue = storedValue (presetFile ("Gamma"), "midGainL");
    choose ("Alpha");
    // Edited after the load, so a copy of Gamma can be told apart from a copy of the live
    // parameters.
    setValue ("midGainL", 0.9f); // edited since the load
    const auto edited = allValues();
    selector().openBrowser();

    clickRow ("Beta");
    clickBrowser (rename);
    // Rename works on Beta although Alpha is loaded; Alpha stays current and the selection follows
    // the renamed entry.
    ASSERT_EQ (services->prompts.back().title, "Rename Preset");
    EXPECT_EQ (services->prompts.back().defaultName, "Beta");
    services->typeName ("Beta Two");
    EXPECT_FALSE (presetFile ("Beta").exists());
    EXPECT_TRUE (presetFile ("Beta Two").existsAsFile());
    expectCurrent ("Alpha", 2);
    EXPECT_EQ (selector().selectedEntry()->name, "Beta Two");

    clickRow ("Gamma");
    clickBrowser (duplicate);
    EXPECT_EQ (services->prompts.back().defaultName, "Gamma Copy");
    services->typeName ("Gamma Copy");
    // An exact comparison: the duplicate must carry Gamma's stored value, read back from both
    // files.
    EXPECT_EQ (storedValue (presetFile ("Gamma Copy"), "midGainL"), gammaValue) << "the copy holds Gamma's values, not the edited ones";
    expectCurrent ("Alpha", 2);

    clickRow ("Gamma");
    clickBrowser (exportButton);
    ASSERT_FALSE (services->choosers.empty());
    // The suggested file is the selected entry's name with the preset extension, not the loaded
    // preset's name.
    EXPECT_EQ (services->choosers.back().initialFile.getFileName(), "Gamma.brackpreset");
    services->chooseFile (outside ("exported.brackpreset"));
    EXPECT_EQ (juce::parseXML (outside ("exported.brackpreset"))->getStringAttribute ("name"), "Gamma");
    EXPECT_EQ (storedValue (outside ("exported.brackpreset"), "midGainL"), gammaValue);

    clickRow ("Gamma");
    // Deleting Gamma while Alpha is loaded keeps Alpha current and keeps the edited values.
    clickBrowser (remove);
    EXPECT_FALSE (presetFile ("Gamma").exists());
    EXPECT_TRUE (presetFile ("Alpha").existsAsFile());
    expectCurrent ("Alpha", 2);
    EXPECT_EQ (allValues(), edited);
    expectListMatchesDisk();

    // A factory preset: a copy holds its own values; it is neither renamed nor deleted.
    clickRow ("Vocal Air", 1);
    // Duplicating a factory entry that is only selected leaves Alpha loaded and current.
    clickBrowser (duplicate);
    services->typeName ("Air Copy");
    expectCurrent ("Alpha", 2);
    clickRow ("Vocal Air", 1);
    // Rename and delete on a factory entry must open no prompt and touch no file.
    const auto promptsBefore = services->prompts.size();
    const auto filesBefore = folderContents (folder());
    clickBrowser (rename);
    clickBrowser (remove);
    EXPECT_EQ (services->prompts.size(), promptsBefore);
    EXPECT_EQ (folderContents (folder()), filesBefore);
    choose ("Air Copy");
    const auto copied = allValues();
    choose ("Vocal Air", 1);
    const auto factory = allValues();
    // Compared with a tolerance: the copy's values went through a file, the factory preset's come
    // from its table.
    for (size_t i = 0; i < factory.size(); ++i)
        EXPECT_NEAR (copied[i], factory[i], 1.0e-6f) << "parameter " << i;

    // The loaded preset itself: deleted, nothing is current, in the strip and the browser alike.
    choose ("Alpha");
    // Choosing closes nothing the test relies on, but the browser is opened again so the popup
    // exists for the clicks.
    selector().openBrowser();
    clickRow ("Alpha");
    clickBrowser (remove);
    EXPECT_FALSE (presetFile ("Alpha").exists());
    EXPECT_EQ (editor->getPresets().getCurrentIndex(), -1);
    EXPECT_EQ (currentName(), "-");
    EXPECT_EQ (selector().displayText(), "--  No Preset");
    // No entry keeps the current mark once the loaded preset's file is gone.
    for (const auto& entry : selector().getEntries())
        EXPECT_FALSE (entry.isCurrent) << entry.name;

    // Nothing selected: every one of the four does nothing.
    clickBrowser ({ 100, 220 }); // Favorites, which holds nothing
    // The click above lands on the empty Favorites collection, leaving no entry selected.
    ASSERT_EQ (selector().selectedEntry(), nullptr);
    const auto before = folderContents (folder());
    const auto prompts = services->prompts.size();
    const auto choosers = services->choosers.size();
    // Each of the four buttons is clicked in turn with nothing selected.
    for (const auto& button : { rename, duplicate, remove, exportButton })
        clickBrowser (button);
    EXPECT_EQ (folderContents (folder()), before);
    EXPECT_EQ (services->prompts.size(), prompts);
    EXPECT_EQ (services->choosers.size(), choosers);
    // The popup stays open: the clicks did nothing at all, not even close it.
    EXPECT_TRUE (selector().isBrowserOpen());
}

// Import copies the chosen file byte for byte into the folder under its own file name, lists it
// under its name attribute, and keeps the same preset current although its list position may
// change.
TEST_F (EditorPresetActionsTest, ImportCopiesUnderTheFilesOwnNameAndKeepsTheCurrentPreset)
{
    saveAs ("Zulu");
    const auto zuluBytes = preset_test::readBytes (presetFile ("Zulu"));
    juce::String renamed (zuluBytes);
    // The outside copy is named alpha file but carries the name attribute Imported, so a file name
    // and a listed name can be told apart.
    preset_test::writeBytes (outside ("alpha file.brackpreset"), renamed.replace ("name=\"Zulu\"", "name=\"Imported\"").toStdString());

    editor->onImportPreset();
    ASSERT_EQ (services->choosers.size(), 1u);
    EXPECT_EQ (services->choosers[0].title, "Import preset");
    EXPECT_FALSE (services->choosers[0].saving);
    services->chooseFile (outside ("alpha file.brackpreset"));

    EXPECT_EQ (preset_test::readBytes (folder().getChildFile ("alpha file.brackpreset")), preset_test::readBytes (outside ("alpha file.brackpreset")));
    EXPECT_GE (indexOf ("Imported", 2), 0);
    expectCurrent ("Zulu", 2); // its position moved; it is found again
    expectListMatchesDisk();

    // A file of an existing file name replaces that file.
    setValue ("loGainL", 0.95f);
    // Writes a Zulu file outside with new values; importing it must overwrite Zulu.brackpreset
    // rather than add a second file.
    ASSERT_TRUE (harrowvane::ui::presets::exportPresetFile (outside ("Zulu.brackpreset"), processor.getValueTreeState(), "Zulu", {}));
    editor->onImportPreset();
    services->chooseFile (outside ("Zulu.brackpreset"));
    EXPECT_EQ (preset_test::readBytes (presetFile ("Zulu")), preset_test::readBytes (outside ("Zulu.brackpreset")));
    expectCurrent ("Zulu", 2);

    // The folder's own file, chosen through a link of the same name or through a linked path to
    // the folder, is that very file: nothing is copied over itself.
    const auto before = folderContents (folder());
    // Each choice below leads to the folder's own Zulu file by another path; importing it must not
    // copy the file onto itself.
    ASSERT_TRUE (outside ("link").createDirectory());
#if defined(_WIN32)
    // No symbolic links here (see makeHardLink): a hard link, and the folder's path in other case.
    ASSERT_TRUE (preset_test::makeHardLink (presetFile ("Zulu"), outside ("link/Zulu.brackpreset")));
    // A hard link to Zulu, and the folder's path in upper case with the file name in other case.
    const juce::File choices[] { outside ("link/Zulu.brackpreset"),
                                 juce::File (folder().getFullPathName().toUpperCase()).getChildFile ("zulu.BRACKPRESET") };
#else
    // A symbolic link to Zulu's file, and next a symbolic link to the whole folder.
    ASSERT_TRUE (presetFile ("Zulu").createSymbolicLink (outside ("link/Zulu.brackpreset"), true));
    ASSERT_TRUE (folder().createSymbolicLink (outside ("linked folder"), true));
    const juce::File choices[] { outside ("link/Zulu.brackpreset"), outside ("linked folder/Zulu.brackpreset") };
#endif
    for (const auto& chosen : choices)
    {
        SCOPED_TRACE (chosen.getFullPathName());
        editor->onImportPreset();
        services->chooseFile (chosen);
        EXPECT_EQ (folderContents (folder()), before);
    }

    // Cancelled, or a file that is not there: nothing.
    for (const auto& chosen : { juce::File(), outside ("missing.brackpreset") })
    {
        // An empty File stands for a cancelled chooser, and missing.brackpreset for a file that is
        // not there.
        editor->onImportPreset();
        services->chooseFile (chosen);
        EXPECT_EQ (folderContents (folder()), before);
    }
    expectListMatchesDisk();
}

TEST_F (EditorPresetActionsTest, ExportWritesTheCurrentParametersUnderTheCurrentPresetsName)
{
    selectNothing();
    // With no selected entry there is nothing to export, so no chooser opens.
    editor->onExportPreset();
    EXPECT_TRUE (services->choosers.empty()) << "nothing to export";

    selector().setCollection (0);
    choose ("Vocal Air", 1);
    setValue ("midGainR", 0.15f);
    const auto values = allValues();
    editor->onExportPreset();
    ASSERT_EQ (services->choosers.size(), 1u);
    EXPECT_EQ (services->choosers[0].title, "Export preset");
    EXPECT_TRUE (services->choosers[0].saving);
    // The suggested file lies in the home folder and is named after the current preset.
    EXPECT_EQ (services->choosers[0].initialFile,
               juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Vocal Air.brackpreset"));

    services->chooseFile (outside ("exported.brackpreset"));
    auto xml = juce::parseXML (outside ("exported.brackpreset"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("name"), "Vocal Air");
    // The description comes from the factory table's entry for this preset.
    EXPECT_EQ (xml->getStringAttribute ("description"), harrowvane::ui::presets::findFactoryPreset ("Vocal Air")->description);
    // Export writes only outside the folder, so the preset folder stays empty.
    EXPECT_TRUE (folder().findChildFiles (juce::File::findFiles, false).isEmpty());

    // Imported, it is a user preset that loads the exported parameters.
    editor->onInitPreset();
    editor->onImportPreset();
    services->chooseFile (outside ("exported.brackpreset"));
    // The imported file is listed as a user preset (source 2) under the factory preset's name.
    choose ("Vocal Air", 2);
    EXPECT_EQ (allValues(), values);

    editor->onExportPreset();
    // A cancelled chooser writes nothing: elsewhere still holds only exported.brackpreset.
    services->chooseFile ({}); // cancelled
    EXPECT_EQ (elsewhere.folder.findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (EditorPresetActionsTest, FailedWritesInAReadOnlyFolderOrOnAFullDiskChangeNothing)
{
    saveAs ("Alpha");
    saveAs ("Beta");
    setValue ("loGainL", 0.9f);
    // An outside copy of Alpha under a new name, the source for the import case.
    preset_test::writeBytes (outside ("Gamma.brackpreset"), preset_test::readBytes (presetFile ("Alpha")));

    struct Case
    {
        const char* name;
        std::function<void()> action;
    };
    // Six actions, each run under every failure mode, each starting with Beta current.
    const std::vector<Case> actions {
        { "save as new", [this] { saveAs ("New"); } },
        { "save as existing", [this] { saveAs ("Alpha"); } },
        { "duplicate", [this] { editor->onDuplicatePreset(); services->typeName ("Copy"); } },
        { "rename", [this] { editor->onRenamePreset(); services->typeName ("Renamed"); } },
        { "delete", [this] { editor->onDeletePreset(); } },
        { "import", [this] { editor->onImportPreset(); services->chooseFile (outside ("Gamma.brackpreset")); } },
    };

#if defined(_WIN32)
    const char* const failures[] { "full disk" };
#else
    const char* const failures[] { "read-only folder", "full disk" };
#endif
    for (const auto* failure : failures)
    {
        for (const auto& action : actions)
        {
            SCOPED_TRACE (juce::String (failure) + ": " + action.name);
            // Chosen again at the start of every case, because the delete case removes Beta and
            // then saves it anew.
            choose ("Beta");
            const auto before = folderContents (folder());
            const auto entries = listed();
            const auto values = allValues();
            {
#if defined(_WIN32)
                // Only the full-disk mode runs on Windows, so the opener is installed in every
                // case.
                services->opener = openFullDisk;
#else
                // Held in a pointer so it is destroyed at the end of the block, restoring the
                // permissions before the checks and the next case.
                std::unique_ptr<ScopedReadOnlyFolder> readOnly;
                if (juce::String (failure) == "full disk")
                    services->opener = openFullDisk;
                else
                    readOnly = std::make_unique<ScopedReadOnlyFolder> (folder());
#endif
                action.action();
                // Cleared before the checks, so the later save in the delete case writes through
                // the normal opener.
                services->opener = nullptr;
            }
            // Deleting writes nothing, so a full disk does not stop it; Beta is saved again so the
            // next case can choose it.
            if (juce::String (failure) == "full disk" && juce::String (action.name) == "delete")
            {
                EXPECT_FALSE (presetFile ("Beta").exists()) << "deleting needs no space";
                saveAs ("Beta");
                continue;
            }
            // A failed write must leave the folder, the list, the parameters and the current
            // preset exactly as they were.
            EXPECT_EQ (folderContents (folder()), before);
            EXPECT_EQ (listed(), entries);
            EXPECT_EQ (allValues(), values);
            expectCurrent ("Beta", 2);
        }
    }
#if defined(_WIN32)
    // The test then reports as skipped, though the full-disk cases above still ran.
    GTEST_SKIP() << "the full-disk cases ran; the read-only folder cannot be made here: Windows ignores "
                    "the read-only attribute on folders and Wine enforces no access control lists";
#endif
}

TEST_F (EditorPresetActionsTest, UnreadableFilesAndAFileGoneBeforeItsLoadChangeNothing)
{
    // The XML breaks off with no closing tags, fails to parse, and Broken is never listed.
    preset_test::writeBytes (presetFile ("malformed"), "<BrackenmoorPreset name=\"Broken\"><BrackenmoorParams>");
    // Exactly maxPresetBytes spaces plus the tags around them put the file past that limit, so
    // Huge is not listed.
    preset_test::writeBytes (presetFile ("oversized"),
                             "<BrackenmoorPreset name=\"Huge\">" + std::string ((size_t) harrowvane::ui::presets::maxPresetBytes, ' ') + "</BrackenmoorPreset>");
    saveAs ("Gone");
    saveAs ("Kept");
    EXPECT_EQ (indexOf ("Broken", 2), -1);
    EXPECT_EQ (indexOf ("Huge", 2), -1);
    expectCurrent ("Kept", 2);

    setValue ("loGainL", 0.9f);
    const auto values = allValues();
    // Removed behind the list's back: the entry stays listed until the load finds no file.
    ASSERT_TRUE (presetFile ("Gone").deleteFile());
    // Loading the vanished file changes no parameter, rereads the folder so the entry drops out,
    // and leaves Kept current.
    choose ("Gone");
    EXPECT_EQ (allValues(), values);
    EXPECT_EQ (indexOf ("Gone", 2), -1) << "the list shows what is on disk";
    expectCurrent ("Kept", 2);
}

TEST_F (EditorPresetActionsTest, ClosingTheEditorWithAPromptOrADialogOpenMakesTheirAnswersDoNothing)
{
    choose ("Vocal Air", 1);
    // Window 0 opens the save prompt, 1 the import chooser and 2 the export chooser.
    for (int window = 0; window < 3; ++window)
    {
        openEditor();
        // A current preset is set so the export case has something to export and opens a chooser.
        editor->getPresets().setCurrentIndex (4);
        auto* scripted = services;
        if (window == 0)
            editor->onSavePresetAs();
        else if (window == 1)
            editor->onImportPreset();
        else
            editor->onExportPreset();

        // Copied out before the editor goes, since the scripted services were handed to the
        // editor's preset controller.
        auto prompts = scripted->prompts;
        auto choosers = scripted->choosers;
        editor.reset();
        // Lets any deferred work of the closed editor run before the late answers arrive.
        harrowvane::testing::pumpMessages (0);

        // Late answers after the editor closed: an OK with a name on the prompt with a null
        // window, and a file on the chooser; none of them may write anything.
        for (auto& prompt : prompts)
            prompt.closed (nullptr, 1, "After Close");
        for (auto& chooser : choosers)
            chooser.chosen (chooser.chooser, outside ("after close.brackpreset"));
        EXPECT_TRUE (folder().findChildFiles (juce::File::findFiles, false).isEmpty());
        EXPECT_FALSE (outside ("after close.brackpreset").exists());
    }
}
} // namespace
