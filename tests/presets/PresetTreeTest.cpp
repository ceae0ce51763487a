/*
 * Checks how a preset's stored parameter tree is decoded and applied to a processor's live state.
 * presetWithText wraps raw text as a preset directly, while presetFromFile takes the path a user
 * file takes, by writing it and running the user-preset scan. ApplyFixture copies the state's
 * defaults first and only then moves two parameters away from them. After each apply, a value of
 * 0.5 shows that the apply reset that parameter, while 0.9 or 0.1 shows that the old setting
 * survived. The cases cover letter case, duplicate and non-finite entries, an exact round trip,
 * undecodable input and a tree with no entries.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/PresetTree.h"
#include "presets/UserPresetScan.h"

namespace preset_tree_test
{
using namespace harrowvane::ui::presets;

namespace
{
// Base64-encodes the text into stateText, so decoding sees exactly these bytes with no file or
// scan in between. The name is "P", the description is empty, the category is user and favourite
// is off.
Preset presetWithText (const std::string& text)
{
    const juce::MemoryBlock block (text.data(), text.size());
    return { "P", "", Preset::userCategory, false, block.toBase64Encoding().toStdString() };
}

// The file name is fixed, so a second call in the same folder would overwrite the first. If the
// scan lists nothing, the EXPECT records the failure and a default Preset comes back, so the test
// fails at apply rather than by indexing an empty vector.
Preset presetFromFile (const juce::File& folder, const std::string& fileContent)
{
    preset_test::writeBytes (folder.getChildFile ("p.brackpreset"), fileContent);
    std::vector<Preset> presets;
    std::vector<juce::File> files;
    scanUserPresets (folder, presets, files);
    EXPECT_EQ (presets.size(), 1u);
    return presets.empty() ? Preset {} : presets[0];
}

struct ApplyFixture : ::testing::Test
{
    ApplyFixture()
    {
        // Copied before the setValue calls below, so it holds the processor's initial values; the
        // tests expect those to be 0.5 for hiGainR and character.
        defaults = processor.state.copyState();
        // Settings from before the load, which the load must not keep.
        processor.setValue ("hiGainR", 0.9f);
        // Both values differ from the default 0.5, so a later read tells a reset apart from a
        // value the load kept.
        processor.setValue ("character", 0.1f);
    }

    preset_test::ParameterProcessor processor;
    juce::ValueTree defaults;
    harrowvane::brackenmoor::ParameterApplyGate gate;
    preset_test::TemporaryFolder temp;
};
} // namespace

// The file uses lower-case tags. The scan still lists it, and the apply must give the live tree
// the state's own type rather than the file's spelling.
TEST_F (ApplyFixture, AppliesATreeInOtherLetterCaseAsTheStatesOwnTypeWithTheRepairsOfAStateRestore)
{
    const auto preset = presetFromFile (temp.folder,
                                        "<brackenmoorpreset name=\"p\"><brackenmoorparams>"
                                        "<PARAM id=\"loGainL\" value=\"0.2\"/>"
                                        "<PARAM id=\"loGainL\" value=\"0.9\"/>"
                                        "<PARAM id=\"midGainL\" value=\"nan\"/>"
                                        "<PARAM id=\"midGainR\" value=\"inf\"/>"
                                        "<PARAM id=\"hiShelfFL\" value=\"1\"/>"
                                        "<PARAM id=\"notAParameter\" value=\"0.3\"/>"
                                        "</brackenmoorparams></brackenmoorpreset>");

    ASSERT_TRUE (applyPresetTree (processor.state, defaults, preset, gate));

    // With two loGainL entries (0.2, then 0.9), only the first one counts.
    EXPECT_FLOAT_EQ (processor.getValue ("loGainL"), 0.2f) << "the first of duplicate entries";
    EXPECT_FLOAT_EQ (processor.getValue ("midGainL"), 0.5f) << "non-finite values take the default";
    EXPECT_FLOAT_EQ (processor.getValue ("midGainR"), 0.5f);
    // hiShelfFL's value of 1 is taken as written. The unknown id notAParameter is dropped without
    // making the apply fail.
    EXPECT_FLOAT_EQ (processor.getValue ("hiShelfFL"), 1.0f);
    EXPECT_FLOAT_EQ (processor.getValue ("hiGainR"), 0.5f) << "a parameter the preset does not name takes its default";
    EXPECT_FLOAT_EQ (processor.getValue ("character"), 0.5f);

    // The live tree keeps its type, so the state saved with the project still restores.
    EXPECT_EQ (processor.state.state.getType().toString(), "BrackenmoorParams");
    // Saving and replacing the state after a stray change to 0.7 brings back 0.2, which shows that
    // the applied tree restores like any saved state.
    const auto saved = processor.state.copyState();
    EXPECT_EQ (saved.getType().toString(), "BrackenmoorParams");
    processor.setValue ("loGainL", 0.7f);
    processor.state.replaceState (saved);
    EXPECT_FLOAT_EQ (processor.getValue ("loGainL"), 0.2f);
}

TEST_F (ApplyFixture, AWrittenPresetLoadsBackExactly)
{
    preset_test::ParameterProcessor source;
    // 11/23 has no short decimal form, so the per-parameter check below, within EXPECT_FLOAT_EQ's
    // 4-ULP tolerance, catches any loss of precision in writing or reading text.
    source.setValue ("midFreqL", 11.0f / 23.0f);
    source.setValue ("bbMidR", 1.0f);
    source.setValue ("outGain2", 0.3f);

    // The whole state serialized to XML text: the same form the preset's stateText decodes to.
    const auto text = source.state.copyState().createXml()->toString().toStdString();
    ASSERT_TRUE (applyPresetTree (processor.state, defaults, presetWithText (text), gate));

    for (auto* parameter : processor.getParameters())
    {
        // Every parameter must be ranged, so its ID can look up the matching parameter in source
        // for comparison.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        EXPECT_FLOAT_EQ (ranged->getValue(), source.state.getParameter (ranged->getParameterID())->getValue()) << ranged->getParameterID();
    }
}

TEST_F (ApplyFixture, APresetThatCannotBeDecodedChangesNothing)
{
    // 100000 unclosed elements under the root: far deeper than the reader accepts, and unbalanced
    // as well.
    std::string deep = "<BrackenmoorParams>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";

    // The cases are an empty stateText, a stateText that is not base64, text that is not XML, a
    // root of another type holding a valid entry, and extreme nesting.
    const Preset cases[] {
        { "empty", "", 2, false, "" },
        { "not base64", "", 2, false, "no dot here" },
        presetWithText ("not xml at all"),
        presetWithText ("<OtherParams><PARAM id=\"loGainL\" value=\"0.2\"/></OtherParams>"),
        presetWithText (deep),
    };

    for (const auto& preset : cases)
    {
        EXPECT_FALSE (decodePresetTree (preset).isValid());
        EXPECT_FALSE (applyPresetTree (processor.state, defaults, preset, gate));
        // After every refused case the pre-load values remain, so a failed decode leaves the state
        // untouched.
        EXPECT_FLOAT_EQ (processor.getValue ("hiGainR"), 0.9f);
        EXPECT_FLOAT_EQ (processor.getValue ("character"), 0.1f);
    }
}

TEST_F (ApplyFixture, ATreeWithoutParameterEntriesResetsToTheDefaults)
{
    // A tree with no PARAM entries makes the apply return false. Unlike an undecodable preset, it
    // still resets every parameter to its default.
    EXPECT_FALSE (applyPresetTree (processor.state, defaults, presetWithText ("<BrackenmoorParams/>"), gate));
    EXPECT_FLOAT_EQ (processor.getValue ("hiGainR"), 0.5f);
    EXPECT_FLOAT_EQ (processor.getValue ("character"), 0.5f);
}
} // namespace preset_tree_test
