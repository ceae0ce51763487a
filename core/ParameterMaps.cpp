/*
 * Turns natural values into normalised parameter values and back, by finding the nearest table
 * step and scaling its index.
 */
#include "core/ParameterMaps.h"

#include <cstddef>

namespace harrowvane::brackenmoor
{
float frequencyToNormalized (float hz, const BandValueTables::FrequencyTable& table) noexcept
{
    return static_cast<float> (nearestLogStepIndex (hz, table)) / static_cast<float> (BandValueTables::numFrequencySteps - 1);
}

float bandwidthToNormalized (int displayValue) noexcept
{
    // 0.25 is the spacing of five steps over 0..1; step 2 gives 0.5.
    return static_cast<float> (nearestBandwidthStepIndex (displayValue)) * 0.25f;
}

float normalizedToQ (float normalised) noexcept
{
    return BandValueTables::qSteps[static_cast<std::size_t> (bandwidthStepIndex (normalised))];
}
} // namespace harrowvane::brackenmoor
