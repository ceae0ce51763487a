#pragma once

namespace harrowvane::brackenmoor
{
/** How the two lanes map to the channels: derived from "link" and "msMode". */
enum class LaneMode : int
{
    Stereo = 0,    // link on: one set of controls; analysers see the mid signal in both lanes
    LeftRight = 1, // lane A left, lane B right
    MidSide = 2    // lane A mid, lane B side
};

/** Stereo when link >= 0.5, else MidSide when msMode >= 0.5, else LeftRight. */
constexpr LaneMode laneModeFrom (float linkValue, float msModeValue) noexcept
{
    if (linkValue >= 0.5f)
        return LaneMode::Stereo;
    return msModeValue >= 0.5f ? LaneMode::MidSide : LaneMode::LeftRight;
}
} // namespace harrowvane::brackenmoor
