#pragma once

namespace harrowvane::brackenmoor
{
/** The gain law: x in 0..1 maps to sign(2x - 1) * |2x - 1|^1.5 * 9 dB, so 0.5 is 0 dB. */
float normalizedToGainDb (float normalised) noexcept;

/** The inverse of the gain law, clamped to -9..9 dB and 0..1. NaN gives 0.5 (0 dB). */
float gainDbToNormalized (float gainDb) noexcept;

/** 10^(dB / 20) in single precision. */
float gainDbToLinear (float gainDb) noexcept;

/** The linear gain of a gain parameter's normalised value. */
inline float normalizedToLinearGain (float normalised) noexcept
{
    return gainDbToLinear (normalizedToGainDb (normalised));
}
} // namespace harrowvane::brackenmoor
