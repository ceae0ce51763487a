/*
 * Exercises the preset file actions (save, export, rename, delete and import) against a temporary
 * folder of real files. The failing openers are passed as the actions' optional last argument to
 * force a write to fail. Each test then checks that the previous file, the folder listing and the
 * returned result all show nothing was half written. A ParameterProcessor supplies the parameter
 * state that save and export serialise. A PresetLibrary filled by scanUserPresets links each
 * preset to the file it was read from, for rename and delete.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/PresetFileActions.h"
#include "presets/PresetFileName.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetXmlReader.h"
#include "presets/UserPresetScan.h"

#if ! defined(_WIN32)
#include <unistd.h>
#endif

namespace preset_file_actions_test
{
using namespace harrowvane::ui::presets;
using preset_test::fileNamesIn;

namespace
{
// Every write fails as on a full disk: on Linux it lands on a device that reports "no space left"
// (ENOSPC).
#if defined(_WIN32)
std::unique_ptr<juce::FileOutputStream> openFullDisk (const juce::File& file)
{
    return std::make_unique<preset_test::FullDiskStream> (file);
}
#else
// The target file is ignored, so a failed write can never touch it; the stream opens on /dev/full
// instead.
std::unique_ptr<juce::FileOutputStream> openFullDisk (const juce::File&)
{
    return std::make_unique<juce::FileOutputStream> (juce::File ("/dev/full"));
}
#endif

std::unique_ptr<juce::FileOutputStream> openNothing (const juce::File&)
{
    // A null stream models a target that cannot be opened at all, the second way a write can fail.
    return nullptr;
}

// Every failure test loops over both openers, so each action must handle a stream that fails on
// write as well as one that never opens.
const OutputStreamOpener failingWriters[] { openFullDisk, openNothing };

std::string presetXml (const std::string& name, const std::string& description = "")
{
    // The name and description go into the attributes unescaped, so callers pass only text without
    // quotes or angle brackets.
    return "<BrackenmoorPreset name=\"" + name + "\" description=\"" + description
        + "\"><BrackenmoorParams><PARAM id=\"loGainL\" value=\"0.25\"/></BrackenmoorParams></BrackenmoorPreset>";
}

std::string nameAttributeOf (const juce::File& file)
{
    auto xml = parsePresetFile (file);
    // A file that does not parse yields "<unreadable>", so the caller's comparison fails with a
    // readable message instead of dereferencing null.
    return xml == nullptr ? "<unreadable>" : xml->getStringAttribute ("name").toStdString();
}

struct FolderFixture : ::testing::Test
{
    preset_test::TemporaryFolder temp;
    // temp is declared before folder, and members initialise in declaration order, so temp.folder
    // is already set when it is copied here.
    juce::File folder = temp.folder;
    preset_test::ParameterProcessor processor;
};
} // namespace

TEST_F (FolderFixture, SaveWritesUnderTheSanitisedNameAndReplacesThatFile)
{
    // "a/b" and "a_b" sanitise to the same stem, so the second save replaces the first file rather
    // than adding one. The stored name attribute is the one given last.
    ASSERT_TRUE (savePresetFile (folder, processor.state, "a/b", "first"));
    processor.setValue ("midGainL", 0.9f);
    ASSERT_TRUE (savePresetFile (folder, processor.state, "a_b", ""));

    EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> { "a_b.brackpreset" });
    const auto xml = parsePresetFile (folder.getChildFile ("a_b.brackpreset"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("name"), "a_b");
    EXPECT_EQ (xml->getStringAttribute ("description"), "");
    // The first child is compared with the processor's current state, so the replacement must
    // carry the midGainL change made after the first save.
    EXPECT_TRUE (xml->getChildElement (0)->isEquivalentTo (processor.state.copyState().createXml().get(), false));

    ASSERT_TRUE (savePresetFile (folder, processor.state, "   ", ""));
    // A name of only spaces is stored as given, while the file takes the fallback stem "preset".
    EXPECT_EQ (nameAttributeOf (folder.getChildFile ("preset.brackpreset")), "   ");
}

TEST_F (FolderFixture, AFailedWriteKeepsThePreviousFileAndReportsFailure)
{
    ASSERT_TRUE (savePresetFile (folder, processor.state, "Keep", "original"));
    const auto target = folder.getChildFile ("Keep.brackpreset");
    const auto original = preset_test::readBytes (target);

    processor.setValue ("hiGainR", 0.1f);

    // With either failure the existing file must keep its exact bytes. The listing check requires
    // that any temporary file written along the way is gone again.
    for (const auto& failing : failingWriters)
    {
        EXPECT_FALSE (savePresetFile (folder, processor.state, "Keep", "replacement", failing));
        EXPECT_EQ (preset_test::readBytes (target), original);
        EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> { "Keep.brackpreset" }) << "no temporary file left behind";

        // A name that has no file yet must not gain an empty or partial one either.
        EXPECT_FALSE (savePresetFile (folder, processor.state, "New One", "", failing));
        EXPECT_FALSE (folder.getChildFile ("New One.brackpreset").exists());
    }

    const auto elsewhere = folder.getChildFile ("export.brackpreset");
    preset_test::writeBytes (elsewhere, "previous export");
    // Export follows the same rule outside the preset folder: a failed write leaves the earlier
    // export in place.
    EXPECT_FALSE (exportPresetFile (elsewhere, processor.state, "Keep", "", openFullDisk));
    EXPECT_EQ (preset_test::readBytes (elsewhere), "previous export");
}

TEST_F (FolderFixture, ExportWritesTheCurrentParametersUnderTheGivenNameAnywhere)
{
    preset_test::TemporaryFolder outside;
    const auto target = outside.folder.getChildFile ("chosen name.brackpreset");
    preset_test::writeBytes (target, "old");
    processor.setValue ("character", 0.2f);

    // The existing "old" content at the target is replaced, and the preset folder stays empty, so
    // export writes only the file it is given.
    ASSERT_TRUE (exportPresetFile (target, processor.state, "Vocal Air", "Forward presence band."));

    const auto xml = parsePresetFile (target);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("name"), "Vocal Air");
    EXPECT_EQ (xml->getStringAttribute ("description"), "Forward presence band.");
    EXPECT_TRUE (xml->getChildElement (0)->isEquivalentTo (processor.state.copyState().createXml().get(), false));
    EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> {}) << "the preset folder is not touched";

    // An empty target is refused rather than resolved to some default location.
    EXPECT_FALSE (exportPresetFile (juce::File(), processor.state, "x", ""));
}

TEST_F (FolderFixture, RenameRewritesTheNameAndRemovesTheOldFileOnlyAfterTheNewOneIsWritten)
{
    const auto oldFile = folder.getChildFile ("Old.brackpreset");
    // The extra "created" attribute and the description must survive a rename, which only rewrites
    // the name.
    preset_test::writeBytes (oldFile, "<BrackenmoorPreset name=\"Old\" description=\"kept\" created=\"then\">"
                                      "<BrackenmoorParams><PARAM id=\"loGainL\" value=\"0.25\"/></BrackenmoorParams></BrackenmoorPreset>");

    // A failed write must leave the old file with its old name, so the old file may be removed
    // only after the new one is written.
    for (const auto& failing : failingWriters)
    {
        EXPECT_FALSE (renamePresetFile (folder, oldFile, "New", failing));
        EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> { "Old.brackpreset" });
        EXPECT_EQ (nameAttributeOf (oldFile), "Old");
    }

    ASSERT_TRUE (renamePresetFile (folder, oldFile, "New/Name", {}));
    EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> { "New_Name.brackpreset" });

    const auto xml = parsePresetFile (folder.getChildFile ("New_Name.brackpreset"));
    ASSERT_NE (xml, nullptr);
    // The file name is sanitised, but the attribute keeps the raw name with its slash and stays
    // the first attribute.
    EXPECT_EQ (xml->getStringAttribute ("name"), "New/Name");
    EXPECT_EQ (xml->getAttributeName (0), "name") << "the attribute keeps its place";
    EXPECT_EQ (xml->getStringAttribute ("description"), "kept");
    EXPECT_EQ (xml->getStringAttribute ("created"), "then");
    EXPECT_EQ (xml->getChildElement (0)->getChildElement (0)->getDoubleAttribute ("value"), 0.25);
}

TEST_F (FolderFixture, RenameChangingOnlyLetterCaseOrOfAMissingFileDoesNothing)
{
    const auto file = folder.getChildFile ("Mix.brackpreset");
    preset_test::writeBytes (file, presetXml ("Mix"));
    const auto before = preset_test::readBytes (file);

    // "MIX" differs only in letter case and "Mix" not at all; both are refused and the file keeps
    // its name and bytes.
    EXPECT_FALSE (renamePresetFile (folder, file, "MIX"));
    EXPECT_FALSE (renamePresetFile (folder, file, "Mix"));
    EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> { "Mix.brackpreset" });
    EXPECT_EQ (preset_test::readBytes (file), before);

    // A missing source and an empty folder are both refused without creating anything.
    EXPECT_FALSE (renamePresetFile (folder, folder.getChildFile ("Gone.brackpreset"), "Other"));
    EXPECT_FALSE (renamePresetFile (juce::File(), file, "Other"));
    EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> { "Mix.brackpreset" });
}

TEST_F (FolderFixture, RenameMovesAFileThatNoLongerParses)
{
    const auto file = folder.getChildFile ("Odd.brackpreset");
    preset_test::writeBytes (file, "not a preset any more");

    // Renaming does not need the content to parse: the bytes move unchanged under the new name.
    EXPECT_TRUE (renamePresetFile (folder, file, "Even"));
    EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> { "Even.brackpreset" });
    EXPECT_EQ (preset_test::readBytes (folder.getChildFile ("Even.brackpreset")), "not a preset any more");
}

TEST_F (FolderFixture, RenameAndDeleteActOnTheFileThePresetWasReadFrom)
{
    // An imported file keeps its own file name, so "Gamma" lives in "imported.brackpreset" while
    // "Gamma.brackpreset" holds another preset altogether.
    preset_test::writeBytes (folder.getChildFile ("imported.brackpreset"), presetXml ("Gamma", "imported"));
    preset_test::writeBytes (folder.getChildFile ("Gamma.brackpreset"), presetXml ("Delta", "unrelated"));

    PresetLibrary library;
    // Each rescan rebuilds the library's presets and their files together, and the test calls find
    // again after every rescan rather than keeping earlier pointers.
    const auto rescan = [&] {
        std::vector<Preset> presets;
        std::vector<juce::File> files;
        scanUserPresets (folder, presets, files);
        library.setPresets (std::move (presets), std::move (files));
    };
    const auto find = [&] (const std::string& name) -> Preset* {
        for (auto* p : library.getFilteredPresets())
            if (p->name == name)
                return p;
        return nullptr;
    };

    rescan();
    ASSERT_NE (find ("Gamma"), nullptr);
    // getPresetFile gives imported.brackpreset for "Gamma", so the rename leaves
    // Gamma.brackpreset, which holds "Delta", untouched.
    ASSERT_TRUE (renamePresetFile (folder, library.getPresetFile (find ("Gamma")), "Epsilon"));
    EXPECT_EQ (fileNamesIn (folder), (std::vector<std::string> { "Epsilon.brackpreset", "Gamma.brackpreset" }));
    EXPECT_EQ (nameAttributeOf (folder.getChildFile ("Gamma.brackpreset")), "Delta");

    rescan();
    ASSERT_NE (find ("Epsilon"), nullptr);
    preset_test::writeBytes (folder.getChildFile ("second import.brackpreset"), presetXml ("Delta", "other"));
    rescan();

    // Two presets named "Delta": delete the imported one.
    Preset* importedDelta = nullptr;
    // The name alone is ambiguous here, so the description picks the copy read from "second
    // import.brackpreset".
    for (auto* p : library.getFilteredPresets())
        if (p->name == "Delta" && p->description == "other")
            importedDelta = p;
    ASSERT_NE (importedDelta, nullptr);

    ASSERT_TRUE (deletePresetFile (library.getPresetFile (importedDelta)));
    EXPECT_EQ (fileNamesIn (folder), (std::vector<std::string> { "Epsilon.brackpreset", "Gamma.brackpreset" }));

    // Deleting a file that is already gone, an empty File or a folder each reports false.
    EXPECT_FALSE (deletePresetFile (folder.getChildFile ("second import.brackpreset"))) << "already gone";
    EXPECT_FALSE (deletePresetFile (juce::File()));
    EXPECT_FALSE (deletePresetFile (folder)) << "a folder is not a preset file";
}

TEST_F (FolderFixture, ImportCopiesUnderTheOwnFileNameAndReplacesOnlyOnceTheCopyIsComplete)
{
    preset_test::TemporaryFolder outside;
    const auto source = outside.folder.getChildFile ("Shared Preset.brackpreset");
    preset_test::writeBytes (source, presetXml ("From Outside"));

    // The copy keeps the source's file name, not a name taken from its name attribute, and the
    // source stays in place.
    ASSERT_TRUE (importPresetFile (source, folder));
    EXPECT_EQ (preset_test::readBytes (folder.getChildFile ("Shared Preset.brackpreset")), presetXml ("From Outside"));
    EXPECT_TRUE (source.existsAsFile());

    // A newer version of the same file name replaces the old copy; a failed copy keeps it.
    preset_test::writeBytes (source, presetXml ("Newer"));

    // Both failing openers leave the earlier copy byte for byte and add no other file to the
    // folder.
    for (const auto& failing : failingWriters)
    {
        EXPECT_FALSE (importPresetFile (source, folder, failing));
        EXPECT_EQ (preset_test::readBytes (folder.getChildFile ("Shared Preset.brackpreset")), presetXml ("From Outside"));
        EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> { "Shared Preset.brackpreset" });
    }

    ASSERT_TRUE (importPresetFile (source, folder));
    EXPECT_EQ (preset_test::readBytes (folder.getChildFile ("Shared Preset.brackpreset")), presetXml ("Newer"));
    EXPECT_EQ (preset_test::readBytes (source), presetXml ("Newer"));
}

TEST_F (FolderFixture, ImportOfAFileAlreadyInTheFolderNeverDeletesIt)
{
    const auto inFolder = folder.getChildFile ("Mine.brackpreset");
    preset_test::writeBytes (inFolder, presetXml ("Mine"));

    preset_test::TemporaryFolder outside;
#if defined(_WIN32)
    // No symbolic links here (see makeHardLink); names differing only in case are the same file.
    const auto viaDots = juce::File (folder.getFullPathName() + "\\..\\" + folder.getFileName() + "\\Mine.brackpreset");
    const auto otherCase = juce::File (folder.getFullPathName().toUpperCase()).getChildFile ("mine.BRACKPRESET");
    const juce::File sources[] { inFolder, viaDots, otherCase };
#else
    const auto link = outside.folder.getChildFile ("Mine.brackpreset");
    ASSERT_TRUE (inFolder.createSymbolicLink (link, true));
    const auto viaDots = juce::File (folder.getFullPathName() + "/../" + folder.getFileName() + "/Mine.brackpreset");
    const juce::File sources[] { inFolder, link, viaDots };
#endif

    for (const auto& source : sources)
    {
        // Each source resolves to the file already in the folder. Because the opener fails every
        // write, success here shows that no copy was attempted, so importing a file onto itself
        // cannot truncate or remove it.
        EXPECT_TRUE (importPresetFile (source, folder, openFullDisk)) << source.getFullPathName();
        EXPECT_EQ (preset_test::readBytes (inFolder), presetXml ("Mine"));
    }

    // A hard link in another folder is the same file too, whatever the file's name.
    const auto otherName = folder.getChildFile (juce::CharPointer_UTF8 ("W\xc3\xa4rme \xd0\x9d\xd0\xbe\xd1\x87\xd1\x8c.brackpreset"));
    preset_test::writeBytes (otherName, presetXml ("Other"));
    // Links are made for an ASCII name and a non-ASCII one, each from another folder. Each import
    // must recognise the link as the folder's own file by identity, again with an opener that
    // would fail any write.
    for (const auto& file : { inFolder, otherName })
    {
        const auto hardLink = outside.folder.getChildFile ("hard").getChildFile (file.getFileName());
        hardLink.getParentDirectory().createDirectory();
#if defined(_WIN32)
        ASSERT_TRUE (preset_test::makeHardLink (file, hardLink));
#else
        ASSERT_EQ (::link (file.getFullPathName().toRawUTF8(), hardLink.getFullPathName().toRawUTF8()), 0);
#endif
        EXPECT_TRUE (importPresetFile (hardLink, folder, openFullDisk)) << hardLink.getFullPathName();
    }
    EXPECT_EQ (preset_test::readBytes (inFolder), presetXml ("Mine"));
    EXPECT_EQ (preset_test::readBytes (otherName), presetXml ("Other"));
}

TEST_F (FolderFixture, ImportAppliesTheSizeAndNestingLimits)
{
    preset_test::TemporaryFolder outside;
    const auto big = outside.folder.getChildFile ("big.brackpreset");
    const auto deep = outside.folder.getChildFile ("deep.brackpreset");
    const auto plainText = outside.folder.getChildFile ("notes.brackpreset");
    // Appending maxPresetBytes spaces pushes the file past the size limit while its start is still
    // a well-formed preset.
    preset_test::writeBytes (big, presetXml ("Big") + std::string ((size_t) maxPresetBytes, ' '));
    std::string abyss;
    // 300000 unclosed "<a>" tags build nesting far deeper than the import accepts, so the file is
    // refused rather than parsed.
    for (int i = 0; i < 300000; ++i)
        abyss += "<a>";
    preset_test::writeBytes (deep, abyss);
    preset_test::writeBytes (plainText, "not xml");

    EXPECT_FALSE (importPresetFile (big, folder));
    EXPECT_FALSE (importPresetFile (deep, folder));
    EXPECT_FALSE (importPresetFile (plainText, folder));
    EXPECT_FALSE (importPresetFile (outside.folder.getChildFile ("missing.brackpreset"), folder));
    EXPECT_FALSE (importPresetFile (juce::File(), folder));
    // None of the refused imports, including a missing source and an empty File, leaves anything
    // in the folder.
    EXPECT_EQ (fileNamesIn (folder), std::vector<std::string> {});
}

TEST_F (FolderFixture, WithoutAFolderNothingIsWrittenAnywhere)
{
    preset_test::TemporaryFolder outside;
    const auto source = outside.folder.getChildFile ("x.brackpreset");
    preset_test::writeBytes (source, presetXml ("X"));

    // An empty folder must never resolve to the file system root; the checks below look there for
    // each name used.
    EXPECT_FALSE (savePresetFile (juce::File(), processor.state, "X", ""));
    EXPECT_FALSE (importPresetFile (source, juce::File()));
    EXPECT_FALSE (renamePresetFile (juce::File(), source, "Y"));
    // A folder that does not exist is not created by a save.
    EXPECT_FALSE (savePresetFile (folder.getChildFile ("missing"), processor.state, "X", ""));

    EXPECT_FALSE (juce::File ("/X.brackpreset").exists());
    EXPECT_FALSE (juce::File ("/x.brackpreset").exists());
    EXPECT_FALSE (juce::File ("/Y.brackpreset").exists());
    EXPECT_FALSE (folder.getChildFile ("missing").exists());
    EXPECT_TRUE (source.existsAsFile());
}

TEST_F (FolderFixture, LongNamesThatShareTheirStartSaveToFilesOfTheirOwn)
{
    // Each name is 220 characters of shared start plus an ending, longer than a file stem may be.
    // After the cut the stems can differ only through the hashed suffix the file name rules add.
    const juce::String shared = juce::String::repeatedString ("Long shared beginning ", 10);
    const juce::String names[] { shared + "one", shared + "two", shared + "three" };

    for (const auto& name : names)
        ASSERT_TRUE (savePresetFile (folder, processor.state, name, ""));

    std::vector<std::string> stored;
    // Reading back every file's name attribute, rather than only counting files, shows that each
    // name landed in its own file.
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*"))
        stored.push_back (nameAttributeOf (f));
    std::sort (stored.begin(), stored.end());

    std::vector<std::string> expected;
    for (const auto& name : names)
        expected.push_back (name.toStdString());
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (stored, expected) << "no save replaced another";

    // Saving a name again replaces its own file only.
    ASSERT_TRUE (savePresetFile (folder, processor.state, names[1], "again"));
    EXPECT_EQ (fileNamesIn (folder).size(), 3u);
}

TEST_F (FolderFixture, SavedRenamedAndExportedNamesAreCutToTheNameLimit)
{
    // 100000 copies of a two-byte character make a name far beyond maxPresetNameLength characters;
    // limited holds its first maxPresetNameLength characters as UTF-8.
    const auto huge = juce::String::repeatedString ("\xC3\xA9", 100000);
    const auto limited = huge.substring (0, maxPresetNameLength).toStdString();

    ASSERT_TRUE (savePresetFile (folder, processor.state, huge, ""));
    const auto saved = presetFileFor (folder, huge.substring (0, maxPresetNameLength));
    EXPECT_EQ (nameAttributeOf (saved), limited);
    // The stored name, and so the file, stays small however long the given name is.
    EXPECT_LT (saved.getSize(), 20000) << "one preset cannot slow every scan";

    const auto target = folder.getChildFile ("exported.brackpreset");
    ASSERT_TRUE (exportPresetFile (target, processor.state, huge, ""));
    EXPECT_EQ (nameAttributeOf (target), limited);

    // The rename target is cut to the same limited name, so it resolves to the saved file and
    // replaces it. The exported file goes away, leaving one file.
    ASSERT_TRUE (renamePresetFile (folder, target, huge + "x"));
    EXPECT_EQ (fileNamesIn (folder).size(), 1u) << "the renamed name is the saved one, cut the same way";
    EXPECT_EQ (nameAttributeOf (saved), limited);
}
} // namespace preset_file_actions_test
