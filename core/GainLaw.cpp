/*
 * Maps normalised parameter values to decibel gains along a signed 1.5-power curve, inverts that
 * curve, and turns decibels into linear gain.
 */
#include "core/GainLaw.h"

#include <algorithm>
#include <cmath>

namespace harrowvane::brackenmoor
{
namespace
{
constexpr float maxGainDb = 9.0f;
} // namespace

float normalizedToGainDb (float normalised) noexcept
{
    const auto u = (normalised - 0.5f) * 2.0f;
    const auto magnitude = std::pow (std::abs (u), 1.5f) * maxGainDb;
    return u < 0.0f ? -magnitude : magnitude;
}

float gainDbToNormalized (float gainDb) noexcept
{
    if (std::isnan (gainDb))
        return 0.5f;

    const auto v = std::clamp (gainDb, -maxGainDb, maxGainDb) / maxGainDb;
    // The power 2/3 undoes the 1.5 power: for 3.18 dB, 3.18 / 9 ≈ 0.354 becomes 0.5, halved to
    // 0.25, giving 0.75.
    const auto shaped = 0.5f * std::pow (std::abs (v), 0.6666667f);
    const auto x = v < 0.0f ? 0.5f - shaped : 0.5f + shaped;
    return std::clamp (x, 0.0f, 1.0f);
}

float gainDbToLinear (float gainDb) noexcept
{
    return std::pow (10.0f, gainDb / 20.0f);
}
} // namespace harrowvane::brackenmoor
