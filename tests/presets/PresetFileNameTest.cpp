#include <gtest/gtest.h>

#include "presets/PresetFileName.h"

#include <clocale>
#include <string>

using harrowvane::ui::presets::maxPresetFileStemBytes;
using harrowvane::ui::presets::presetFileFor;
using harrowvane::ui::presets::sanitisePresetFileName;

namespace
{
std::string sanitise (const std::string& utf8Name)
{
    return sanitisePresetFileName (juce::String::fromUTF8 (utf8Name.c_str())).toStdString();
}

std::string repeat (const std::string& piece, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += piece;
    return result;
}
} // namespace

TEST (PresetFileName, KeepsLettersDigitsSpaceDashAndUnderscoreAndReplacesTheRest)
{
    struct Case
    {
        std::string name;
        std::string expected;
    };

    const Case cases[] {
        { "My Preset 2", "My Preset 2" },
        { "a/b", "a_b" },
        { "a_b", "a_b" },
        { "Bus-Glue_v2", "Bus-Glue_v2" },
        { "a.b:c*?\"<>|\\", "a_b_c_______" },
        { "..", "__" },
        { "tab\there", "tab_here" },
        { "  padded  ", "padded" },
        { "   ", "preset" },
        { "", "preset" },
        { " / ", "_" },
        { "\xC3\x84rger \xC3\xBC"
          "ber \xC3\x96l",
          "\xC3\x84rger \xC3\xBC"
          "ber \xC3\x96l" },                                                                // Latin letters
        { "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E" }, // CJK
        { "\xD9\xA1\xD9\xA2\xD9\xA3", "\xD9\xA1\xD9\xA2\xD9\xA3" },                         // Arabic-Indic digits
        { "\xD0\x91\xD0\xB0\xD1\x81", "\xD0\x91\xD0\xB0\xD1\x81" },                         // Cyrillic
        { "A \xE2\x80\x94 B", "A _ B" },                                                    // em dash
        { "\xF0\x9F\x8E\xB5 Mix", "_ Mix" },                                                // emoji, outside the BMP
        { "\xC2\xA0nbsp", "_nbsp" },                                                        // no-break space is not a space
    };

    for (const auto& c : cases)
        EXPECT_EQ (sanitise (c.name), c.expected) << c.name;
}

TEST (PresetFileName, ResultDoesNotDependOnTheProcessLocale)
{
    const std::string name = "\xC3\x84rger \xCE\xB1\xCE\xB2 \xE6\x97\xA5 \xD9\xA1";
    const std::string previous = std::setlocale (LC_ALL, nullptr);

    std::setlocale (LC_ALL, "C");
    const auto inC = sanitise (name);
    std::setlocale (LC_ALL, "C.UTF-8");
    const auto inUtf8 = sanitise (name);
    std::setlocale (LC_ALL, previous.c_str());

    EXPECT_EQ (inC, name);
    EXPECT_EQ (inUtf8, name);
}

TEST (PresetFileName, LongNamesAreCutAtACharacterBoundary)
{
    struct Case
    {
        std::string name;
        std::string expected;
    };

    const Case cases[] {
        { repeat ("a", 150), repeat ("a", 150) },
        { repeat ("a", 400), repeat ("a", 150) },
        { repeat ("\xC3\xA9", 200), repeat ("\xC3\xA9", 75) },             // two-byte letters: exactly 150 bytes
        { "a" + repeat ("\xC3\xA9", 100), "a" + repeat ("\xC3\xA9", 74) }, // the 150th byte would split a letter
        { repeat ("a", 149) + " b", repeat ("a", 149) },                   // a cut before the space is trimmed
    };

    for (const auto& c : cases)
    {
        const auto stem = sanitise (c.name);
        EXPECT_EQ (stem, c.expected);
        EXPECT_LE ((int) stem.size(), maxPresetFileStemBytes);
    }
}

TEST (PresetFileName, TheFileIsTheSanitisedNameWithTheExtensionInsideTheFolder)
{
    const juce::File folder ("/tmp/presets");
    EXPECT_EQ (presetFileFor (folder, "a/b"), folder.getChildFile ("a_b.brackpreset"));
    EXPECT_EQ (presetFileFor (folder, "   "), folder.getChildFile ("preset.brackpreset"));
    EXPECT_EQ (presetFileFor (folder, "../../etc/passwd").getParentDirectory(), folder);
    EXPECT_EQ (presetFileFor (juce::File(), "x"), juce::File()) << "no folder, no file (never at the root)";
}
