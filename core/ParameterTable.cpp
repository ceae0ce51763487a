/*
 * Holds the 59-row parameter table with its lookups by id and by index. It also proves at compile
 * time that the ParameterIndex enum, the table and the lane field lists agree. Each enumerator
 * must equal its row's position and be spelled as that row's id. Each lane field must reach, for
 * lanes 0 and 1, rows named field name plus "L" and "R" with the right switch kind and the
 * LaneSettings default. The field lists must have as many entries as there are lane A rows. Any
 * row edit that breaks one of these stops the build.
 */
#include "core/ParameterTable.h"

#include "core/LaneParameters.h"

#include <cstring>
#include <iterator>

namespace harrowvane::brackenmoor
{
namespace
{
// Single-letter aliases keep each table row on one line; the kind decides the row's text
// conversion.
constexpr auto P = ParameterKind::plain;
constexpr auto D = ParameterKind::decimal;
constexpr auto G = ParameterKind::gain;
constexpr auto FL = ParameterKind::lowFrequency;
constexpr auto FM = ParameterKind::midFrequency;
constexpr auto FH = ParameterKind::highFrequency;
constexpr auto BW = ParameterKind::bandwidth;

// Columns: id, host name, default as a normalised value, isBool, automatable, kind. Only
// disableLink and invertGainLink are not automatable.
constexpr std::array<ParameterSpec, numParameters> table { {
    { "loShelfFL", "Lo Shelf F L", 0.0f, true, true, P },
    { "loShelfGL", "Lo Shelf Gain L", 0.5f, false, true, G },
    { "loBwL", "Lo BW L", 0.5f, false, true, BW },
    { "loFreqL", "Lo Freq L", defaultFrequencyValue, false, true, FL },
    { "loGainL", "Lo Gain L", 0.5f, false, true, G },
    { "midBwL", "Mid BW L", 0.5f, false, true, BW },
    { "midFreqL", "Mid Freq L", defaultFrequencyValue, false, true, FM },
    { "midGainL", "Mid Gain L", 0.5f, false, true, G },
    { "hiBwL", "Hi BW L", 0.5f, false, true, BW },
    { "hiFreqL", "Hi Freq L", defaultFrequencyValue, false, true, FH },
    { "hiGainL", "Hi Gain L", 0.5f, false, true, G },
    { "hiShelfFL", "Hi Shelf F L", 0.0f, true, true, P },
    { "hiShelfGL", "Hi Shelf Gain L", 0.5f, false, true, G },
    { "enableL", "Enable L", 1.0f, true, true, P },
    { "loShelfFR", "Lo Shelf F R", 0.0f, true, true, P },
    { "loShelfGR", "Lo Shelf Gain R", 0.5f, false, true, G },
    { "loBwR", "Lo BW R", 0.5f, false, true, BW },
    { "loFreqR", "Lo Freq R", defaultFrequencyValue, false, true, FL },
    { "loGainR", "Lo Gain R", 0.5f, false, true, G },
    { "midBwR", "Mid BW R", 0.5f, false, true, BW },
    { "midFreqR", "Mid Freq R", defaultFrequencyValue, false, true, FM },
    { "midGainR", "Mid Gain R", 0.5f, false, true, G },
    { "hiBwR", "Hi BW R", 0.5f, false, true, BW },
    { "hiFreqR", "Hi Freq R", defaultFrequencyValue, false, true, FH },
    { "hiGainR", "Hi Gain R", 0.5f, false, true, G },
    { "hiShelfFR", "Hi Shelf F R", 0.0f, true, true, P },
    { "hiShelfGR", "Hi Shelf Gain R", 0.5f, false, true, G },
    { "enableR", "Enable R", 1.0f, true, true, P },
    { "character", "Character", 0.5f, false, true, D },
    { "link", "Link", 1.0f, true, true, P },
    { "bypass", "Master Bypass", 0.0f, true, true, P },
    { "bbLoL", "BB Lo L", 0.0f, true, true, P },
    { "bbMidL", "BB Mid L", 0.0f, true, true, P },
    { "bbHiL", "BB Hi L", 0.0f, true, true, P },
    { "bbLoR", "BB Lo R", 0.0f, true, true, P },
    { "bbMidR", "BB Mid R", 0.0f, true, true, P },
    { "bbHiR", "BB Hi R", 0.0f, true, true, P },
    { "msMode", "M/S Mode", 0.0f, true, true, P },
    { "inGainLink", "Input Gain Link", 1.0f, true, true, P },
    { "inGain1", "In Gain 1", 0.5f, false, true, G },
    { "inGain2", "In Gain 2", 0.5f, false, true, G },
    { "outGain1", "Out Gain 1", 0.5f, false, true, G },
    { "outGain2", "Out Gain 2", 0.5f, false, true, G },
    { "outGainLink", "Output Gain Link", 1.0f, true, true, P },
    { "disableLink", "Disable Link", 1.0f, true, false, P },
    { "invertGainLink", "Invert Gain Link", 1.0f, true, false, P },
    { "abBlend", "AB Blend", 0.0f, false, true, P },
    { "loShelfEnableL", "Lo Shelf Enable L", 1.0f, true, true, P },
    { "loBandEnableL", "Lo Band Enable L", 1.0f, true, true, P },
    { "midBandEnableL", "Mid Band Enable L", 1.0f, true, true, P },
    { "hiBandEnableL", "Hi Band Enable L", 1.0f, true, true, P },
    { "hiShelfEnableL", "Hi Shelf Enable L", 1.0f, true, true, P },
    { "loShelfEnableR", "Lo Shelf Enable R", 1.0f, true, true, P },
    { "loBandEnableR", "Lo Band Enable R", 1.0f, true, true, P },
    { "midBandEnableR", "Mid Band Enable R", 1.0f, true, true, P },
    { "hiBandEnableR", "Hi Band Enable R", 1.0f, true, true, P },
    { "hiShelfEnableR", "Hi Shelf Enable R", 1.0f, true, true, P },
    { "inAutoGain", "Input Auto Gain", 0.0f, true, true, P },
    { "outAutoGain", "Output Auto Gain", 0.0f, true, true, P },
} };

constexpr bool sameText (const char* a, const char* b) noexcept
{
    for (; *a != 0 || *b != 0; ++a, ++b)
        if (*a != *b)
            return false;
    return true;
}

// Every index names its row: an index is the row's id, and the rows are in index order.
struct NamedIndex
{
    // Checked against the row's position, so an enumerator given an explicit value out of order
    // fails the build.
    ParameterIndex index;
    // The enumerator's own spelling, compared with the row's id text.
    const char* name;
};

// #index turns the enumerator into its spelled name, so the name cannot drift from the enum.
#define BRACKENMOOR_NAMED(index) \
    NamedIndex { index, #index }
// Listed in enum order; the position of each entry is the row it must match.
constexpr NamedIndex namedIndices[] = {
    BRACKENMOOR_NAMED (loShelfFL),
    BRACKENMOOR_NAMED (loShelfGL),
    BRACKENMOOR_NAMED (loBwL),
    BRACKENMOOR_NAMED (loFreqL),
    BRACKENMOOR_NAMED (loGainL),
    BRACKENMOOR_NAMED (midBwL),
    BRACKENMOOR_NAMED (midFreqL),
    BRACKENMOOR_NAMED (midGainL),
    BRACKENMOOR_NAMED (hiBwL),
    BRACKENMOOR_NAMED (hiFreqL),
    BRACKENMOOR_NAMED (hiGainL),
    BRACKENMOOR_NAMED (hiShelfFL),
    BRACKENMOOR_NAMED (hiShelfGL),
    BRACKENMOOR_NAMED (enableL),
    BRACKENMOOR_NAMED (loShelfFR),
    BRACKENMOOR_NAMED (loShelfGR),
    BRACKENMOOR_NAMED (loBwR),
    BRACKENMOOR_NAMED (loFreqR),
    BRACKENMOOR_NAMED (loGainR),
    BRACKENMOOR_NAMED (midBwR),
    BRACKENMOOR_NAMED (midFreqR),
    BRACKENMOOR_NAMED (midGainR),
    BRACKENMOOR_NAMED (hiBwR),
    BRACKENMOOR_NAMED (hiFreqR),
    BRACKENMOOR_NAMED (hiGainR),
    BRACKENMOOR_NAMED (hiShelfFR),
    BRACKENMOOR_NAMED (hiShelfGR),
    BRACKENMOOR_NAMED (enableR),
    BRACKENMOOR_NAMED (character),
    BRACKENMOOR_NAMED (link),
    BRACKENMOOR_NAMED (bypass),
    BRACKENMOOR_NAMED (bbLoL),
    BRACKENMOOR_NAMED (bbMidL),
    BRACKENMOOR_NAMED (bbHiL),
    BRACKENMOOR_NAMED (bbLoR),
    BRACKENMOOR_NAMED (bbMidR),
    BRACKENMOOR_NAMED (bbHiR),
    BRACKENMOOR_NAMED (msMode),
    BRACKENMOOR_NAMED (inGainLink),
    BRACKENMOOR_NAMED (inGain1),
    BRACKENMOOR_NAMED (inGain2),
    BRACKENMOOR_NAMED (outGain1),
    BRACKENMOOR_NAMED (outGain2),
    BRACKENMOOR_NAMED (outGainLink),
    BRACKENMOOR_NAMED (disableLink),
    BRACKENMOOR_NAMED (invertGainLink),
    BRACKENMOOR_NAMED (abBlend),
    BRACKENMOOR_NAMED (loShelfEnableL),
    BRACKENMOOR_NAMED (loBandEnableL),
    BRACKENMOOR_NAMED (midBandEnableL),
    BRACKENMOOR_NAMED (hiBandEnableL),
    BRACKENMOOR_NAMED (hiShelfEnableL),
    BRACKENMOOR_NAMED (loShelfEnableR),
    BRACKENMOOR_NAMED (loBandEnableR),
    BRACKENMOOR_NAMED (midBandEnableR),
    BRACKENMOOR_NAMED (hiBandEnableR),
    BRACKENMOOR_NAMED (hiShelfEnableR),
    BRACKENMOOR_NAMED (inAutoGain),
    BRACKENMOOR_NAMED (outAutoGain),
};
#undef BRACKENMOOR_NAMED

// True only when entry i has the value i and the text of row i's id, for every i.
constexpr bool everyIndexNamesItsRow() noexcept
{
    for (size_t i = 0; i < std::size (namedIndices); ++i)
        if (namedIndices[i].index != (int) i || ! sameText (table[i].id, namedIndices[i].name))
            return false;
    return true;
}

// A count check alone; the next check finds an entry out of place.
static_assert (std::size (namedIndices) == numParameters, "an index without a row, or a row without an index");
static_assert (everyIndexNamesItsRow(), "a parameter index does not name the row at its position");

// Every lane field reads the lane's row of its own name, with the kind of value the row holds,
// and a default LaneSettings is the table's default state.
template <typename Field>
constexpr bool laneFieldsMatchRows (const Field* fields, size_t count, bool switches) noexcept
{
    // The reference defaults: a default-built LaneSettings must equal the table's default state.
    constexpr LaneSettings defaults {};
    for (size_t f = 0; f < count; ++f)
    {
        const auto& field = fields[f];
        for (size_t lane = 0; lane < 2; ++lane)
        {
            // field.parameter[0] is the lane A row and field.parameter[1] the lane B row.
            const auto& row = table[(size_t) field.parameter[lane]];
            const char* id = row.id;
            const char* name = field.name;
            // The row id must begin with the field's name; the loop leaves id on what remains,
            // e.g. "loFreq" with row "loFreqR" leaves "R".
            for (; *name != 0; ++id, ++name)
                if (*id != *name)
                    return false;
            // What remains must be exactly "L" for lane 0 or "R" for lane 1. The member's default,
            // converted to float, must equal the row default exactly, so a switch that defaults to
            // true needs 1.0f in the table.
            if (! sameText (id, lane == 0 ? "L" : "R") || row.isBool != switches
                || (float) (defaults.*(field.member)) != row.defaultValue)
                return false;
        }
    }
    return true;
}

// Value fields must reach float rows; the two lists after it must reach switch rows.
static_assert (laneFieldsMatchRows (laneValueFields, std::size (laneValueFields), false));
static_assert (laneFieldsMatchRows (laneSwitchValueFields, std::size (laneSwitchValueFields), true));
static_assert (laneFieldsMatchRows (laneSwitchFields, std::size (laneSwitchFields), true));
// Counts rows whose id ends in 'L', the lane A rows by the table's naming.
constexpr size_t laneARowCount() noexcept
{
    size_t count = 0;
    for (const auto& row : table)
    {
        const char* end = row.id;
        // Walks to the last character, so each id needs at least one character.
        while (*(end + 1) != 0)
            ++end;
        count += *end == 'L' ? 1 : 0;
    }
    return count;
}

// Each field reaches one lane A row, so a lane A row left out of every list makes the sum fall
// short.
static_assert (std::size (laneValueFields) + std::size (laneSwitchValueFields) + std::size (laneSwitchFields)
                   == laneARowCount(),
               "a lane row that feeds no lane field");
} // namespace

// The table is constexpr with static storage, so the reference stays valid for the program's life.
const std::array<ParameterSpec, numParameters>& parameterTable() noexcept
{
    return table;
}

// A linear search of 59 rows by exact, case-sensitive text; a null id or an id no row has returns
// -1.
int findParameterIndex (const char* id) noexcept
{
    if (id == nullptr)
        return -1;

    for (int i = 0; i < numParameters; ++i)
        if (std::strcmp (table[(size_t) i].id, id) == 0)
            return i;

    return -1;
}

// The index is used unchecked, so it must be one of ParameterIndex's enumerators.
const char* parameterId (ParameterIndex index) noexcept
{
    return table[(size_t) index].id;
}
} // namespace harrowvane::brackenmoor
