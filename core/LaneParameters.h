#pragma once

#include "core/LaneSettings.h"
#include "core/ParameterTable.h"

#include <cstddef>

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

/** Switches held as bool: the lane's, the sections', then the broad-band switches. */
inline constexpr LaneField<bool> laneSwitchFields[] = {
    BRACKENMOOR_LANE_FIELD (enable),
    BRACKENMOOR_LANE_FIELD (loShelfEnable),
    BRACKENMOOR_LANE_FIELD (loBandEnable),
    BRACKENMOOR_LANE_FIELD (midBandEnable),
    BRACKENMOOR_LANE_FIELD (hiBandEnable),
    BRACKENMOOR_LANE_FIELD (hiShelfEnable),
    BRACKENMOOR_LANE_FIELD (bbLo),
    BRACKENMOOR_LANE_FIELD (bbMid),
    BRACKENMOOR_LANE_FIELD (bbHi),
};

#undef BRACKENMOOR_LANE_FIELD

/** The rows of one lane field: index 0 feeds lane A, index 1 lane B. */
struct LaneRows
{
    ParameterIndex lane[2];

    constexpr ParameterIndex operator[] (int laneIndex) const noexcept { return lane[laneIndex == 0 ? 0 : 1]; }
};

namespace detail
{
// Reached only when a member feeds no lane field; not constexpr, so a constant lookup of such a
// member does not compile.
inline LaneRows noLaneField() noexcept
{
    return {};
}

// An index, not a pointer: with the undefined-behaviour sanitizer's null checks a test of a
// pointer into the table is not a constant expression.
template <typename Value, std::size_t count>
constexpr int findLaneField (const LaneField<Value> (&fields)[count], Value LaneSettings::*member) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
        if (fields[i].member == member)
            return (int) i;
    return -1;
}

template <typename Value, std::size_t count>
constexpr LaneRows rowsOf (const LaneField<Value> (&fields)[count], int index) noexcept
{
    return { { fields[index].parameter[0], fields[index].parameter[1] } };
}
} // namespace detail

/** The two rows that feed a LaneSettings member, e.g. laneRows (&LaneSettings::midGain)[1] is
    midGainR. Every member is a lane field (the table checks it), so a lookup always succeeds. */
constexpr LaneRows laneRows (float LaneSettings::*member) noexcept
{
    if (const auto index = detail::findLaneField (laneValueFields, member); index >= 0)
        return detail::rowsOf (laneValueFields, index);
    if (const auto index = detail::findLaneField (laneSwitchValueFields, member); index >= 0)
        return detail::rowsOf (laneSwitchValueFields, index);
    return detail::noLaneField();
}

constexpr LaneRows laneRows (bool LaneSettings::*member) noexcept
{
    if (const auto index = detail::findLaneField (laneSwitchFields, member); index >= 0)
        return detail::rowsOf (laneSwitchFields, index);
    return detail::noLaneField();
}
} // namespace harrowvane::brackenmoor
