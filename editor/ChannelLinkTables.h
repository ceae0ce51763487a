#pragma once

#include "core/LaneMode.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <utility>

namespace harrowvane::brackenmoor::channellink
{
// The fixed facts behind linking the two lanes and showing the lane mode: which parameters pair
// up, which colours each mode gives, and the texts derived from parameter values. Pure data and
// functions, so the editor's reactions can be checked as tables.

struct LinkedPair
{
    const char* laneA; // id ending in L
    const char* laneB; // id ending in R
};

inline constexpr std::array<LinkedPair, 22> linkedPairs { {
    { "loShelfFL", "loShelfFR" },
    { "loShelfGL", "loShelfGR" },
    { "loBwL", "loBwR" },
    { "loFreqL", "loFreqR" },
    { "loGainL", "loGainR" },
    { "midBwL", "midBwR" },
    { "midFreqL", "midFreqR" },
    { "midGainL", "midGainR" },
    { "hiBwL", "hiBwR" },
    { "hiFreqL", "hiFreqR" },
    { "hiGainL", "hiGainR" },
    { "hiShelfFL", "hiShelfFR" },
    { "hiShelfGL", "hiShelfGR" },
    { "enableL", "enableR" },
    { "loShelfEnableL", "loShelfEnableR" },
    { "loBandEnableL", "loBandEnableR" },
    { "midBandEnableL", "midBandEnableR" },
    { "hiBandEnableL", "hiBandEnableR" },
    { "hiShelfEnableL", "hiShelfEnableR" },
    { "bbLoL", "bbLoR" },
    { "bbMidL", "bbMidR" },
    { "bbHiL", "bbHiR" },
} };

// Two gains that follow each other while their link switch is on.
struct GainPair
{
    const char* linkSwitch;
    const char* first;
    const char* second;
};

inline constexpr std::array<GainPair, 2> gainPairs { {
    { "inGainLink", "inGain1", "inGain2" },
    { "outGainLink", "outGain1", "outGain2" },
} };

// Band index 0..5 (LO, MID, HI of lane A, then of lane B): its BROAD switch and bandwidth ids.
inline constexpr std::array<const char*, 6> broadSwitchIds { "bbLoL", "bbMidL", "bbHiL", "bbLoR", "bbMidR", "bbHiR" };
inline constexpr std::array<const char*, 6> bandwidthIds { "loBwL", "midBwL", "hiBwL", "loBwR", "midBwR", "hiBwR" };

// The band index of a BROAD switch id, or -1.
int broadBandIndex (const juce::String& parameterId);

// The index into linkedPairs of the first pair holding the id on either side, or -1.
int linkedPairIndex (const juce::String& parameterId);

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
