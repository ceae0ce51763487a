/*
 * Turns a sample rate, frequency, gain and Q into coefficients for the four section types. Each
 * design passes its frequency through designFrequency before forming w0, converts gain to the
 * amplitude A, and divides every coefficient by its a0 term, which matches BiquadSection's
 * recurrence with a1 and a2 subtracted.
 */
#include "core/BiquadDesign.h"

#include "core/DesignFrequency.h"

#include <cmath>

namespace harrowvane::brackenmoor
{
namespace
{
constexpr double twoPi = 6.283185307179586;

// 1/S - 1 for the shelf slope S = 0.45 as a float.
constexpr double shelfSlopeTerm = 1.2222222810910086;

// sqrt 2 as a float: the low-pass Q is 1/sqrt 2.
constexpr double lowPassSqrt2 = 1.4142135381698608;

double angularFrequency (double sampleRate, double frequencyHz) noexcept
{
    return twoPi * designFrequency (frequencyHz, sampleRate) / sampleRate;
}

double amplitude (double gainDb) noexcept
{
    // A = 10^(dB/40) is the square root of the linear gain: +12 dB gives A ≈ 1.995, and A² ≈ 3.98
    // is the gain at the peak or on the shelf.
    return std::pow (10.0, gainDb / 40.0);
}
} // namespace

BiquadCoefficients designPeak (double sampleRate, double frequencyHz, double gainDb, double q) noexcept
{
    const auto w0 = angularFrequency (sampleRate, frequencyHz);
    const auto a = amplitude (gainDb);
    const auto alpha = std::sin (w0) / (2.0 * q);
    // Here a0 = 1 + alpha/A. At 0 dB, A = 1, so b0 = 1, b2 = a2 and b1 = a1, which makes the
    // section an identity.
    const auto d = 1.0 + alpha / a;

    BiquadCoefficients c;
    c.b0 = (1.0 + alpha * a) / d;
    c.b1 = -2.0 * std::cos (w0) / d;
    c.a1 = c.b1;
    c.b2 = (1.0 - alpha * a) / d;
    c.a2 = (1.0 - alpha / a) / d;
    return c;
}

BiquadCoefficients designLowShelf (double sampleRate, double frequencyHz, double gainDb) noexcept
{
    const auto w0 = angularFrequency (sampleRate, frequencyHz);
    const auto a = amplitude (gainDb);
    const auto cosW0 = std::cos (w0);
    // At 0 dB the square root is sqrt(2 · shelfSlopeTerm + 2) ≈ 2.11, and b0 = 1, b1 = a1, b2 =
    // a2, so the shelf is flat.
    const auto alpha = std::sin (w0) / 2.0 * std::sqrt ((a + 1.0 / a) * shelfSlopeTerm + 2.0);
    const auto beta = 2.0 * std::sqrt (a) * alpha;
    const auto a0 = (a + 1.0) + (a - 1.0) * cosW0 + beta;

    BiquadCoefficients c;
    c.b0 = a * ((a + 1.0) - (a - 1.0) * cosW0 + beta) / a0;
    c.b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * cosW0) / a0;
    c.b2 = a * ((a + 1.0) - (a - 1.0) * cosW0 - beta) / a0;
    c.a1 = -2.0 * ((a - 1.0) + (a + 1.0) * cosW0) / a0;
    c.a2 = ((a + 1.0) + (a - 1.0) * cosW0 - beta) / a0;
    return c;
}

BiquadCoefficients designHighShelf (double sampleRate, double frequencyHz, double gainDb) noexcept
{
    const auto w0 = angularFrequency (sampleRate, frequencyHz);
    const auto a = amplitude (gainDb);
    const auto cosW0 = std::cos (w0);
    const auto alpha = std::sin (w0) / 2.0 * std::sqrt ((a + 1.0 / a) * shelfSlopeTerm + 2.0);
    const auto beta = 2.0 * std::sqrt (a) * alpha;
    // These coefficients are the low shelf's with cos w0 replaced by -cos w0 and with b1 and a1
    // negated.
    const auto a0 = (a + 1.0) - (a - 1.0) * cosW0 + beta;

    BiquadCoefficients c;
    c.b0 = a * ((a + 1.0) + (a - 1.0) * cosW0 + beta) / a0;
    c.b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * cosW0) / a0;
    c.b2 = a * ((a + 1.0) + (a - 1.0) * cosW0 - beta) / a0;
    c.a1 = 2.0 * ((a - 1.0) - (a + 1.0) * cosW0) / a0;
    c.a2 = ((a + 1.0) - (a - 1.0) * cosW0 - beta) / a0;
    return c;
}

BiquadCoefficients designLowPass (double sampleRate, double frequencyHz) noexcept
{
    const auto w0 = angularFrequency (sampleRate, frequencyHz);
    const auto cosW0 = std::cos (w0);
    // The cookbook alpha = sin(w0)/(2Q) with Q = 1/sqrt 2 reduces to sin(w0)/sqrt 2.
    const auto alpha = std::sin (w0) / lowPassSqrt2;
    const auto norm = 1.0 + alpha;

    BiquadCoefficients c;
    c.b0 = (1.0 - cosW0) / 2.0 / norm;
    c.b2 = c.b0;
    // With b1 twice b0, the gain at DC, (b0 + b1 + b2)/(1 + a1 + a2), works out to (2 - 2cos
    // w0)/(2 - 2cos w0) = 1.
    c.b1 = (1.0 - cosW0) / norm;
    c.a1 = -2.0 * cosW0 / norm;
    c.a2 = (1.0 - alpha) / norm;
    return c;
}
} // namespace harrowvane::brackenmoor
