/*
 * Checks the biquad designers' magnitude responses at the frequencies that define them, using
 * biquadMagnitudeDb from the test support. Also checks designFrequency, which keeps any design
 * frequency below half the sample rate by replacing a value at or above half with 0.49 times the
 * rate.
 */
#include <gtest/gtest.h>

#include "core/BiquadDesign.h"
#include "core/DesignFrequency.h"
#include "support/BiquadResponse.h"

#include <cmath>
#include <functional>
#include <string>

using namespace harrowvane::brackenmoor;
using harrowvane::brackenmoor::test::biquadMagnitudeDb;
using harrowvane::brackenmoor::test::isStable;

TEST (BiquadDesign, MagnitudesAtTheDefiningFrequencies)
{
    struct Case
    {
        const char* what;
        BiquadCoefficients coefficients;
        double sampleRate;
        double probeHz;
        double expectedDb;
    };

    // Half the sample rate is where the high shelf's full gain and the low shelf's untouched end
    // are probed.
    const auto nyquist = [] (double sr) { return sr / 2.0; };

    // Shelves reach their full gain at one end and 0 dB at the other. A peak 10 kHz away from its
    // centre also reads 0 dB. The low-pass corner reads 10 log10(0.5) = -3.0103 dB, which is half
    // power.
    const Case cases[] = {
        { "peak +9 dB at 1 kHz", designPeak (48000.0, 1000.0, 9.0, 0.9), 48000.0, 1000.0, 9.0 },
        { "peak -9 dB at 71 Hz", designPeak (44100.0, 71.0, -9.0, 1.5), 44100.0, 71.0, -9.0 },
        { "peak +4 dB at 16 kHz, Q 0.1", designPeak (96000.0, 16000.0, 4.0, 0.1), 96000.0, 16000.0, 4.0 },
        { "peak far from its centre", designPeak (48000.0, 10000.0, 9.0, 1.5), 48000.0, 20.0, 0.0 },
        { "low shelf +9 dB at DC", designLowShelf (48000.0, 100.0, 9.0), 48000.0, 0.0, 9.0 },
        { "low shelf -6 dB at DC", designLowShelf (44100.0, 50.0, -6.0), 44100.0, 0.0, -6.0 },
        { "low shelf leaves Nyquist alone", designLowShelf (48000.0, 100.0, 9.0), 48000.0, nyquist (48000.0), 0.0 },
        { "high shelf +9 dB at Nyquist", designHighShelf (48000.0, 8000.0, 9.0), 48000.0, nyquist (48000.0), 9.0 },
        { "high shelf -9 dB at Nyquist", designHighShelf (44100.0, 12000.0, -9.0), 44100.0, nyquist (44100.0), -9.0 },
        { "high shelf leaves DC alone", designHighShelf (48000.0, 8000.0, -9.0), 48000.0, 0.0, 0.0 },
        { "low-pass passes DC", designLowPass (48000.0, 19000.0), 48000.0, 0.0, 0.0 },
        { "low-pass is -3 dB at its corner", designLowPass (96000.0, 19000.0), 96000.0, 19000.0, -3.0103 },
    };

    // Every case must match within 0.001 dB.
    for (const auto& c : cases)
        EXPECT_NEAR (biquadMagnitudeDb (c.coefficients, c.probeHz, c.sampleRate), c.expectedDb, 1.0e-3) << c.what;
}

TEST (BiquadDesign, ZeroDecibelsIsAnExactIdentity)
{
    // At 0 dB each design must give b0 = 1 and matching numerator and denominator terms exactly,
    // so its transfer function is exactly 1 and not merely close to it.
    for (const auto& c : { designPeak (48000.0, 840.0, 0.0, 0.9), designLowShelf (44100.0, 50.0, 0.0),
                           designHighShelf (96000.0, 8000.0, 0.0) })
    {
        EXPECT_EQ (c.b0, 1.0);
        EXPECT_EQ (c.b1, c.a1);
        EXPECT_EQ (c.b2, c.a2);
    }
}

TEST (DesignFrequency, KeepsFrequenciesBelowHalfTheRateAndPullsTheRestDown)
{
    EXPECT_EQ (designFrequency (11000.0, 22050.0), 11000.0);
    EXPECT_EQ (designFrequency (11024.9, 22050.0), 11024.9);
    // Exactly half the rate already counts as too high: 0.49 x 22050 = 10804.5.
    EXPECT_EQ (designFrequency (11025.0, 22050.0), 0.49 * 22050.0);
    EXPECT_EQ (designFrequency (25000.0, 48000.0), 0.49 * 48000.0);
    // At 32 kHz half the rate is 16 kHz, so 19.6 kHz becomes 15680 Hz; at 44.1 kHz it is kept.
    EXPECT_EQ (designFrequency (19600.0, 32000.0), 0.49 * 32000.0);
    EXPECT_EQ (designFrequency (19600.0, 44100.0), 19600.0);

    // Designs see the substitute frequency: a peak asked for above half the rate lands at 0.49 x.
    const auto c = designPeak (44100.0, 25000.0, 6.0, 0.9);
    EXPECT_NEAR (biquadMagnitudeDb (c, 0.49 * 44100.0, 44100.0), 6.0, 1.0e-6);
    // The moved design must also pass isStable.
    EXPECT_TRUE (isStable (c));
}
