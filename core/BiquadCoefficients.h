#pragma once

namespace harrowvane::brackenmoor
{
/** Second-order section coefficients, normalised by a0. The default is an identity. */
struct BiquadCoefficients
{
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};
} // namespace harrowvane::brackenmoor
