#pragma once

#include "core/BiquadCoefficients.h"

#include <cmath>
#include <complex>

namespace harrowvane::brackenmoor::test
{
/** |H(e^jw)| of a section at frequencyHz, evaluated from its coefficients. */
inline double biquadMagnitude (const BiquadCoefficients& c, double frequencyHz, double sampleRate)
{
    const auto w = 2.0 * 3.141592653589793 * frequencyHz / sampleRate;
    const std::complex<double> z1 = std::polar (1.0, -w);
    const auto z2 = z1 * z1;
    const auto numerator = c.b0 + c.b1 * z1 + c.b2 * z2;
    const auto denominator = 1.0 + c.a1 * z1 + c.a2 * z2;
    return std::abs (numerator / denominator);
}

inline double biquadMagnitudeDb (const BiquadCoefficients& c, double frequencyHz, double sampleRate)
{
    return 20.0 * std::log10 (biquadMagnitude (c, frequencyHz, sampleRate));
}

/** True when both poles lie strictly inside the unit circle (the stability triangle). */
inline bool isStable (const BiquadCoefficients& c)
{
    return std::abs (c.a2) < 1.0 && std::abs (c.a1) < 1.0 + c.a2;
}
} // namespace harrowvane::brackenmoor::test
