#pragma once

#include "core/LaneSettings.h"
#include "core/ParameterTable.h"

namespace harrowvane::brackenmoor
{
/** One LaneSettings field and the parameter rows that feed it in lane A and lane B. The rows are
    named after the field, with "L" or "R" appended; the table checks this at compile time. */
template <typename Value>
struct LaneField
{
    const char* name;
    Value LaneSettings::*member;
    ParameterIndex parameter[2];
};

#define BRACKENMOOR_LANE_FIELD(field)                        \
    {                                                        \
#field, &LaneSettings::field, { field##L, field##R } \
    }

/** Fields that take the parameter's value as it stands. */
inline constexpr LaneField<float> laneValueFields[] = {
    BRACKENMOOR_LANE_FIELD (loShelfG),
    BRACKENMOOR_LANE_FIELD (loBw),
    BRACKENMOOR_LANE_FIELD (loFreq),
    BRACKENMOOR_LANE_FIELD (loGain),
    BRACKENMOOR_LANE_FIELD (midBw),
    BRACKENMOOR_LANE_FIELD (midFreq),
    BRACKENMOOR_LANE_FIELD (midGain),
    BRACKENMOOR_LANE_FIELD (hiBw),
    BRACKENMOOR_LANE_FIELD (hiFreq),
    BRACKENMOOR_LANE_FIELD (hiGain),
    BRACKENMOOR_LANE_FIELD (hiShelfG),
};

/** Switches held as 1.0 or 0.0. */
inline constexpr LaneField<float> laneSwitchValueFields[] = {
    BRACKENMOOR_LANE_FIELD (loShelfF),
    BRACKENMOOR_LANE_FIELD (hiShelfF),
};

/** Switches held as bool. */
inline constexpr LaneField<bool> laneSwitchFields[] = {
    BRACKENMOOR_LANE_FIELD (enable),
    BRACKENMOOR_LANE_FIELD (bbLo),
    BRACKENMOOR_LANE_FIELD (bbMid),
    BRACKENMOOR_LANE_FIELD (bbHi),
    BRACKENMOOR_LANE_FIELD (loShelfEnable),
    BRACKENMOOR_LANE_FIELD (loBandEnable),
    BRACKENMOOR_LANE_FIELD (midBandEnable),
    BRACKENMOOR_LANE_FIELD (hiBandEnable),
    BRACKENMOOR_LANE_FIELD (hiShelfEnable),
};

#undef BRACKENMOOR_LANE_FIELD
} // namespace harrowvane::brackenmoor
