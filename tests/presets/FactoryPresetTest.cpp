/*
 * Pins the factory preset table: exact names, descriptions and value counts in order, and lookup
 * by exact name. It also checks the shape of each preset's settings: every setting must name a
 * known parameter, come in an L/R pair with equal values and leave "link" and "msMode" alone. The
 * lane A values are then listed one by one, and the gains are checked back through the gain law to
 * their dB amounts. The table must be built once and returned by reference, so element addresses
 * stay comparable across calls.
 */
#include <gtest/gtest.h>

#include "core/GainLaw.h"
#include "core/ParameterTable.h"
#include "presets/FactoryPreset.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

using harrowvane::ui::presets::FactoryPreset;
using harrowvane::ui::presets::findFactoryPreset;
using harrowvane::ui::presets::getFactoryPresets;

TEST (FactoryPresets, NamesDescriptionsAndSizesAreExact)
{
    struct Expected
    {
        const char* name;
        const char* description; // UTF-8 bytes
        size_t numValues;
    };

    // Rows follow table order, which the lookup test relies on: index 0 is the init entry and
    // index 1 is "Flat". Value counts are even because every setting comes with its lane partner,
    // so Mastering Glue's 12 values are 6 lane A settings.
    const Expected expected[] {
        { "---- init ----", "Default state.", 0 },
        { "Flat", "Baseline \xE2\x80\x94 all bands enabled, no shaping.", 0 },
        { "Mastering Glue", "Gentle low trim + broad mid lift + air. Bus polish for a finished mix.", 12 },
        { "Vocal Air", "Forward presence band + open top end. Use on a vocal bus.", 10 },
        { "Bass Tighten", "Trim sub mud and lift the punch around 100 Hz. Bass-heavy material.", 8 },
        { "Broad Polish", "All three bands on BROAD with small moves \xE2\x80\x94 sweeping mastering shaping.", 18 },
        { "Console Tilt", "Slight low cut + air shelf \xE2\x80\x94 classic 'large console' colour.", 6 },
    };

    const auto& table = getFactoryPresets();
    ASSERT_EQ (table.size(), std::size (expected));

    for (size_t i = 0; i < table.size(); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_STREQ (table[i].name.toRawUTF8(), expected[i].name);
        EXPECT_STREQ (table[i].description.toRawUTF8(), expected[i].description);
        EXPECT_EQ (table[i].values.size(), expected[i].numValues);
    }

    // A second call must return the same object, not a rebuilt copy; the lookup test compares
    // element addresses for the same reason.
    EXPECT_EQ (&getFactoryPresets(), &table) << "built once";
}

TEST (FactoryPresets, LookupIsExactAndCaseSensitive)
{
    EXPECT_EQ (findFactoryPreset ("Flat"), &getFactoryPresets()[1]);
    // Matching is byte-exact: a different letter case or a trailing space finds nothing and yields
    // nullptr rather than a nearby preset.
    EXPECT_EQ (findFactoryPreset ("flat"), nullptr);
    EXPECT_EQ (findFactoryPreset ("Flat "), nullptr);
    EXPECT_EQ (findFactoryPreset ("---- init ----"), &getFactoryPresets()[0]);
}

TEST (FactoryPresets, EverySettingIsAKnownParameterPairedLeftAndRightAndLeavesLinkAndMsAlone)
{
    for (const auto& preset : getFactoryPresets())
    {
        SCOPED_TRACE (preset.name);
        std::map<std::string, float> values;

        for (const auto& v : preset.values)
        {
            ASSERT_NE (v.parameterId, nullptr);
            const std::string id = v.parameterId;
            EXPECT_GE (harrowvane::brackenmoor::findParameterIndex (v.parameterId), 0) << id;
            EXPECT_NE (id, "link");
            EXPECT_NE (id, "msMode");
            EXPECT_GE (v.normalizedValue, 0.0f);
            EXPECT_LE (v.normalizedValue, 1.0f);
            // emplace reports false when the id is already in the map, which catches a preset that
            // sets the same parameter twice.
            EXPECT_TRUE (values.emplace (id, v.normalizedValue).second) << "set twice: " << id;
        }

        for (const auto& [id, value] : values)
        {
            const auto lane = id.back();
            ASSERT_TRUE (lane == 'L' || lane == 'R') << id;
            // The partner swaps the final lane letter, e.g. "midGainL" becomes "midGainR". The map
            // visits every key, so each pair is checked from both sides.
            const auto partner = id.substr (0, id.size() - 1) + (lane == 'L' ? "R" : "L");
            ASSERT_EQ (values.count (partner), 1u) << id << " has no partner";
            EXPECT_EQ (values.at (partner), value) << id;
        }
    }
}

