/*
 * Pins the rules that turn a preset name into a file stem and a file. These cover which characters
 * survive, the fallback for empty names, the byte limit with its hashed suffix, the character
 * limit on names and the path inside the folder. The sanitise helper converts UTF-8 through
 * juce::String and back, so each case can be written as UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include "presets/PresetFileName.h"

#include <clocale>
#include <set>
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

    // Letters and digits of any script stay, as do space, dash and underscore; each other
    // character becomes one '_'. Outer spaces are trimmed, and a name that ends up empty becomes
    // "preset". Underscores are not trimmed, so " / " gives "_".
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
    // The current locale is copied into a std::string first, because later setlocale calls may
    // overwrite the buffer it returns. It is restored after both runs.
    const std::string previous = std::setlocale (LC_ALL, nullptr);

    std::setlocale (LC_ALL, "C");
    const auto inC = sanitise (name);
    std::setlocale (LC_ALL, "C.UTF-8");
    const auto inUtf8 = sanitise (name);
    std::setlocale (LC_ALL, previous.c_str());

    // Both runs must keep every character, so the letter and digit tests cannot rest on the C
    // library's locale-dependent classification.
    EXPECT_EQ (inC, name);
    EXPECT_EQ (inUtf8, name);
}

TEST (PresetFileName, NamesWithinTheLimitAreNotCut)
{
    // The limit counts bytes: 150 single-byte letters, 75 two-byte letters, and 149 letters plus
    // '_' are each exactly 150 bytes and pass through unchanged.
    for (const auto& name : { repeat ("a", 150), repeat ("\xC3\xA9", 75), repeat ("a", 149) + "_" })
        EXPECT_EQ (sanitise (name), name);
}

TEST (PresetFileName, LongNamesAreCutAtACharacterBoundaryAndKeepFilesOfTheirOwn)
{
    struct Case
    {
        std::string name;
        std::string keptPrefix; // the stem up to the hash
    };

    // 150 bytes leave 141 for the kept part, "_" and eight hex digits.
    const Case cases[] {
        { repeat ("a", 151), repeat ("a", 141) },
        { repeat ("a", 400), repeat ("a", 141) },
        { repeat ("\xC3\xA9", 200), repeat ("\xC3\xA9", 70) },             // 141 would split a letter
        { "a" + repeat ("\xC3\xA9", 100), "a" + repeat ("\xC3\xA9", 70) }, // exactly 141 bytes
        { repeat ("a", 140) + " " + repeat ("b", 20), repeat ("a", 140) }, // a cut after the space is trimmed
    };

    std::set<std::string> stems;

    for (const auto& c : cases)
    {
        const auto stem = sanitise (c.name);
        SCOPED_TRACE (stem);
        // A cut stem is the kept part, '_' and eight lowercase hex digits, so its size is the kept
        // part plus 9. For example, 151 letters keep 141 and give 150 bytes. 140 letters, a space
        // and 20 more are cut just after the space, trimmed to 140 letters, and give 149 bytes.
        EXPECT_LE ((int) stem.size(), maxPresetFileStemBytes);
        ASSERT_EQ (stem.size(), c.keptPrefix.size() + 9);
        EXPECT_EQ (stem.substr (0, c.keptPrefix.size()), c.keptPrefix);
        EXPECT_EQ (stem[c.keptPrefix.size()], '_');
        EXPECT_EQ (stem.find_first_not_of ("0123456789abcdef", c.keptPrefix.size() + 1), std::string::npos);
        // A second call must give the same stem, so the suffix depends only on the name.
        EXPECT_EQ (sanitise (c.name), stem) << "the same name gives the same file every time";
        stems.insert (stem);
    }

    // The first two cases keep the same 141 letters yet must differ, so the suffix depends on the
    // whole name, not just the kept part.
    EXPECT_EQ (stems.size(), std::size (cases));

    // Long names that share everything up to the cut, and far beyond it, still differ.
    const auto shared = repeat ("Mastering chain ", 20);
    std::set<std::string> distinct;
    // The shared part is 320 bytes, so every ending lies past the cut. The eight endings,
    // including "a" against "A" and the empty one, must give eight stems.
    for (const auto* ending : { "A", "B", "AB", "BA", "a", "1", "2", "" })
        distinct.insert (sanitise (shared + ending));
    EXPECT_EQ (distinct.size(), 8u);

    // The hash is fixed, so files written by an earlier run are found again.
    EXPECT_EQ (sanitise (repeat ("a", 400)), repeat ("a", 141) + "_cfc3c077");
}

TEST (PresetFileName, PresetNamesAreLimitedToTheirFirstCharacters)
{
    using harrowvane::ui::presets::limitPresetName;
    using harrowvane::ui::presets::maxPresetNameLength;

    const auto longName = juce::String::fromUTF8 (repeat ("\xE6\x97\xA5", 300).c_str());
    // This limit counts characters, not bytes: 300 three-byte characters are cut to
    // maxPresetNameLength characters.
    EXPECT_EQ (limitPresetName (longName).length(), maxPresetNameLength);
    EXPECT_EQ (limitPresetName (longName), longName.substring (0, maxPresetNameLength));
    EXPECT_EQ (limitPresetName ("short"), "short");

    const auto exact = juce::String::repeatedString ("x", maxPresetNameLength);
    EXPECT_EQ (limitPresetName (exact), exact);
}

TEST (PresetFileName, TheFileIsTheSanitisedNameWithTheExtensionInsideTheFolder)
{
    const juce::File folder ("/tmp/presets");
    EXPECT_EQ (presetFileFor (folder, "a/b"), folder.getChildFile ("a_b.brackpreset"));
    EXPECT_EQ (presetFileFor (folder, "   "), folder.getChildFile ("preset.brackpreset"));
    // The slashes and dots of a path-like name are replaced, so the file stays directly inside the
    // folder.
    EXPECT_EQ (presetFileFor (folder, "../../etc/passwd").getParentDirectory(), folder);
    EXPECT_EQ (presetFileFor (juce::File(), "x"), juce::File()) << "no folder, no file (never at the root)";
}
