#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/PresetFileActions.h"
#include "presets/PresetTree.h"
#include "presets/PresetXmlReader.h"
#include "presets/UserPresetScan.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using namespace harrowvane::ui::presets;
using namespace std::chrono_literals;
using preset_test::fileNamesIn;
using preset_test::finishesWithin;

// Preset files and texts that hang the framework's parser or block a read, through every path
// that reads outside XML or outside files.
namespace
{
const std::string goodPreset = "<BrackenmoorPreset name=\"Good\"><BrackenmoorParams><PARAM id=\"loGainL\" value=\"0.25\"/>"
                               "</BrackenmoorParams></BrackenmoorPreset>";

// The parser loops forever on each of these (text after a processing instruction in an element).
const char* const hangingTexts[] {
    "<BrackenmoorPreset name=\"n\"><?pi?>hello</BrackenmoorPreset>",
    "<a>x<?x?>y</a>",
    "<BrackenmoorPreset name=\"n\"><BrackenmoorParams><?pi data?>x</BrackenmoorParams></BrackenmoorPreset>",
    "<?xml version=\"1.0\"?><a><?xml version=\"1.0\"?>t</a>",
};

std::vector<std::string> scannedNames (const juce::File& folder)
{
    return finishesWithin (10s, "the scan", [&] {
        std::vector<Preset> presets;
        std::vector<juce::File> files;
        scanUserPresets (folder, presets, files);
        std::vector<std::string> names;
        for (const auto& p : presets)
            names.push_back (p.name);
        return names;
    });
}

#if ! defined(_WIN32)
bool makeFifo (const juce::File& file)
{
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

bool isFifo (const juce::File& file)
{
    struct stat info
    {
    };
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
}
#endif
} // namespace

TEST (PresetHostileInput, ProcessingInstructionsAreRefusedOutsideTheDeclaration)
{
    for (const auto* text : hangingTexts)
        EXPECT_FALSE (hasSafePresetStructure (text)) << text;

    const char* refused[] {
        "<?pi?><a/>",                            // before the document element
        "<!-- c --><?xml version=\"1.0\"?><a/>", // a declaration that does not open the text
        "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a/>",
        "<?xml-stylesheet href=\"x\"?><a/>",
        "<a><?pi?><b/></a>",
        "<a x=\"1\"><?x?></a>",
    };

    for (const auto* text : refused)
        EXPECT_FALSE (hasSafePresetStructure (text)) << text;

    const char* accepted[] {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<a/>",
        "\r\n  <?xml version=\"1.0\"?><a/>",
        "<?xml version=\"1.0\"?><!-- c --><a>text <!-- <?pi?> --> more<![CDATA[<?x?>]]></a>",
    };

    for (const auto* text : accepted)
        EXPECT_TRUE (hasSafePresetStructure (text)) << text;
}

TEST (PresetHostileInput, ProcessingInstructionTextsAreRefusedByScanLoadRenameAndImportInBoundedTime)
{
    preset_test::TemporaryFolder folder;
    preset_test::TemporaryFolder outside;
    preset_test::writeBytes (folder.folder.getChildFile ("Good.brackpreset"), goodPreset);

    int n = 0;
    for (const auto* text : hangingTexts)
    {
        SCOPED_TRACE (text);
        const auto name = "hang" + std::to_string (n++) + ".brackpreset";

        // Import refuses to copy it in.
        const auto source = outside.folder.getChildFile (name);
        preset_test::writeBytes (source, text);
        EXPECT_FALSE (finishesWithin (10s, "the import", [&] { return importPresetFile (source, folder.folder); }));
        EXPECT_EQ (fileNamesIn (folder.folder), std::vector<std::string> { "Good.brackpreset" });

        // Put there by other means, the scan skips it and lists the rest.
        const auto inFolder = folder.folder.getChildFile (name);
        preset_test::writeBytes (inFolder, text);
        EXPECT_EQ (scannedNames (folder.folder), std::vector<std::string> { "Good" });

        // Renaming it moves the file without parsing it as a preset.
        EXPECT_TRUE (finishesWithin (10s, "the rename", [&] { return renamePresetFile (folder.folder, inFolder, "Renamed"); }));
        EXPECT_TRUE (folder.folder.getChildFile ("Renamed.brackpreset").deleteFile());

        // A preset record carrying it as its state loads nothing.
        preset_test::ParameterProcessor processor;
        const auto defaults = processor.state.copyState();
        processor.setValue ("loGainL", 0.75f);
        harrowvane::brackenmoor::ParameterApplyGate gate;
        const juce::MemoryBlock block (text, std::strlen (text));
        const Preset preset { "P", "", Preset::userCategory, false, block.toBase64Encoding().toStdString() };
        EXPECT_FALSE (finishesWithin (10s, "the load", [&] { return applyPresetTree (processor.state, defaults, preset, gate); }));
        EXPECT_FLOAT_EQ (processor.getValue ("loGainL"), 0.75f);
    }
}

#if defined(_WIN32)
// Windows keeps named pipes in a namespace of their own (\\.\pipe\), never in a folder. What a
// user can pick or a folder can hold instead of a preset file: a pipe's path, a device, a folder.
TEST (PresetHostileInput, APipeADeviceOrAFolderIsNeverOpenedForReadingNorReplaced)
{
    preset_test::TemporaryFolder folder;
    preset_test::writeBytes (folder.folder.getChildFile ("Good.brackpreset"), goodPreset);
    const auto folderInFolder = folder.folder.getChildFile ("folder.brackpreset");
    ASSERT_TRUE (folderInFolder.createDirectory());

    // The server waits and never writes: a read that got through would block for ever.
    const auto pipeName = "\\\\.\\pipe\\brackenmoor-test-" + juce::String (static_cast<juce::int64> (::GetCurrentProcessId())) + "-"
        + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    const auto server = ::CreateNamedPipeW (pipeName.toWideCharPointer(),
                                            PIPE_ACCESS_DUPLEX,
                                            PIPE_TYPE_BYTE | PIPE_WAIT,
                                            PIPE_UNLIMITED_INSTANCES,
                                            4096,
                                            4096,
                                            0,
                                            nullptr);
    ASSERT_NE (server, INVALID_HANDLE_VALUE);
    const juce::File pipe (pipeName);
    const juce::File device ("\\\\.\\NUL");

    // Reading: the scan lists the rest, import copies nothing, a direct read gives nothing.
    EXPECT_EQ (scannedNames (folder.folder), std::vector<std::string> { "Good" });

    for (const auto& source : { pipe, device, folderInFolder })
    {
        SCOPED_TRACE (source.getFullPathName());
        EXPECT_FALSE (finishesWithin (10s, "the import", [&] { return importPresetFile (source, folder.folder); }));
        EXPECT_EQ (fileNamesIn (folder.folder), (std::vector<std::string> { "Good.brackpreset", "folder.brackpreset" }));

        juce::MemoryBlock bytes;
        EXPECT_FALSE (finishesWithin (10s, "the read", [&] { return readPresetFileBytes (source, bytes); }));
        EXPECT_EQ (finishesWithin (10s, "the parse", [&] { return parsePresetFile (source); }), nullptr);
    }

    // Writing: export and save refuse a target that is not a file and leave it as it was.
    preset_test::ParameterProcessor processor;
    EXPECT_FALSE (finishesWithin (10s, "the export", [&] { return exportPresetFile (pipe, processor.state, "x", ""); }));
    EXPECT_FALSE (finishesWithin (10s, "the export", [&] { return exportPresetFile (device, processor.state, "x", ""); }));
    EXPECT_FALSE (savePresetFile (folder.folder, processor.state, "folder", ""));
    EXPECT_TRUE (folderInFolder.isDirectory());
    EXPECT_EQ (fileNamesIn (folder.folder), (std::vector<std::string> { "Good.brackpreset", "folder.brackpreset" }))
        << "no temporary file left behind";
    ::CloseHandle (server);

    // A regular file is still written and read as before.
    const auto regular = folder.folder.getChildFile ("regular.brackpreset");
    ASSERT_TRUE (exportPresetFile (regular, processor.state, "Regular", ""));
    EXPECT_NE (parsePresetFile (regular), nullptr);
}
#else
TEST (PresetHostileInput, ANamedPipeIsNeverOpenedForReadingNorReplaced)
{
    preset_test::TemporaryFolder folder;
    preset_test::TemporaryFolder outside;
    preset_test::writeBytes (folder.folder.getChildFile ("Good.brackpreset"), goodPreset);

    const auto pipeInFolder = folder.folder.getChildFile ("pipe.brackpreset");
    const auto pipeOutside = outside.folder.getChildFile ("Piped.brackpreset");
    const auto linkToPipe = outside.folder.getChildFile ("link.brackpreset");
    ASSERT_TRUE (makeFifo (pipeInFolder));
    ASSERT_TRUE (makeFifo (pipeOutside));
    ASSERT_TRUE (pipeOutside.createSymbolicLink (linkToPipe, true));

    // Reading: the scan lists the rest, import copies nothing, a direct read gives nothing.
    EXPECT_EQ (scannedNames (folder.folder), std::vector<std::string> { "Good" });

    for (const auto& source : { pipeOutside, linkToPipe })
    {
        EXPECT_FALSE (finishesWithin (10s, "the import", [&] { return importPresetFile (source, folder.folder); }));
        EXPECT_EQ (fileNamesIn (folder.folder), (std::vector<std::string> { "Good.brackpreset", "pipe.brackpreset" }));

        juce::MemoryBlock bytes;
        EXPECT_FALSE (finishesWithin (10s, "the read", [&] { return readPresetFileBytes (source, bytes); }));
        EXPECT_EQ (finishesWithin (10s, "the parse", [&] { return parsePresetFile (source); }), nullptr);
    }

    // Writing: export and save refuse a target that is a pipe and leave the node as it was.
    preset_test::ParameterProcessor processor;
    EXPECT_FALSE (exportPresetFile (pipeOutside, processor.state, "x", ""));
    EXPECT_FALSE (exportPresetFile (linkToPipe, processor.state, "x", ""));
    EXPECT_FALSE (savePresetFile (folder.folder, processor.state, "pipe", ""));
    EXPECT_TRUE (isFifo (pipeOutside));
    EXPECT_TRUE (isFifo (pipeInFolder));
    EXPECT_EQ (fileNamesIn (outside.folder), (std::vector<std::string> { "Piped.brackpreset", "link.brackpreset" }))
        << "no temporary file left behind";

    // A regular file and a link to one are still written and read as before.
    const auto regular = outside.folder.getChildFile ("regular.brackpreset");
    const auto linkToRegular = outside.folder.getChildFile ("regular link.brackpreset");
    ASSERT_TRUE (exportPresetFile (regular, processor.state, "Regular", ""));
    ASSERT_TRUE (regular.createSymbolicLink (linkToRegular, true));
    EXPECT_NE (parsePresetFile (linkToRegular), nullptr);
    EXPECT_TRUE (exportPresetFile (linkToRegular, processor.state, "Again", ""));
}
#endif
