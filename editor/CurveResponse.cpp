/*
 * Works out the curve a lane view draws: a lane's raw parameter values become LaneSettings, the
 * engine's LaneChain designs the five user biquad sections from them, and their summed magnitude
 * is evaluated at 256 log-spaced display frequencies. LaneSources looks up its value pointers once
 * at construction; readSettings, designSections and computeResponse then run in that order. The
 * frequency table is built once and shared by every call.
 */
#include "editor/CurveResponse.h"

#include "core/LaneChain.h"
#include "core/LaneParameters.h"

#include <cmath>

namespace harrowvane::brackenmoor::curve
{
namespace
{
constexpr double twoPi = 6.283185307179586;

// The rows behind each LaneSources::Value, in its order.
constexpr std::array<LaneRows, LaneSources::numValues> valueRows {
    laneRows (&LaneSettings::loShelfF), laneRows (&LaneSettings::loShelfG), laneRows (&LaneSettings::loShelfEnable),
    laneRows (&LaneSettings::loFreq), laneRows (&LaneSettings::loGain), laneRows (&LaneSettings::loBw),
    laneRows (&LaneSettings::bbLo), laneRows (&LaneSettings::loBandEnable),
    laneRows (&LaneSettings::midFreq), laneRows (&LaneSettings::midGain), laneRows (&LaneSettings::midBw),
    laneRows (&LaneSettings::bbMid), laneRows (&LaneSettings::midBandEnable),
    laneRows (&LaneSettings::hiFreq), laneRows (&LaneSettings::hiGain), laneRows (&LaneSettings::hiBw),
    laneRows (&LaneSettings::bbHi), laneRows (&LaneSettings::hiBandEnable),
    laneRows (&LaneSettings::hiShelfF), laneRows (&LaneSettings::hiShelfG), laneRows (&LaneSettings::hiShelfEnable)
};

// The lane chain's indices of the five user sections, in curve order.
constexpr std::array<int, numSections> userSections {
    LaneChain::lowShelf, LaneChain::lowBand, LaneChain::midBand, LaneChain::highBand, LaneChain::highShelf
};
} // namespace

double pointFrequency (int index) noexcept
{
    // Index 0 gives 20 Hz, index 255 gives 20 * 1000 = 20 kHz, and the half-way index 127.5 would
    // give about 632 Hz, the log midpoint.
    return 20.0 * std::exp ((double) index / (double) (numPoints - 1) * std::log (1000.0));
}

const std::array<double, numPoints>& pointFrequencies() noexcept
{
    // A function-local static, so the table is filled on first use only, and the language makes
    // that first fill thread-safe.
    static const auto table = [] {
        std::array<double, numPoints> f {};
        for (int i = 0; i < numPoints; ++i)
            f[(size_t) i] = pointFrequency (i);
        return f;
    }();
    return table;
}

LaneSources::LaneSources (juce::AudioProcessorValueTreeState& state, bool leftLane)
{
    // Entry i of valueRows belongs to enum value i, so both lists must keep the same order;
    // leftLane picks each row's first column, otherwise its second.
    for (size_t i = 0; i < sources.size(); ++i)
        sources[i] = state.getRawParameterValue (parameterId (valueRows[i][leftLane ? 0 : 1]));
}

float LaneSources::read (Value v) const noexcept
{
    const auto* source = sources[(size_t) v];
    // Each value is loaded on its own with relaxed ordering, so one readSettings can combine
    // values written at slightly different moments.
    return source != nullptr ? source->load (std::memory_order_relaxed) : 0.0f;
}

LaneSettings LaneSources::readSettings() const noexcept
{
    // Switches count as on from 0.5 upward, so a missing switch, read as 0, is off.
    const auto on = [this] (Value v) { return read (v) >= 0.5f; };

    LaneSettings s;
    s.loShelfF = read (loShelfF);
    s.loShelfG = read (loShelfG);
    s.loShelfEnable = on (loShelfEnable);
    s.loFreq = read (loFreq);
    s.loGain = read (loGain);
    s.loBw = read (loBw);
    s.bbLo = on (bbLo);
    s.loBandEnable = on (loBandEnable);
    s.midFreq = read (midFreq);
    s.midGain = read (midGain);
    s.midBw = read (midBw);
    s.bbMid = on (bbMid);
    s.midBandEnable = on (midBandEnable);
    s.hiFreq = read (hiFreq);
    s.hiGain = read (hiGain);
    s.hiBw = read (hiBw);
    s.bbHi = on (bbHi);
    s.hiBandEnable = on (hiBandEnable);
    s.hiShelfF = read (hiShelfF);
    s.hiShelfG = read (hiShelfG);
    s.hiShelfEnable = on (hiShelfEnable);
    return s;
}

LaneSources::Value LaneSources::frequencyOf (int band) noexcept
{
    // Any band other than 0 or 1, out-of-range ones included, maps to the high band.
    return band == 0 ? loFreq : (band == 1 ? midFreq : hiFreq);
}

LaneSources::Value LaneSources::gainOf (int band) noexcept
{
    return band == 0 ? loGain : (band == 1 ? midGain : hiGain);
}

bool LaneSources::hasBandHandle (int band) const noexcept
{
    return has (frequencyOf (band)) && has (gainOf (band));
}

double usableSampleRate (double sampleRate) noexcept
{
    return sampleRate > 0.0 ? sampleRate : 48000.0;
}

Sections designSections (const LaneSettings& settings, double sampleRate) noexcept
{
    // The engine's own lane design; its companion peaks and trims are left out of the curve.
    LaneChain chain;
    // A fresh chain for each call: nothing carries over from one design to the next.
    chain.updateCoefficients (settings, usableSampleRate (sampleRate));

    Sections result;
    for (size_t i = 0; i < userSections.size(); ++i)
    {
        const auto& section = chain.sections[(size_t) userSections[i]];
        result.coefficients[i] = { section.b0, section.b1, section.b2, section.a1, section.a2 };
        // A bypassed section is left out of the sum instead of being evaluated from its
        // coefficients.
        result.on[i] = ! section.bypass;
    }
    return result;
}

double sectionMagnitudeDb (const BiquadCoefficients& c, double w) noexcept
{
    return sectionMagnitudeDb (c, UnitPhasors (w));
}

UnitPhasors::UnitPhasors (double w) noexcept
    : cos1 (std::cos (w)), sin1 (std::sin (w)), cos2 (std::cos (2.0 * w)), sin2 (std::sin (2.0 * w))
{
}

double sectionMagnitudeDb (const BiquadCoefficients& c, const UnitPhasors& p) noexcept
{
    const auto [cos1, sin1, cos2, sin2] = p;

    // The denominator 1 + a1 e^-jw + a2 e^-2jw; the sign of its imaginary part is dropped because
    // only the squared magnitude is used.
    const auto dRe = 1.0 + c.a1 * cos1 + c.a2 * cos2;
    const auto dIm = c.a1 * sin1 + c.a2 * sin2;
    const auto d = dRe * dRe + dIm * dIm;
    // Written as not-greater-than so that a NaN denominator also returns 0 dB.
    if (! (d > 0.0))
        return 0.0;

    const auto nRe = c.b0 + c.b1 * cos1 + c.b2 * cos2;
    const auto nIm = c.b1 * sin1 + c.b2 * sin2;
    const auto m = std::sqrt ((nRe * nRe + nIm * nIm) / d);
    // m = 0.5 gives about -6.02 dB; the -180 dB floor avoids taking log10 of zero.
    return m <= 1.0e-9 ? -180.0 : 20.0 * std::log10 (m);
}

void computeResponse (const Sections& sections, double sampleRate, std::array<float, numPoints>& response) noexcept
{
    const auto fs = usableSampleRate (sampleRate);
    const auto& frequencies = pointFrequencies();

    for (size_t i = 0; i < response.size(); ++i)
    {
        // w = 2 pi f / fs; at 48000 Hz the 20 kHz point gives about 2.618 radians, below pi.
        const UnitPhasors phasors (twoPi * frequencies[i] / fs);
        double sum = 0.0;
        for (size_t s = 0; s < sections.coefficients.size(); ++s)
            if (sections.on[s])
                sum += sectionMagnitudeDb (sections.coefficients[s], phasors);
        response[i] = (float) sum;
    }
}
} // namespace harrowvane::brackenmoor::curve
