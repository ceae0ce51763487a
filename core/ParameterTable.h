#pragma once

#include <array>
#include <cstdint>

namespace harrowvane::brackenmoor
{
/** How a parameter's values convert to and from text. */
enum class ParameterKind : std::int32_t
{
    plain = 0,         // switches and "abBlend": the framework's texts
    decimal = 1,       // "character"
    gain = 2,          // gains in dB by the gain law
    lowFrequency = 3,  // 24 steps of the low band table
    midFrequency = 4,  // 24 steps of the mid band table
    highFrequency = 5, // 24 steps of the high band table
    bandwidth = 6      // five bandwidth steps
};

/** One row of the parameter table. The table order is the order hosts see. */
struct ParameterSpec
{
    const char* id;
    const char* name;
    float defaultValue;
    bool isBool;
    bool automatable;
    ParameterKind kind;
};

constexpr int numParameters = 59;

/** The stored default of every band frequency: 11 of 23 steps as a host's normalised value. */
constexpr float defaultFrequencyValue = 0.4783f;

/** Table indices, in host order. Lane A ids end in L, lane B ids in R. */
// clang-format off
enum ParameterIndex : int
{
    loShelfFL = 0, loShelfGL, loBwL, loFreqL, loGainL, midBwL, midFreqL, midGainL,
    hiBwL, hiFreqL, hiGainL, hiShelfFL, hiShelfGL, enableL,
    loShelfFR, loShelfGR, loBwR, loFreqR, loGainR, midBwR, midFreqR, midGainR,
    hiBwR, hiFreqR, hiGainR, hiShelfFR, hiShelfGR, enableR,
    character, link, bypass,
    bbLoL, bbMidL, bbHiL, bbLoR, bbMidR, bbHiR,
    msMode, inGainLink, inGain1, inGain2, outGain1, outGain2, outGainLink,
    disableLink, invertGainLink, abBlend,
    loShelfEnableL, loBandEnableL, midBandEnableL, hiBandEnableL, hiShelfEnableL,
    loShelfEnableR, loBandEnableR, midBandEnableR, hiBandEnableR, hiShelfEnableR,
    inAutoGain, outAutoGain
};
// clang-format on

static_assert (outAutoGain == numParameters - 1);

/** The 59 rows, in host order. */
const std::array<ParameterSpec, numParameters>& parameterTable() noexcept;

/** The row index of an id, or -1 when no parameter has it. */
int findParameterIndex (const char* id) noexcept;

/** The id of a row, for the framework's calls that take one. Code names a parameter by its index,
    so a name that no row has does not compile; the id strings are written only in the table. */
const char* parameterId (ParameterIndex index) noexcept;

} // namespace harrowvane::brackenmoor
