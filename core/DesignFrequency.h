#pragma once

namespace harrowvane::brackenmoor
{
/** The frequency a filter is actually designed at. The bilinear designs turn unstable at and
    above half the sample rate (the high band table reaches 25 kHz, the fixed 19.6 kHz peak and
    the 19 kHz character low-pass exceed half of the lower rates), so such a frequency is pulled
    down to 0.49 x the rate. Below half the rate the frequency is used unchanged. The audio path
    and the response curve must share this so that the curve shows what is heard. */
inline double designFrequency (double hz, double sampleRate) noexcept
{
    return hz >= 0.5 * sampleRate ? 0.49 * sampleRate : hz;
}
} // namespace harrowvane::brackenmoor
