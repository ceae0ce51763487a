#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace harrowvane::brackenmoor::test
{
/** Amplitude of the sinusoid at frequencyHz in n samples (a whole number of its cycles gives an
    exact reading); frequency 0 gives the mean. */
inline double goertzelAmplitude (const float* samples, std::size_t n, double frequencyHz, double sampleRate)
{
    const auto w = 2.0 * 3.141592653589793 * frequencyHz / sampleRate;
    const auto coeff = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;

    for (std::size_t i = 0; i < n; ++i)
    {
        const auto s0 = samples[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }

    const auto power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    const auto magnitude = std::sqrt (std::max (0.0, power));
    return frequencyHz == 0.0 ? magnitude / (double) n : 2.0 * magnitude / (double) n;
}
} // namespace harrowvane::brackenmoor::test
