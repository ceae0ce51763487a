/*
 * Tests PresetLibrary, which keeps preset records, a view filtered by mode, favourite flag and
 * search text, and a file for each record, and calls onChanged when the list, filter, search or a
 * record changes. The fixture loads five sample records (three in category 1, two in category 2)
 * and counts notifications, so each test checks both the result and how often onChanged ran.
 * Records are handed out as pointers into the library's own storage; toggleFavourite and
 * getPresetFile go by those addresses, not by field values. load either defers to a set loader or
 * decodes stateText from base64 and passes it to setStateInformation.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/PresetLibrary.h"

namespace preset_library_test
{
using harrowvane::ui::presets::Preset;
using harrowvane::ui::presets::PresetLibrary;

namespace
{
// The categories split the list three to two; only "My Bus" carries a stateText, and the
// mixed-case "WIDE" in its description is what the search test targets.
std::vector<Preset> sampleList()
{
    return {
        { "---- init ----", "Default state.", 1, false, "" },
        { "Mastering Glue", "Gentle low trim + broad mid lift + air.", 1, false, "" },
        { "Vocal Air", "Forward presence band.", 1, false, "" },
        { "My Bus", "Warm and WIDE", 2, false, "3.abc" },
        { "Drums", "", 2, false, "" },
    };
}

// Turns the filtered pointers into names, keeping their order, so each case can compare a whole
// list.
std::vector<std::string> names (const std::vector<Preset*>& presets)
{
    std::vector<std::string> result;
    for (auto* p : presets)
        result.push_back (p->name);
    return result;
}

struct LibraryFixture : ::testing::Test
{
    LibraryFixture()
    {
        library.setPresets (sampleList());
        // Set after the first setPresets, so the initial load is not counted and every test starts
        // at zero changes.
        library.onChanged = [this] { ++changes; };
    }

    PresetLibrary library;
    int changes = 0;
};
} // namespace

TEST_F (LibraryFixture, AnEqualListChangesNothingAndAnyFieldDifferenceReplacesTheWholeList)
{
    // Keeps the record's address to prove an equal list leaves the stored records in place.
    auto* before = library.getFilteredPresets().front();

    library.setPresets (sampleList());
    EXPECT_EQ (changes, 0);
    EXPECT_EQ (library.getFilteredPresets().front(), before);

    // A single differing field is enough to replace the list and notify once.
    auto changed = sampleList();
    changed[3].description = "Warm";
    library.setPresets (std::move (changed));
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (library.getFilteredPresets()[3]->description, "Warm");

    auto flagged = sampleList();
    flagged[3].description = "Warm";
    // The favourite flag counts as a difference too.
    flagged[0].favourite = true;
    library.setPresets (flagged);
    EXPECT_EQ (changes, 2);
}

TEST_F (LibraryFixture, SearchIsTrimmedLowerCasedAndSpansNameAndDescription)
{
    // The text is trimmed and lower-cased before it is stored, so it matches "WIDE" in a
    // description; a new search notifies once.
    library.setSearchText ("  WIDE ");
    EXPECT_EQ (library.getSearchText(), "wide");
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (names (library.getFilteredPresets()), std::vector<std::string> { "My Bus" });

    library.setSearchText ("wide");
    EXPECT_EQ (changes, 1) << "the same text again notifies nothing";

    // The words may be split between fields: "glue" is in one record's name and "gentle" in the
    // same record's description.
    library.setSearchText ("glue gentle");
    EXPECT_EQ (names (library.getFilteredPresets()), std::vector<std::string> { "Mastering Glue" });

    library.setSearchText ("bus warm");
    EXPECT_EQ (names (library.getFilteredPresets()), std::vector<std::string> { "My Bus" });

    // A search of only spaces trims to nothing and shows all five records again.
    library.setSearchText ("   ");
    EXPECT_EQ (library.getFilteredPresets().size(), 5u);
}

TEST_F (LibraryFixture, FilterModesSelectByCategoryAndFavourite)
{
    struct Case
    {
        int mode;
        std::vector<std::string> expected;
    };

    // Modes 1 and 2 select a category, mode 3 selects favourites (none yet), and any other value,
    // here 7, -1 and 0, shows every record.
    const std::vector<Case> cases {
        { 1, { "---- init ----", "Mastering Glue", "Vocal Air" } },
        { 2, { "My Bus", "Drums" } },
        { 3, {} },
        { 7, { "---- init ----", "Mastering Glue", "Vocal Air", "My Bus", "Drums" } },
        { -1, { "---- init ----", "Mastering Glue", "Vocal Air", "My Bus", "Drums" } },
        { 0, { "---- init ----", "Mastering Glue", "Vocal Air", "My Bus", "Drums" } },
    };

    int expectedChanges = 0;

    for (const auto& c : cases)
    {
        // Each mode differs from the one before, so every case notifies exactly once.
        library.setFilterMode (c.mode);
        EXPECT_EQ (library.getFilterMode(), c.mode);
        EXPECT_EQ (names (library.getFilteredPresets()), c.expected) << "mode " << c.mode;
        EXPECT_EQ (changes, ++expectedChanges);
    }

    library.setFilterMode (0);
    EXPECT_EQ (changes, expectedChanges) << "the same mode again notifies nothing";

    // Index 2 of the unfiltered view is "Vocal Air"; as the only favourite, it alone appears in
    // mode 3.
    ASSERT_TRUE (library.toggleFavourite (library.getFilteredPresets()[2]));
    library.setFilterMode (3);
    EXPECT_EQ (names (library.getFilteredPresets()), std::vector<std::string> { "Vocal Air" });

    // Filter and search apply together.
    library.setSearchText ("glue");
    // "glue" matches only "Mastering Glue", which is not a favourite, so the combined view is
    // empty.
    EXPECT_TRUE (library.getFilteredPresets().empty());
}

TEST_F (LibraryFixture, ToggleFavouriteActsOnOwnedRecordsOnly)
{
    auto* owned = library.getFilteredPresets()[2];
    Preset equalCopy = *owned;

    // Neither a null pointer nor a field-for-field copy is accepted; only the address of a record
    // the library holds counts.
    EXPECT_FALSE (library.toggleFavourite (nullptr));
    EXPECT_FALSE (library.toggleFavourite (&equalCopy));
    EXPECT_EQ (changes, 0);
    EXPECT_FALSE (owned->favourite);

    // Each toggle flips the flag and notifies once.
    EXPECT_TRUE (library.toggleFavourite (owned));
    EXPECT_TRUE (owned->favourite);
    EXPECT_EQ (changes, 1);

    EXPECT_TRUE (library.toggleFavourite (owned));
    EXPECT_FALSE (owned->favourite);
    EXPECT_EQ (changes, 2);
}

TEST_F (LibraryFixture, LoadUsesTheLoaderOrHandsTheDecodedBlockToTheProcessor)
{
    preset_test::ParameterProcessor processor;

    Preset empty { "Empty", "", 2, false, "" };
    // With no loader and an empty stateText there is nothing to decode, so load fails.
    EXPECT_FALSE (library.load (empty, processor));

    Preset garbage { "Garbage", "", 2, false, "not base64" };
    // Text that does not decode as base64 also fails, and setStateInformation is never reached.
    EXPECT_FALSE (library.load (garbage, processor));
    EXPECT_EQ (processor.stateCalls, 0);

    // Seven bytes, two of them non-printing, so the received state is compared as binary data.
    const juce::MemoryBlock block ("\x01\x02state", 7);
    Preset stored { "Stored", "", 2, false, block.toBase64Encoding().toStdString() };
    EXPECT_TRUE (library.load (stored, processor));
    EXPECT_EQ (processor.stateCalls, 1);
    EXPECT_EQ (processor.receivedState, block);

    std::vector<std::string> loaded;
    // Once a loader is set, its result alone decides the outcome, even for a record with no
    // stateText, and the processor receives nothing.
    library.loader = [&] (const Preset& p, juce::AudioProcessor&) { loaded.push_back (p.name); return true; };
    EXPECT_TRUE (library.load (empty, processor)) << "the loader decides even without a stored block";
    library.loader = [&] (const Preset&, juce::AudioProcessor&) { return false; };
    EXPECT_FALSE (library.load (stored, processor));
    EXPECT_EQ (loaded, std::vector<std::string> { "Empty" });
    EXPECT_EQ (processor.stateCalls, 1);
    // Loading never notifies.
    EXPECT_EQ (changes, 0);
}

TEST_F (LibraryFixture, AddingFromTheProcessorStateTrimsTheNameAndSkipsDuplicatesAndBlanks)
{
    preset_test::ParameterProcessor processor;
    // stateBlock is what getStateInformation hands out; its base64 form becomes the new record's
    // stateText.
    processor.stateBlock = juce::MemoryBlock ("abc", 3);

    // The new record is appended with a trimmed name, an empty description, category 2 and no
    // favourite flag.
    library.addUserPresetFromState ("  Fresh Take ", processor);
    ASSERT_EQ (library.getFilteredPresets().size(), 6u);
    const auto& added = *library.getFilteredPresets().back();
    EXPECT_EQ (added.name, "Fresh Take");
    EXPECT_EQ (added.description, "");
    EXPECT_EQ (added.category, 2);
    EXPECT_FALSE (added.favourite);
    EXPECT_EQ (added.stateText, juce::MemoryBlock ("abc", 3).toBase64Encoding().toStdString());
    EXPECT_EQ (changes, 1);

    // A name already in the list and a blank name both add nothing and notify nothing.
    library.addUserPresetFromState ("Fresh Take", processor);
    library.addUserPresetFromState ("   ", processor);
    EXPECT_EQ (library.getFilteredPresets().size(), 6u);
    EXPECT_EQ (changes, 1);

    // An empty state block still adds a record, with an empty stateText.
    processor.stateBlock.reset();
    library.addUserPresetFromState ("No State", processor);
    EXPECT_EQ (library.getFilteredPresets().back()->stateText, "");
}

TEST_F (LibraryFixture, KeepsEachRecordsFileInStepWithTheList)
{
    const juce::File busFile ("/presets/imported bus.brackpreset");
    const juce::File drumsFile ("/presets/Drums.brackpreset");
    // Files pair with records by index; the first three records get an empty File.
    const std::vector<juce::File> files { {}, {}, {}, busFile, drumsFile };

    // Equal records with a new file list: the files are stored, but no change is reported.
    library.setPresets (sampleList(), files);
    EXPECT_EQ (changes, 0) << "same records: the files are taken without a notification";

    auto presets = library.getFilteredPresets();
    EXPECT_EQ (library.getPresetFile (presets[3]), busFile);
    EXPECT_EQ (library.getPresetFile (presets[4]), drumsFile);
    EXPECT_EQ (library.getPresetFile (presets[0]), juce::File());

    // A copy has no file even though its fields match presets[3], because lookups go by the stored
    // record's address.
    Preset stranger = *presets[3];
    EXPECT_EQ (library.getPresetFile (&stranger), juce::File());
    EXPECT_EQ (library.getPresetFile (nullptr), juce::File());

    preset_test::ParameterProcessor processor;
    // A record added from the state has no file, and appending it leaves the existing records'
    // files where they were.
    library.addUserPresetFromState ("From State", processor);
    EXPECT_EQ (library.getPresetFile (library.getFilteredPresets().back()), juce::File());
    EXPECT_EQ (library.getPresetFile (library.getFilteredPresets()[4]), drumsFile);

    // Filtering does not shift a record's file.
    library.setFilterMode (2);
    // Mode 2 shows My Bus, Drums and From State, in list order.
    auto users = library.getFilteredPresets();
    ASSERT_EQ (users.size(), 3u);
    EXPECT_EQ (library.getPresetFile (users[0]), busFile);

    // A shorter file list leaves the remaining records without a file.
    library.setPresets (std::vector<Preset> { { "Only", "", 2, false, "" }, { "Two", "", 2, false, "" } },
                        std::vector<juce::File> { busFile });
    // Mode 0 makes both new records visible so each can be checked by index.
    library.setFilterMode (0);
    EXPECT_EQ (library.getPresetFile (library.getFilteredPresets()[0]), busFile);
    EXPECT_EQ (library.getPresetFile (library.getFilteredPresets()[1]), juce::File());
}
} // namespace preset_library_test
