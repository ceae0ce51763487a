/*
 * Checks the gate in front of the XML parser. hasSafePresetStructure accepts plain XML up to three
 * element levels and refuses DTDs, unknown or out-of-range references, malformed markup and
 * anything it cannot bound. readPresetFileBytes enforces maxPresetBytes on files, and
 * parsePresetXml applies both the size and structure checks to text, so deep or oversized input
 * returns null before any parsing.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/PresetXmlReader.h"

using namespace harrowvane::ui::presets;

TEST (PresetXmlReader, StructureCheckAcceptsPlainXmlUpToThreeLevels)
{
    // Comments and CDATA whose content looks like elements add no depth. Predefined and numeric
    // references pass, as do a byte-order mark and multi-byte UTF-8 text.
    const char* accepted[] {
        "<a/>",
        "<a></a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<a x=\"1\">\r\n  <b>\r\n    <c y='2' z = \"3\"/>\r\n  </b>\r\n</a>\r\n",
        "<!-- before --><a><!-- <b><c><d><e> --><b><![CDATA[<c><d><e>]]></b></a>",
        "<a n=\"&amp;&lt;&gt;&quot;&apos;&#10;&#x2014;&AMP;\">text &amp; more > still text</a>",
        "<a><b/><b/><b><c/><c/></b></a>",
        "<a></a><b><c><d><e></e></d></c></b>", // the parser stops at the end of the document element
        "<a ></a >",
        "\xEF\xBB\xBF<a/>",
        "<a>\xC3\x84rger \xE2\x80\x94</a>",
    };

    for (const auto* text : accepted)
        EXPECT_TRUE (hasSafePresetStructure (presetTextFromBytes (juce::MemoryBlock (text, std::strlen (text))))) << text;
}

TEST (PresetXmlReader, StructureCheckRefusesDeepNestingDeclarationsAndWhatItCannotBound)
{
    // Among the refusals, the numeric references are zero, beyond 0x10FFFF, or have too many
    // digits to fit. Unquoted or valueless attributes, text before the root, and unclosed
    // elements, comments or CDATA fail as well, as do empty and blank input.
    const char* refused[] {
        "<a><b><c><d/></c></b></a>",                                   // four levels
        "<a><b><c></c></b><b><c><d></d></c></b></a>",                  // four levels after siblings
        "<!DOCTYPE a [<!ENTITY e \"<b><c><d/></c></b>\">]><a>&e;</a>", // entities can hide elements
        "<!DOCTYPE a SYSTEM \"/etc/passwd\"><a>&x;</a>",
        "<a>&unknown;</a>",
        "<a x=\"&unknown;\"/>",
        "<a>&#0;</a>",
        "<a>&#x110000;</a>",
        "<a>&#1234567890123;</a>",
        "<a x=\"<\"/>",
        "<a x=1/>",
        "<a x/>",
        "<a <!-- c -->/>",
        "< a/>",
        "text<a/>",
        "<a>",
        "<a><b></a>",
        "<a><!-- never closed </a>",
        "<a><![CDATA[ never closed </a>",
        "<?xml version=\"1.0\"",
        "</a>",
        "",
        "   ",
    };

    for (const auto* text : refused)
        EXPECT_FALSE (hasSafePresetStructure (juce::String::fromUTF8 (text))) << text;
}

TEST (PresetXmlReader, FilesOverTheSizeLimitAreNotRead)
{
    preset_test::TemporaryFolder temp;
    const auto file = temp.folder.getChildFile ("big.brackpreset");
    juce::MemoryBlock bytes;

    // A file of exactly maxPresetBytes is read in full. The single extra byte written next makes
    // both the read and parsePresetFile fail.
    preset_test::writeBytes (file, std::string ((size_t) maxPresetBytes, ' '));
    EXPECT_TRUE (readPresetFileBytes (file, bytes));
    EXPECT_EQ ((juce::int64) bytes.getSize(), maxPresetBytes);

    preset_test::writeBytes (file, std::string ((size_t) maxPresetBytes + 1, ' '));
    EXPECT_FALSE (readPresetFileBytes (file, bytes));
    EXPECT_EQ (parsePresetFile (file), nullptr);

    // A folder and a default File are both refused rather than read.
    EXPECT_FALSE (readPresetFileBytes (temp.folder, bytes)) << "a folder is not a file";
    EXPECT_FALSE (readPresetFileBytes (juce::File(), bytes));
}

TEST (PresetXmlReader, ParsesOnlyTextThatPassesTheChecks)
{
    EXPECT_NE (parsePresetXml ("<a><b><c/></b></a>"), nullptr);
    // The same four-level limit holds when text is parsed directly.
    EXPECT_EQ (parsePresetXml ("<a><b><c><d/></c></b></a>"), nullptr);

    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    // 200000 opening tags, refused by the check so that recursion never starts.
    EXPECT_EQ (parsePresetXml (deep), nullptr) << "refused before the recursive parser sees it";

    // Only one level deep, but longer than maxPresetBytes, so the size limit also applies to text
    // that never came from a file.
    const std::string large = "<a>" + std::string ((size_t) maxPresetBytes, 'x') + "</a>";
    EXPECT_EQ (parsePresetXml (large), nullptr);
}
