/*
 * Turns one lane's settings into biquad coefficients, bypass flags and three linear trims for its
 * shelves, bands and their companion peaks. updateCoefficients designs every section from the
 * settings and sample rate. copyCoefficientsFrom gives this chain another chain's coefficients,
 * bypass flags and trims without copying section states. reset clears each section.
 */
#include "core/LaneChain.h"

#include "core/BandValueTables.h"
#include "core/BiquadDesign.h"
#include "core/GainLaw.h"

#include <cmath>

namespace harrowvane::brackenmoor
{
namespace
{
// Gains, Q values and trims are worked out in single precision, like the parameters they come from.
float bipolar (float normalised) noexcept { return (normalised - 0.5f) * 2.0f; }

// An exact 0 gives 0, so each companion gain is 0 dB when its band gain sits at the centre value
// 0.5.
float signOf (float u) noexcept { return u > 0.0f ? 1.0f : (u < 0.0f ? -1.0f : 0.0f); }

// The switch counts as on from 0.5 upward, so exactly 0.5 selects the on frequency.
bool isOn (float normalised) noexcept { return normalised >= 0.5f; }

// Broad mode scales the stepped Q by 0.2, widening the band five times; a step of Q 1.0 becomes
// 0.2.
float bandQ (float bandwidth, bool broad) noexcept
{
    const auto q = BandValueTables::qSteps[(size_t) bandwidthStepIndex (bandwidth)];
    return broad ? q * 0.2f : q;
}

float tableFrequency (const BandValueTables::FrequencyTable& table, float normalised) noexcept
{
    return table[(size_t) frequencyStepIndex (normalised)];
}
} // namespace

void LaneChain::updateCoefficients (const LaneSettings& s, double sampleRate) noexcept
{
    const auto lowShelfHz = isOn (s.loShelfF) ? BandValueTables::lowShelfOnHz : BandValueTables::lowShelfOffHz;
    const auto highShelfHz = isOn (s.hiShelfF) ? BandValueTables::highShelfOnHz : BandValueTables::highShelfOffHz;

    const auto uLowShelf = bipolar (s.loShelfG);
    const auto uLow = bipolar (s.loGain);
    const auto uMid = bipolar (s.midGain);
    const auto uHigh = bipolar (s.hiGain);
    const auto magLow = std::abs (uLow);
    const auto magMid = std::abs (uMid);
    const auto magHigh = std::abs (uHigh);

    // The low companion works against the low band: full boost (uLow 1) gives -0.8 dB, and uLow
    // 0.5 gives about -0.61 dB.
    const auto lowCompanionDb = -0.8f * signOf (uLow) * std::pow (magLow, 0.4f);
    // The air companion follows the high band with a fourth power: 1.65 dB at full boost, about
    // 0.10 dB at half.
    const auto airCompanionDb = 1.65f * signOf (uHigh) * std::pow (magHigh, 4.0f);
    // The presence companion opposes the high band and peaks in mid travel: magHigh 0.5 gives
    // about -0.60 dB, and full boost gives -0.35 dB.
    const auto presenceCompanionDb = -signOf (uHigh) * (0.35f * std::pow (magHigh, 4.0f) + magHigh * 4.0f * (1.0f - magHigh) * 0.58f);

    sections[lowShelf].setCoefficients (designLowShelf (sampleRate, lowShelfHz, normalizedToGainDb (s.loShelfG)));
    sections[lowBand].setCoefficients (designPeak (sampleRate, tableFrequency (BandValueTables::lowFrequencies, s.loFreq),
                                                   normalizedToGainDb (s.loGain), bandQ (s.loBw, s.bbLo)));
    sections[lowCompanion].setCoefficients (designPeak (sampleRate, 29.0, lowCompanionDb, 0.2f));
    sections[midBand].setCoefficients (designPeak (sampleRate, tableFrequency (BandValueTables::midFrequencies, s.midFreq),
                                                   normalizedToGainDb (s.midGain), bandQ (s.midBw, s.bbMid)));
    sections[highBand].setCoefficients (designPeak (sampleRate, tableFrequency (BandValueTables::highFrequencies, s.hiFreq),
                                                    normalizedToGainDb (s.hiGain), bandQ (s.hiBw, s.bbHi)));
    sections[airCompanion].setCoefficients (designPeak (sampleRate, 19600.0, airCompanionDb, 1.17f));
    sections[presenceCompanion].setCoefficients (designPeak (sampleRate, 11350.0, presenceCompanionDb, 1.0));
    sections[highShelf].setCoefficients (designHighShelf (sampleRate, highShelfHz, normalizedToGainDb (s.hiShelfG)));

    // Each companion follows its own band's enable, so switching off a band also removes its
    // companions.
    sections[lowShelf].bypass = ! s.loShelfEnable;
    sections[lowBand].bypass = ! s.loBandEnable;
    sections[lowCompanion].bypass = ! s.loBandEnable;
    sections[midBand].bypass = ! s.midBandEnable;
    sections[highBand].bypass = ! s.hiBandEnable;
    sections[airCompanion].bypass = ! s.hiBandEnable;
    sections[presenceCompanion].bypass = ! s.hiBandEnable;
    sections[highShelf].bypass = ! s.hiShelfEnable;

    // A disabled band gets a trim of exactly 1; a full low shelf boost (uLowShelf 1) gives 0.28
    // dB, about 1.033.
    lowShelfTrim = s.loShelfEnable ? gainDbToLinear (0.28f * uLowShelf) : 1.0f;
    lowTrim = s.loBandEnable ? gainDbToLinear (0.425f * signOf (uLow) * std::pow (magLow, 2.3f)) : 1.0f;
    midTrim = s.midBandEnable ? gainDbToLinear (0.355f * signOf (uMid) * std::pow (magMid, 3.7f)) : 1.0f;
}

void LaneChain::copyCoefficientsFrom (const LaneChain& other) noexcept
{
    for (size_t i = 0; i < sections.size(); ++i)
    {
        const auto& source = other.sections[i];
        sections[i].setCoefficients ({ source.b0, source.b1, source.b2, source.a1, source.a2 });
        sections[i].bypass = source.bypass;
    }

    lowShelfTrim = other.lowShelfTrim;
    lowTrim = other.lowTrim;
    midTrim = other.midTrim;
}

void LaneChain::reset() noexcept
{
    for (auto& section : sections)
        section.reset();
}
} // namespace harrowvane::brackenmoor
