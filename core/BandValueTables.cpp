/*
 * Maps normalised parameter values, frequencies and bandwidth display values to indices into the
 * shared step tables, keeping every result inside the table's range.
 */
#include "core/BandValueTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace harrowvane::brackenmoor
{
namespace
{
// Example: 0.5 with lastStep 23 gives round(11.5) = 12; 1.2 clamps to 1 and gives 23.
int roundedStep (float normalised, int lastStep) noexcept
{
    if (std::isnan (normalised))
        return 0;

    const auto clamped = std::clamp (normalised, 0.0f, 1.0f);
    const auto step = static_cast<int> (std::round (clamped * static_cast<float> (lastStep)));
    return std::clamp (step, 0, lastStep);
}
} // namespace

int frequencyStepIndex (float normalised) noexcept
{
    return roundedStep (normalised, BandValueTables::numFrequencySteps - 1);
}

int bandwidthStepIndex (float normalised) noexcept
{
    return roundedStep (normalised, BandValueTables::numBandwidthSteps - 1);
}

int nearestLogStepIndex (float hz, const BandValueTables::FrequencyTable& table) noexcept
{
    if (std::isnan (hz))
        return 0;

    // +inf must land on the top step: its log distance to every entry would be infinite.
    const auto target = std::log (std::clamp (hz, 0.001f, std::numeric_limits<float>::max()));
    int best = 0;
    // Distances are compared as log ratios: 92 Hz in the low table lies ln(92/85) ≈ 0.079 from 85
    // Hz and ln(100/92) ≈ 0.083 from 100 Hz, so index 12 wins.
    auto bestDistance = std::abs (std::log (table[0]) - target);

    for (int i = 1; i < BandValueTables::numFrequencySteps; ++i)
    {
        const auto distance = std::abs (std::log (table[(size_t) i]) - target);
        // Strict less-than keeps the earlier index when two distances are equal.
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }

    return best;
}

int nearestBandwidthStepIndex (int displayValue) noexcept
{
    int best = 0;
    // The difference is taken in long long so that no int input overflows it; 10 lies 1 from both
    // 9 and 11, and the tie keeps index 2.
    auto bestDistance = std::llabs ((long long) BandValueTables::bandwidthDisplayValues[0] - displayValue);

    for (int i = 1; i < BandValueTables::numBandwidthSteps; ++i)
    {
        const auto distance = std::llabs ((long long) BandValueTables::bandwidthDisplayValues[(size_t) i] - displayValue);
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }

    return best;
}
} // namespace harrowvane::brackenmoor
