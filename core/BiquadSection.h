#pragma once

#include "core/BiquadCoefficients.h"

#include <cmath>

namespace harrowvane::brackenmoor
{
/** One second-order section in transposed direct form II, computed in double precision, with
    guards that keep a bad sample or an overflow from poisoning the state and a tiny offset that
    keeps decaying states out of the denormal range. */
struct BiquadSection
{
    static constexpr double largestFloat = 3.4028234663852886e38;
    static constexpr double denormalOffset = 1e-25;

    bool bypass = false;
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;

    /** Replaces the coefficients; the state carries on. */
    void setCoefficients (const BiquadCoefficients& c) noexcept
    {
        b0 = c.b0;
        b1 = c.b1;
        b2 = c.b2;
        a1 = c.a1;
        a2 = c.a2;
    }

    void reset() noexcept { z1 = z2 = 0.0; }

    float processSample (float input) noexcept
    {
        if (bypass)
            return input;

        const double x = input;

        if (! std::isfinite (x) || ! std::isfinite (z1) || ! std::isfinite (z2))
        {
            reset();
            return 0.0f;
        }

        const double y = b0 * x + z1;
        const double t1 = b1 * x - a1 * y + z2;
        const double t2 = b2 * x - a2 * y;

        if (! std::isfinite (y) || ! std::isfinite (t1) || ! std::isfinite (t2) || std::abs (y) > largestFloat)
        {
            reset();
            return 0.0f;
        }

        // Silence into a silent section stays exactly silent; anything else keeps a tiny offset
        // so that the decay never reaches denormals.
        if (x == 0.0 && z1 == 0.0 && t1 == 0.0)
        {
            reset();
        }
        else
        {
            z1 = t1 + denormalOffset;
            z2 = t2 + denormalOffset;
        }

        return static_cast<float> (y);
    }
};
} // namespace harrowvane::brackenmoor
