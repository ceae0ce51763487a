/*
 * Checks the text createPresetFileText builds from a parameter tree, a name, a description and a
 * time, and that savePresetFile writes that text to disk in a form scanUserPresets reads back. A
 * small two-parameter tree gives a fixed body, so each expected file is the declaration, a start
 * tag and that body. The created timestamp comes from the current time, so it is checked against a
 * pattern and then masked before comparing. The last tests save through the support processor and
 * scan the folder, comparing the decoded state with the processor's own XML.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/PresetFileActions.h"
#include "presets/PresetFileText.h"
#include "presets/UserPresetScan.h"

#include <regex>

using namespace harrowvane::ui::presets;

namespace
{
// Two PARAM children keep the written body short enough to spell out byte for byte in body below.
juce::ValueTree smallParameterTree()
{
    juce::ValueTree params ("BrackenmoorParams");
    params.appendChild (juce::ValueTree ("PARAM", { { "id", "loGainL" }, { "value", 0.25 } }), nullptr);
    params.appendChild (juce::ValueTree ("PARAM", { { "id", "loGainR" }, { "value", 0.75 } }), nullptr);
    return params;
}

// The created value must have three fractional digits and end in either Z or a signed
// hours:minutes offset; any other form fails the match in withCreatedMasked.
const std::regex createdPattern (R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}(Z|[+-]\d{2}:\d{2}))");

// Replaces the created attribute's value with "*" after checking its form.
std::string withCreatedMasked (const std::string& text)
{
    const std::string key = "created=\"";
    // A missing attribute is recorded as a failure and the text is returned unchanged, so the
    // caller's comparison also fails and prints the whole text.
    const auto start = text.find (key);
    EXPECT_NE (start, std::string::npos);
    if (start == std::string::npos)
        return text;
    const auto valueStart = start + key.size();
    // The value ends at the next quote, because quotes inside values are written as &quot; (see
    // the last layout case).
    const auto valueEnd = text.find ('"', valueStart);
    EXPECT_TRUE (std::regex_match (text.substr (valueStart, valueEnd - valueStart), createdPattern))
        << text.substr (valueStart, valueEnd - valueStart);
    // Keeps both quotes and replaces only the value, so created="…" becomes created="*", as in
    // each expected start tag.
    return text.substr (0, valueStart) + "*" + text.substr (valueEnd);
}

// Both strings pass through UTF-8 so control and non-ASCII characters reach the writer as entered;
// the time only affects the masked attribute.
std::string textFor (const std::string& name, const std::string& description)
{
    return createPresetFileText (smallParameterTree(), juce::String::fromUTF8 (name.c_str()),
                                 juce::String::fromUTF8 (description.c_str()), juce::Time::getCurrentTime())
        .toStdString();
}

// The expected body indents two spaces per level and ends every line with CRLF, including the
// closing root tag.
const std::string body = "  <BrackenmoorParams>\r\n"
                         "    <PARAM id=\"loGainL\" value=\"0.25\"/>\r\n"
                         "    <PARAM id=\"loGainR\" value=\"0.75\"/>\r\n"
                         "  </BrackenmoorParams>\r\n"
                         "</BrackenmoorPreset>\r\n";
// The declaration is followed by an empty line, both ending in CRLF; the save test also uses it to
// prove nothing comes before it.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
// Eighteen is the length of "<BrackenmoorPreset", so a wrapped attribute starts in the same column
// as name does after the tag.
const std::string indent (18, ' ');
} // namespace

// The cases pin where the writer breaks a start tag: once the line grows too long, the next
// attribute moves to a new indented line, and the per-case comments give the byte counts.
TEST (PresetFileText, LayoutIsTheDefaultXmlFormatWithCrLfAndAttributeWraps)
{
    struct Case
    {
        std::string name;
        std::string description;
        std::string expectedStartTag;
    };

    const std::string name40 (40, 'n'); // ' name="…"' takes 48 bytes
    const std::string name60 (60, 'n'); // 68 bytes: over 60 on its own

    // In the first case everything fits on one line and the ampersand is escaped to &amp;.
    const Case cases[] {
        { "Warm", "Low lift & air",
          "<BrackenmoorPreset name=\"Warm\" description=\"Low lift &amp; air\" created=\"*\">\r\n" },
        // name + description: 48 + 16 = 64 bytes, so created wraps.
        { name40, "abc",
          "<BrackenmoorPreset name=\"" + name40 + "\" description=\"abc\"\r\n" + indent + " created=\"*\">\r\n" },
        // An empty description still takes 15 bytes: 63 in all, so created wraps.
        { name40, "",
          "<BrackenmoorPreset name=\"" + name40 + "\" description=\"\"\r\n" + indent + " created=\"*\">\r\n" },
        // name alone over 60: description wraps, created stays beside it.
        { name60, "d",
          "<BrackenmoorPreset name=\"" + name60 + "\"\r\n" + indent + " description=\"d\" created=\"*\">\r\n" },
        // Names are written as entered: spaces kept, quotes and line breaks escaped.
        { "  \"q\"\n", "", "<BrackenmoorPreset name=\"  &quot;q&quot;&#10;\" description=\"\" created=\"*\">\r\n" },
    };

    // Each case compares the whole file text, so an extra line, a bare LF or a changed body fails
    // just as a wrong wrap does.
    for (const auto& c : cases)
        EXPECT_EQ (withCreatedMasked (textFor (c.name, c.description)), declaration + c.expectedStartTag + body);
}

// A default ValueTree is invalid and yields no XML, so the result must be empty rather than a
// wrapper around nothing.
TEST (PresetFileText, AStateThatYieldsNoXmlGivesNoText)
{
    EXPECT_TRUE (createPresetFileText (juce::ValueTree(), "x", "", juce::Time::getCurrentTime()).isEmpty());
}

TEST (PresetFileText, SavedFileHasNoByteOrderMarkAndEveryLineEndsInCrLf)
{
    preset_test::TemporaryFolder temp;
    preset_test::ParameterProcessor processor;

    // The name holds a non-ASCII character given as UTF-8 bytes, so both the file name and the
    // escaped attribute are checked.
    ASSERT_TRUE (savePresetFile (temp.folder, processor.state, juce::String::fromUTF8 ("\xC3\x84rger"), "d"));
    const auto bytes = preset_test::readBytes (temp.folder.getChildFile (juce::String::fromUTF8 ("\xC3\x84rger.brackpreset")));

    ASSERT_GT (bytes.size(), 3u);
    // rfind at position 0 is a starts-with test, so no byte-order mark or any other byte may come
    // before the declaration.
    EXPECT_EQ (bytes.rfind (declaration, 0), 0u) << "no byte-order mark before the declaration";
    EXPECT_NE (bytes.find ("name=\"&#196;rger\""), std::string::npos) << "the XML writer escapes non-ASCII characters";

    // Every LF must follow a CR; the i > 0 check also catches a file whose very first byte is LF.
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] == '\n')
        {
            ASSERT_TRUE (i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
        }
    }

    EXPECT_EQ (bytes.substr (bytes.size() - 2), "\r\n");

    std::vector<Preset> presets;
    std::vector<juce::File> files;
    // Scanning it back proves the escaped attribute decodes to the original UTF-8 name.
    scanUserPresets (temp.folder, presets, files);
    ASSERT_EQ (presets.size(), 1u);
    EXPECT_EQ (presets[0].name, "\xC3\x84rger");
}

TEST (PresetFileText, WriteScanDecodeGivesBackTheParameterState)
{
    preset_test::TemporaryFolder temp;
    preset_test::ParameterProcessor processor;
    // Three parameters are moved from their defaults so the round trip carries a state that
    // differs from a fresh one.
    processor.setValue ("midGainL", 0.8f);
    processor.setValue ("hiShelfFR", 1.0f);
    processor.setValue ("link", 0.0f);

    ASSERT_TRUE (savePresetFile (temp.folder, processor.state, "Round Trip", "there and back"));

    std::vector<Preset> presets;
    std::vector<juce::File> files;
    scanUserPresets (temp.folder, presets, files);
    ASSERT_EQ (presets.size(), 1u);
    EXPECT_EQ (presets[0].name, "Round Trip");
    EXPECT_EQ (presets[0].description, "there and back");
    EXPECT_EQ (presets[0].category, Preset::userCategory);
    // The file name is the preset name with the space kept, plus the .brackpreset extension.
    EXPECT_EQ (files[0], temp.folder.getChildFile ("Round Trip.brackpreset"));

    juce::MemoryBlock block;
    // stateText holds the parameter XML as base64, and decoding it must give exactly the processor
    // state's XML text.
    ASSERT_TRUE (block.fromBase64Encoding (presets[0].stateText));
    const auto decoded = block.toString();
    EXPECT_EQ (decoded, processor.state.copyState().createXml()->toString());
}
