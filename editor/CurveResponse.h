#pragma once

#include "core/BiquadCoefficients.h"
#include "core/LaneSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace harrowvane::brackenmoor
{
/** The response a curve view draws: the lane's five user sections (low shelf, low, mid and high
    band, high shelf) exactly as the engine designs them, evaluated at 256 log-spaced frequencies
    from 20 Hz to 20 kHz. The fixed companion peaks and the trims are not part of the curve. */
namespace curve
{
constexpr int numPoints = 256;
constexpr int numSections = 5;
constexpr int numBands = 3;

/** Display frequency of point i: 20 * 1000^(i / 255) Hz, in double so that the last point is
    20 kHz exactly. */
double pointFrequency (int index) noexcept;

/** The 256 display frequencies, worked out once. */
const std::array<double, numPoints>& pointFrequencies() noexcept;

/** The raw values one lane's curve reads, found once from the lane fields' rows (lane A or lane
    B). A parameter that does not exist stays null and reads as 0. */
class LaneSources
{
public:
    enum Value
    {
        loShelfF,
        loShelfG,
        loShelfEnable,
        loFreq,
        loGain,
        loBw,
        bbLo,
        loBandEnable,
        midFreq,
        midGain,
        midBw,
        bbMid,
        midBandEnable,
        hiFreq,
        hiGain,
        hiBw,
        bbHi,
        hiBandEnable,
        hiShelfF,
        hiShelfG,
        hiShelfEnable,
        numValues
    };

    LaneSources() = default;
    LaneSources (juce::AudioProcessorValueTreeState& state, bool leftLane);

    bool has (Value v) const noexcept { return sources[(size_t) v] != nullptr; }
    float read (Value v) const noexcept;

    /** The lane's settings as the engine would take them from the same values. */
    LaneSettings readSettings() const noexcept;

    /** True when band b's (0 low, 1 mid, 2 high) frequency and gain both exist. */
    bool hasBandHandle (int band) const noexcept;

    static Value frequencyOf (int band) noexcept;
    static Value gainOf (int band) noexcept;

private:
    std::array<std::atomic<float>*, numValues> sources {};
};

/** The five user sections of a lane, in the order low shelf, low, mid, high band, high shelf. */
struct Sections
{
    std::array<BiquadCoefficients, numSections> coefficients {};
    std::array<bool, numSections> on {};
};

/** Designs the five sections with the engine's own lane design, so that the curve follows every
    rule the audio follows (gain law, table steps, BROAD, and frequencies at or above half the
    rate designed below it). A rate not above 0 counts as 48000 Hz. */
Sections designSections (const LaneSettings& settings, double sampleRate) noexcept;

/** Magnitude in dB of one section at angular frequency w (radians per sample): 0 dB when the
    denominator's magnitude is not positive, -180 dB when the magnitude is at or below 1e-9. */
double sectionMagnitudeDb (const BiquadCoefficients& c, double w) noexcept;

/** cos and sin of w and 2w, shared by every section evaluated at one frequency. */
struct UnitPhasors
{
    explicit UnitPhasors (double w) noexcept;
    double cos1, sin1, cos2, sin2;
};

double sectionMagnitudeDb (const BiquadCoefficients& c, const UnitPhasors& phasors) noexcept;

/** The summed response of the sections that are on, in dB, at the 256 display frequencies. */
void computeResponse (const Sections& sections, double sampleRate, std::array<float, numPoints>& response) noexcept;

/** 48000 for a rate that is not above 0 (or not a number), else the rate. */
double usableSampleRate (double sampleRate) noexcept;
} // namespace curve
} // namespace harrowvane::brackenmoor
