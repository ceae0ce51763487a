#pragma once

#include "core/LaneSettings.h"

#include <array>

namespace harrowvane::brackenmoor
{
/** Everything the engine reads for one block: the two lanes (A: left or mid, B: right or side)
    and the global gains, character and switches, all as normalised values. */
struct EqEngineSettings
{
    std::array<LaneSettings, 2> lanes {};
    float inGain1 = 0.5f;
    float inGain2 = 0.5f;
    float outGain1 = 0.5f;
    float outGain2 = 0.5f;
    float character = 0.5f;
    bool msMode = false;
    bool bypass = false;
};
} // namespace harrowvane::brackenmoor
