/*
 * Holds one lane's parameter values with their defaults and compares two sets field by field, so a
 * caller can tell whether any value changed between snapshots.
 */
#pragma once

#include "core/ParameterTable.h"

namespace harrowvane::brackenmoor
{
/** The normalised parameter values that drive one lane's chain. Shelf frequency switches are
    held as 1.0 or 0.0; the engine sanitises every float before use. */
struct LaneSettings
{
    // Both shelf frequency switches start at 0.0, the off state of the two-valued switch.
    float loShelfF = 0.0f;
    float loShelfG = 0.5f;
    float loBw = 0.5f;
    // The three band frequencies start at the parameter table's default frequency value.
    float loFreq = defaultFrequencyValue;
    float loGain = 0.5f;
    float midBw = 0.5f;
    float midFreq = defaultFrequencyValue;
    float midGain = 0.5f;
    float hiBw = 0.5f;
    float hiFreq = defaultFrequencyValue;
    float hiGain = 0.5f;
    float hiShelfF = 0.0f;
    float hiShelfG = 0.5f;
    bool enable = true;
    // The broad-band switches start off, while the lane and every section start enabled.
    bool bbLo = false;
    bool bbMid = false;
    bool bbHi = false;
    bool loShelfEnable = true;
    bool loBandEnable = true;
    bool midBandEnable = true;
    bool hiBandEnable = true;
    bool hiShelfEnable = true;

    bool operator== (const LaneSettings& other) const noexcept
    {
        // Floats compare with ==, so a NaN in any field makes a set unequal even to itself, and
        // 0.0 equals -0.0. A field added to the struct must be added here too, or a change to it
        // goes unnoticed.
        return loShelfF == other.loShelfF && loShelfG == other.loShelfG && loBw == other.loBw && loFreq == other.loFreq
            && loGain == other.loGain && midBw == other.midBw && midFreq == other.midFreq && midGain == other.midGain
            && hiBw == other.hiBw && hiFreq == other.hiFreq && hiGain == other.hiGain && hiShelfF == other.hiShelfF
            && hiShelfG == other.hiShelfG && enable == other.enable && bbLo == other.bbLo && bbMid == other.bbMid
            && bbHi == other.bbHi && loShelfEnable == other.loShelfEnable && loBandEnable == other.loBandEnable
            && midBandEnable == other.midBandEnable && hiBandEnable == other.hiBandEnable
            && hiShelfEnable == other.hiShelfEnable;
    }

    bool operator!= (const LaneSettings& other) const noexcept { return ! (*this == other); }
};
} // namespace harrowvane::brackenmoor