TEST (FactoryPresets, ValuesAreTheNaturalUnitsThroughTheMaps)
{
    // Lane A settings in natural units: dB for gains, the table step for frequencies, bandwidth
    // steps and switches as normalised values.
    struct Setting
    {
        const char* preset;
        const char* id;
        float expected;   // normalised
        float gainDb = 0; // checked through the gain law when the id is a gain
    };

    // Frequency rows give the step index over 23, so Mastering Glue's 11/23 is step 11. Gain rows
    // also carry their dB amount for the round trip through the gain law.
    const Setting settings[] {
        { "Mastering Glue", "loShelfGL", 0.384440f, -1.0f },
        { "Mastering Glue", "midGainL", 0.599587f, 0.8f },
        { "Mastering Glue", "midFreqL", 11.0f / 23.0f }, // 800 Hz: nearest step 840 Hz
        { "Mastering Glue", "bbMidL", 1.0f },
        { "Mastering Glue", "hiShelfFL", 1.0f },
        { "Mastering Glue", "hiShelfGL", 0.651427f, 1.5f },
        { "Vocal Air", "midGainL", 0.651427f, 1.5f },
        { "Vocal Air", "midFreqL", 18.0f / 23.0f }, // 3000 Hz: nearest step 2800 Hz
        { "Vocal Air", "midBwL", 0.75f },
        { "Vocal Air", "hiShelfFL", 1.0f },
        { "Vocal Air", "hiShelfGL", 0.683440f, 2.0f },
        { "Bass Tighten", "loShelfGL", 0.316560f, -2.0f },
        { "Bass Tighten", "loGainL", 0.651427f, 1.5f },
        { "Bass Tighten", "loFreqL", 13.0f / 23.0f }, // 100 Hz on the low table
        { "Bass Tighten", "loBwL", 0.75f },
        { "Broad Polish", "loGainL", 0.384440f, -1.0f },
        { "Broad Polish", "loFreqL", 17.0f / 23.0f }, // 200 Hz
        { "Broad Polish", "bbLoL", 1.0f },
        { "Broad Polish", "midGainL", 0.572798f, 0.5f },
        { "Broad Polish", "midFreqL", 12.0f / 23.0f }, // 1000 Hz
        { "Broad Polish", "bbMidL", 1.0f },
        { "Broad Polish", "hiGainL", 0.615560f, 1.0f },
        { "Broad Polish", "hiFreqL", 5.0f / 23.0f }, // 5000 Hz: nearest step 5200 Hz
        { "Broad Polish", "bbHiL", 1.0f },
        { "Console Tilt", "loShelfGL", 0.348573f, -1.5f },
        { "Console Tilt", "hiShelfFL", 1.0f },
        { "Console Tilt", "hiShelfGL", 0.651427f, 1.5f },
    };

    // Counting ids that end in 'L' over all presets gives 27: 6 + 5 + 4 + 9 + 3, half of the 54
    // values across the five shaped presets. This must equal the number of rows above, so no lane
    // A setting goes unchecked.
    size_t laneASettings = 0;

    for (const auto& preset : getFactoryPresets())
        for (const auto& v : preset.values)
            laneASettings += std::string (v.parameterId).back() == 'L' ? 1u : 0u;

    EXPECT_EQ (laneASettings, std::size (settings)) << "every lane A setting is listed below";

    for (const auto& s : settings)
    {
        SCOPED_TRACE (std::string (s.preset) + " " + s.id);
        const auto* preset = findFactoryPreset (s.preset);
        ASSERT_NE (preset, nullptr);

        const auto found = std::find_if (preset->values.begin(), preset->values.end(),
                                         [&] (const auto& v) { return std::string (v.parameterId) == s.id; });
        ASSERT_NE (found, preset->values.end());
        EXPECT_NEAR (found->normalizedValue, s.expected, 1.0e-6f);

        // Rows without a gain keep the default 0 and skip this check, so only the nonzero gains
        // are converted back to dB.
        if (s.gainDb != 0.0f)
        {
            EXPECT_NEAR (harrowvane::brackenmoor::normalizedToGainDb (found->normalizedValue), s.gainDb, 1.0e-4f);
        }
    }
}
