#pragma once

#include "core/BandValueTables.h"
#include "core/GainLaw.h"

namespace harrowvane::brackenmoor
{
// Natural values (dB, Hz, bandwidth display steps) to normalised parameter values and back.
// gainDbToNormalized lives with the gain law (core/GainLaw.h).

/** i / 23 for the table step nearest to hz on a log scale (ties: lower step); NaN gives 0. */
float frequencyToNormalized (float hz, const BandValueTables::FrequencyTable& table) noexcept;

/** index * 0.25 of the bandwidth display value nearest to displayValue (ties: lower). */
float bandwidthToNormalized (int displayValue) noexcept;

/** The Q step of a normalised bandwidth (clamped, halves away from zero); NaN gives 0.5. */
float normalizedToQ (float normalised) noexcept;
} // namespace harrowvane::brackenmoor
