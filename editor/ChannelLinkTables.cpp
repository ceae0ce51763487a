/*
 * Finds parameter rows in the fixed link tables by linear search, tests switch values and whether
 * two values agree, and maps a lane mode to its accent roles, its meter colours and the BROAD
 * bandwidth text.
 */
#include "editor/ChannelLinkTables.h"

#include "core/ParameterMaps.h"
#include "ui_kit/style/Theme.h"

#include <cmath>

namespace harrowvane::brackenmoor::channellink
{
int broadBandIndex (int parameterIndex)
{
    // The first matching entry wins; any row that is not one of the six BROAD switches gives -1.
    for (std::size_t i = 0; i < broadSwitches.size(); ++i)
        if (parameterIndex == broadSwitches[i])
            return (int) i;
    return -1;
}

int linkedPairIndex (int parameterIndex)
{
    // A row on either side of a pair matches, so a lane A row and its lane B partner give the same
    // index.
    for (std::size_t i = 0; i < linkedPairs.size(); ++i)
        if (parameterIndex == linkedPairs[i].laneA || parameterIndex == linkedPairs[i].laneB)
            return (int) i;
    return -1;
}

bool isSwitchOn (float value)
{
    // NaN and infinities read as off; exactly 0.5 reads as on.
    return std::isfinite (value) && value >= 0.5f;
}

bool valuesAgree (float a, float b)
{
    return std::abs (a - b) < 0.00001f;
}

AccentRoles accentRolesFor (LaneMode mode)
{
    switch (mode)
    {
        case LaneMode::LeftRight:
            return { { 1, 4 }, { 5, 8 }, { { { 2, 3, 4 }, { 5, 6, 7 } } } };
        case LaneMode::MidSide:
            return { { 7, 10 }, { 11, 14 }, { { { 8, 9, 10 }, { 11, 12, 13 } } } };
        case LaneMode::Stereo:
        // Any mode not listed above gets the Stereo roles.
        default:
            return { { 13, 4 }, { 2, 8 }, { { { 14, 0, 1 }, { 5, 6, 7 } } } };
    }
}

std::pair<juce::Colour, juce::Colour> outputMeterColours (LaneMode mode)
{
    if (mode == LaneMode::Stereo)
    {
        const auto accent = ui_velmar::style::accentColor (16);
        return { accent, accent };
    }

    // Mixes the role's accent 35% into one fixed grey, then mixes that result 65% into a second
    // fixed grey.
    const auto muted = [] (int role) {
        const auto tint = juce::Colour (0xFF444B4D).interpolatedWith (ui_velmar::style::accentColor (role), 0.35f);
        return juce::Colour (0xFF6A7178).interpolatedWith (tint, 0.65f);
    };

    // Each lane's MID band colour stands for the lane.
    const auto roles = accentRolesFor (mode);
    // Index 1 of each lane's bands is MID.
    return { muted (roles.bands[0][1]), muted (roles.bands[1][1]) };
}

juce::String broadBandwidthText (float normalisedBandwidth)
{
    // For example, a step whose Q is 5 reads "1.00".
    return juce::String ((double) normalizedToQ (normalisedBandwidth) * 0.2, 2);
}
} // namespace harrowvane::brackenmoor::channellink
