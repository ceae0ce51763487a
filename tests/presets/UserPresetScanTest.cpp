/*
 * Checks scanUserPresets, which appends one Preset, plus the file it came from at the same index,
 * for each valid preset file directly in a folder. The cases fix which files are listed and how
 * name, description and state text are read. State text is stored as the first parameter tree
 * re-serialized and base64-encoded. Results are ordered by file name ignoring case, and a missing
 * folder leaves both vectors as they were.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/PresetXmlReader.h"
#include "presets/UserPresetScan.h"

namespace user_preset_scan_test
{
using namespace harrowvane::ui::presets;

namespace
{
// A minimal parameter tree with one entry: the default content inside presetXml's root.
const std::string params = "<BrackenmoorParams><PARAM id=\"loGainL\" value=\"0.25\"/></BrackenmoorParams>";

std::string presetXml (const std::string& attributes, const std::string& inner = params)
{
    // The attributes go straight into the root tag after an XML declaration, so a caller can omit,
    // empty or miscapitalize the name.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BrackenmoorPreset " + attributes + ">" + inner + "</BrackenmoorPreset>\n";
}

std::string nested (int levels)
{
    // Builds balanced nesting; for example, nested(2) gives "<a><a></a></a>".
    std::string open, close;
    for (int i = 0; i < levels; ++i)
    {
        open += "<a>";
        close += "</a>";
    }
    return open + close;
}

struct Scanned
{
    std::vector<Preset> presets;
    std::vector<juce::File> files;
};

Scanned scan (const juce::File& folder)
{
    Scanned result;
    scanUserPresets (folder, result.presets, result.files);
    return result;
}
} // namespace

TEST (UserPresetScan, ListsValidPresetFilesOnlyAndReadsTheirFields)
{
    struct Case
    {
        const char* what;
        std::string fileName;
        std::string content;
        // listed tells whether the scan should return this file. name and description are the
        // expected fields, and hasState tells whether stateText should be non-empty.
        bool listed;
        std::string name = {};
        std::string description = {};
        bool hasState = true;
    };

    // A full maxPresetBytes of spaces, so any preset text plus this padding is over the limit.
    const std::string padding (maxPresetBytes, ' ');
    const auto exactlyAtLimit = [&] {
        auto text = presetXml ("name=\"At Limit\"");
        // Pads with newlines to exactly maxPresetBytes; for a 120-byte text it adds maxPresetBytes
        // − 120. This assumes the text is shorter than the limit.
        return text + std::string ((size_t) maxPresetBytes - text.size(), '\n');
    }();

    // Tag names match in any letter case, but the name attribute must be spelled exactly;
    // otherwise the file stem is used. Extensions match in any case, sub-folders and hidden files
    // are handled as shown, a file without a parameter tree is still listed with empty state text,
    // and a PARAM with a child element reaches a fourth level and is refused.
    const Case cases[] {
        { "plain", "plain.brackpreset", presetXml ("name=\"Plain\" description=\"d\" created=\"x\""), true, "Plain", "d" },
        { "malformed", "broken.brackpreset", "<BrackenmoorPreset name=\"Broken\"><Brack", false },
        { "not xml", "text.brackpreset", "just words", false },
        { "empty file", "empty.brackpreset", "", false },
        { "foreign root", "foreign.brackpreset", "<OtherPreset name=\"Foreign\">" + params + "</OtherPreset>", false },
        { "lower-case tags", "lower.brackpreset",
          "<brackenmoorpreset name=\"Lower\"><brackenmoorparams><PARAM id=\"loGainL\" value=\"0.1\"/></brackenmoorparams></brackenmoorpreset>",
          true, "Lower" },
        { "no name attribute", "Stem Name.brackpreset", presetXml ("description=\"x\""), true, "Stem Name", "x" },
        { "empty name", "empty-name.brackpreset", presetXml ("name=\"\""), true, "" },
        { "name attribute in other case", "Upper Attr.brackpreset", presetXml ("NAME=\"Ignored\""), true, "Upper Attr" },
        { "no parameter tree", "noparams.brackpreset", presetXml ("name=\"No Params\"", "<Other/>"), true, "No Params", "", false },
        { "sub-folder", "sub/nested.brackpreset", presetXml ("name=\"Nested\""), false },
        { "further extension", "old.brackpreset.bak", presetXml ("name=\"Backup\""), false },
        { "other extension", "other.xml", presetXml ("name=\"Xml\""), false },
        { "upper-case extension", "UPPER.BRACKPRESET", presetXml ("name=\"Upper\""), true, "Upper" },
        { "hidden file", ".hidden.brackpreset", presetXml ("name=\"Hidden\""), true, "Hidden" },
        { "at the size limit", "limit.brackpreset", exactlyAtLimit, true, "At Limit" },
        { "over the size limit", "oversize.brackpreset", presetXml ("name=\"Oversize\"") + padding, false },
        { "a level too deep", "deep.brackpreset",
          presetXml ("name=\"Deep\"", "<BrackenmoorParams><PARAM id=\"loGainL\" value=\"0\"><x/></PARAM></BrackenmoorParams>"), false },
        { "deep enough to overflow the parser's stack", "abyss.brackpreset", presetXml ("name=\"Abyss\"", nested (300000)), false },
        { "entity declarations", "dtd.brackpreset",
          "<!DOCTYPE p [<!ENTITY e \"<a><a><a></a></a></a>\">]><BrackenmoorPreset name=\"Dtd\">&e;</BrackenmoorPreset>", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh folder for each case, so the only file present is this case's.
        preset_test::TemporaryFolder temp;
        const auto file = temp.folder.getChildFile (c.fileName);
        preset_test::writeBytes (file, c.content);

        const auto result = scan (temp.folder);
        ASSERT_EQ (result.presets.size(), c.listed ? 1u : 0u);
        // files must stay parallel to presets, one file record for each preset.
        ASSERT_EQ (result.files.size(), result.presets.size());

        if (! c.listed)
            continue;

        const auto& preset = result.presets[0];
        EXPECT_EQ (result.files[0], file);
        EXPECT_EQ (preset.name, c.name);
        EXPECT_EQ (preset.description, c.description);
        EXPECT_EQ (preset.category, Preset::userCategory);
        EXPECT_FALSE (preset.favourite);
        // hasState compares against whether stateText is empty, since no other field reports a
        // missing parameter tree.
        EXPECT_EQ (! preset.stateText.empty(), c.hasState);
    }
}

TEST (UserPresetScan, StoresTheParameterTreeAsDeclaredXmlText)
{
    preset_test::TemporaryFolder temp;
    // <Other/> comes first, then a parameter tree in mixed case, then a correctly cased one. The
    // expected text shows that the first parameter tree in any case is taken.
    preset_test::writeBytes (temp.folder.getChildFile ("a.brackpreset"),
                             presetXml ("name=\"A\"", "<Other/><brackenmoorPARAMS><PARAM id=\"x\" value=\"1\"/></brackenmoorPARAMS><BrackenmoorParams/>"));

    const auto result = scan (temp.folder);
    ASSERT_EQ (result.presets.size(), 1u);

    juce::MemoryBlock block;
    ASSERT_TRUE (block.fromBase64Encoding (result.presets[0].stateText));
    // The expected text has a declaration and CRLF indentation, which differ from the file's
    // bytes, so the tree is re-serialized rather than copied.
    EXPECT_EQ (block.toString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<brackenmoorPARAMS>\r\n  <PARAM id=\"x\" value=\"1\"/>\r\n</brackenmoorPARAMS>\r\n")
        << "the first parameter tree, whatever its letter case";
}

TEST (UserPresetScan, OrderIsByFileNameIgnoringCaseWithFilesBesideTheirRecords)
{
    preset_test::TemporaryFolder temp;

    // Written in an order unlike the expected one; names differ from file names.
    const std::vector<std::pair<std::string, std::string>> written {
        { "delta.brackpreset", "D" },
        { "Bravo.brackpreset", "B" },
        { "alpha.brackpreset", "A" },
        { "Charlie.brackpreset", "C" },
        { "broken.brackpreset", "" },
        { "10.brackpreset", "Ten" },
        { "Alpha.brackpreset", "A2" },
    };

    for (const auto& [fileName, name] : written)
        preset_test::writeBytes (temp.folder.getChildFile (fileName), name.empty() ? "<x" : presetXml ("name=\"" + name + "\""));

    const auto result = scan (temp.folder);
    std::vector<std::string> names, fileNames;

    for (size_t i = 0; i < result.presets.size(); ++i)
    {
        names.push_back (result.presets[i].name);
        fileNames.push_back (result.files[i].getFileName().toStdString());
    }

#if defined(_WIN32)
    // File names are case-insensitive here: "Alpha" replaced "alpha".
    EXPECT_EQ (fileNames, (std::vector<std::string> { "10.brackpreset", "Alpha.brackpreset", "Bravo.brackpreset", "Charlie.brackpreset", "delta.brackpreset" }));
    EXPECT_EQ (names, (std::vector<std::string> { "Ten", "A2", "B", "C", "D" }));
#else
    // The expected order puts "10" before letters, and places Alpha before alpha.
    EXPECT_EQ (fileNames, (std::vector<std::string> { "10.brackpreset", "Alpha.brackpreset", "alpha.brackpreset", "Bravo.brackpreset", "Charlie.brackpreset", "delta.brackpreset" }));
    EXPECT_EQ (names, (std::vector<std::string> { "Ten", "A2", "A", "B", "C", "D" }));
#endif
}

TEST (UserPresetScan, AMissingOrEmptyFolderAddsNothingAndKeepsWhatWasThere)
{
    // Pre-filled with an entry that neither scan may remove or duplicate. The empty File and the
    // nonexistent path both must add nothing.
    std::vector<Preset> presets { { "Flat", "", 1, false, "" } };
    std::vector<juce::File> files { juce::File() };

    scanUserPresets (juce::File(), presets, files);
    scanUserPresets (juce::File ("/nonexistent/brackenmoor/presets"), presets, files);

    EXPECT_EQ (presets.size(), 1u);
    EXPECT_EQ (files.size(), 1u);
}
} // namespace user_preset_scan_test
