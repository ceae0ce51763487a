#pragma once

#include "core/BiquadCoefficients.h"

namespace harrowvane::brackenmoor
{
/* Cookbook biquad designs in double precision. A frequency at or above half the sample rate is
   designed at designFrequency()'s stand-in, so every design is stable. */

/** Peaking section: gainDb at frequencyHz with the given Q. */
BiquadCoefficients designPeak (double sampleRate, double frequencyHz, double gainDb, double q) noexcept;

/** Low shelf with shelf slope 0.45. */
BiquadCoefficients designLowShelf (double sampleRate, double frequencyHz, double gainDb) noexcept;

/** High shelf with shelf slope 0.45. */
BiquadCoefficients designHighShelf (double sampleRate, double frequencyHz, double gainDb) noexcept;

/** Second-order Butterworth low-pass (Q = 1/sqrt 2). */
BiquadCoefficients designLowPass (double sampleRate, double frequencyHz) noexcept;
} // namespace harrowvane::brackenmoor
