#pragma once

#include "core/LaneMode.h"
#include "core/LaneParameters.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace harrowvane::brackenmoor::channellink
{
// The fixed facts behind linking the two lanes and showing the lane mode: which parameters pair
// up, which colours each mode gives, and the texts derived from parameter values. Pure data and
// functions, so the editor's reactions can be checked as tables.

struct LinkedPair
{
    ParameterIndex laneA; // id ending in L
    ParameterIndex laneB; // id ending in R
};

inline constexpr std::size_t numLinkedPairs =
    std::size (laneValueFields) + std::size (laneSwitchValueFields) + std::size (laneSwitchFields);

namespace detail
{
// Every lane field's two rows: the fields held as floats in host order, then the switches held
// as bool in the order of their list.
constexpr std::array<LinkedPair, numLinkedPairs> makeLinkedPairs() noexcept
{
    std::array<LinkedPair, numLinkedPairs> pairs {};
    std::size_t next = 0;
    for (int row = 0; row < numParameters; ++row)
    {
        for (const auto& field : laneValueFields)
            if (field.parameter[0] == row)
                pairs[next++] = { field.parameter[0], field.parameter[1] };
        for (const auto& field : laneSwitchValueFields)
            if (field.parameter[0] == row)
                pairs[next++] = { field.parameter[0], field.parameter[1] };
    }
    for (const auto& field : laneSwitchFields)
        pairs[next++] = { field.parameter[0], field.parameter[1] };
    return pairs;
}
} // namespace detail

/** The parameters kept equal across the lanes while link is on: the lane fields. */
inline constexpr auto linkedPairs = detail::makeLinkedPairs();

// Two gains that follow each other while their link switch is on.
struct GainPair
{
    ParameterIndex linkSwitch;
    ParameterIndex first;
    ParameterIndex second;
};

inline constexpr std::array<GainPair, 2> gainPairs { {
    { inGainLink, inGain1, inGain2 },
    { outGainLink, outGain1, outGain2 },
} };

// Band index 0..5 (LO, MID, HI of lane A, then of lane B): its BROAD switch and bandwidth rows.
inline constexpr std::array<ParameterIndex, 6> broadSwitches { bbLoL, bbMidL, bbHiL, bbLoR, bbMidR, bbHiR };
inline constexpr std::array<ParameterIndex, 6> bandwidths { loBwL, midBwL, hiBwL, loBwR, midBwR, hiBwR };

// The band index of a BROAD switch's row, or -1.
int broadBandIndex (int parameterIndex);

// The index into linkedPairs of the pair holding the row on either side, or -1.
int linkedPairIndex (int parameterIndex);

// A switch reads as on for a finite value of at least 0.5.
bool isSwitchOn (float value);

// Two normalised values agree when they differ by less than 0.00001; a mirror write between two
// agreeing values is skipped, which is what keeps the two sides from echoing each other.
bool valuesAgree (float a, float b);

// Accent roles of one mode: lane index 0 is lane A; bands LO, MID, HI.
struct AccentRoles
{
    std::array<int, 2> lowShelf;
    std::array<int, 2> highShelf;
    std::array<std::array<int, 3>, 2> bands;
};

AccentRoles accentRolesFor (LaneMode mode);

// The colours of the two output meters in a mode: the accent in stereo, otherwise a muted tint
// of each lane's MID colour.
std::pair<juce::Colour, juce::Colour> outputMeterColours (LaneMode mode);

// The bandwidth readout while BROAD is on: the step's Q times 0.2 with two decimals.
juce::String broadBandwidthText (float normalisedBandwidth);
} // namespace harrowvane::brackenmoor::channellink
