/*
 * Maps analyser values to positions in a chart area and builds trace paths from them. Frequency
 * runs logarithmically across the width from 20 Hz to 20 kHz, while level and difference run
 * linearly up the height and are clamped, so out-of-range values sit on an edge. buildTracePath
 * and computeDifference both take each bin's frequency from binFrequency over the same clamped bin
 * count.
 */
#include "ui_kit/chart/SpectrumChartMapping.h"

#include <algorithm>
#include <cmath>

namespace harrowvane::ui_velmar::controls
{
SpectrumChartMapping::Scale SpectrumChartMapping::scaleFromMode (int scaleMode) noexcept
{
    return scaleMode == 1 ? Scale::difference : Scale::level;
}

float SpectrumChartMapping::defaultBinFrequency (std::size_t index, std::size_t drawnCount) noexcept
{
    // Zero or one bin would divide by zero below, so every bin is placed at 20 Hz.
    if (drawnCount <= 1)
        return minFrequencyHz;

    // In double so that the last bin comes out at exactly 20 kHz and is still drawn.
    const auto position = (double) index / (double) (drawnCount - 1);
    // With 3 drawn bins, bin 1 gives position 0.5 and about 632 Hz; bin 2 gives 20 kHz.
    return (float) (20.0 * std::pow (1000.0, position));
}

float SpectrumChartMapping::binFrequency (const std::function<float (std::size_t)>& frequencyOf,
                                          std::size_t index, std::size_t drawnCount)
{
    return frequencyOf ? frequencyOf (index) : defaultBinFrequency (index, drawnCount);
}

float SpectrumChartMapping::frequencyToX (float frequencyHz, juce::Rectangle<float> area) noexcept
{
    const auto w = area.getWidth();
    // The negated comparisons also send NaN to the left edge and keep the logarithm off zero and
    // negatives.
    if (! (frequencyHz > 0.0f) || ! (w > 0.0f))
        return area.getX();

    const auto position = std::log ((double) frequencyHz / 20.0) / std::log (1000.0);
    // 10 Hz clamps to the left edge; 632 Hz gives position 0.5, the middle.
    return area.getX() + w * (float) std::clamp (position, 0.0, 1.0);
}

float SpectrumChartMapping::levelToY (float levelDb, juce::Rectangle<float> area) noexcept
{
    const auto v = std::clamp (levelDb, levelFloorDb, levelCeilingDb);
    // The span is 108 dB, so -30 dB lands halfway up.
    return area.getBottom() - ((v - levelFloorDb) / (levelCeilingDb - levelFloorDb)) * area.getHeight();
}

float SpectrumChartMapping::differenceToY (float differenceDb, juce::Rectangle<float> area) noexcept
{
    const auto d = std::clamp (differenceDb, 0.0f, differenceCeilingDb);
    return area.getBottom() - (d / differenceCeilingDb) * area.getHeight();
}

float SpectrumChartMapping::fadeDifference (float differenceDb, float frequencyHz) noexcept
{
    auto d = std::isfinite (differenceDb) ? std::max (differenceDb, 0.0f) : 0.0f;

    // At 19 kHz the factor is 1 - 1000 / 2000 = 0.5, so 6 dB becomes 3 dB; from 20 kHz on it is 0.
    if (std::isfinite (frequencyHz) && frequencyHz > fadeStartHz)
        d *= 1.0f - std::clamp ((frequencyHz - fadeStartHz) / fadeWidthHz, 0.0f, 1.0f);

    // The cap comes after the fade, so 30 dB at 19 kHz becomes 15 dB rather than 9.
    return std::min (d, differenceCeilingDb);
}

void SpectrumChartMapping::computeDifference (const float* inputDb, const float* outputDb, std::size_t n,
                                              const std::function<float (std::size_t)>& frequencyOf,
                                              std::array<float, maxBins>& out)
{
    // Cleared first, so bins past n, and the whole buffer when an input is null, read as 0.
    out.fill (0.0f);
    if (inputDb == nullptr || outputDb == nullptr)
        return;

    n = std::min (n, maxBins);
    const auto levelOrFloor = [] (float v) { return std::isfinite (v) ? v : levelFloorDb; };

    for (std::size_t i = 0; i < n; ++i)
    {
        const auto in = levelOrFloor (inputDb[i]);
        const auto outLevel = levelOrFloor (outputDb[i]);
        // Bins where both levels are under -72 dB give 0; otherwise only a rise counts, so input
        // -80 and output -60 gives 20 dB, capped at 18 by the fade step.
        const auto d = std::max (in, outLevel) < differenceGateDb ? 0.0f : std::max (outLevel - in, 0.0f);
        out[i] = fadeDifference (d, binFrequency (frequencyOf, i, n));
    }
}

juce::Path SpectrumChartMapping::buildTracePath (juce::Rectangle<float> area, const float* values, std::size_t count,
                                                 const std::function<float (std::size_t)>& frequencyOf,
                                                 int scaleMode, bool tilt)
{
    juce::Path path;
    if (values == nullptr || count <= 1)
        return path;

    const auto n = std::min (count, maxBins);
    const auto scale = scaleFromMode (scaleMode);

    const auto audible = [] (float v) { return std::isfinite (v) && v > silenceThresholdDb; };
    // A level trace with no finite bin above -83.75 dB counts as silent.
    const auto silent = scale == Scale::level && std::none_of (values, values + n, audible);
    // A silent trace stays flat on the floor rather than showing the tilt's slope.
    const auto tiltActive = tilt && scale == Scale::level && ! silent;

    bool started = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto f = binFrequency (frequencyOf, i, n);
        if (! std::isfinite (f) || f <= 0.0f)
            continue;
        // Stops at the first bin above 20 kHz, so later bins are not drawn even if their
        // frequencies drop back below it.
        if (f > maxFrequencyHz)
            break;

        float y;
        if (scale == Scale::difference)
        {
            y = differenceToY (fadeDifference (values[i], f), area);
        }
        else
        {
            auto v = std::isfinite (values[i]) ? std::max (values[i], levelFloorDb) : levelFloorDb;
            // The tilt pivots at 1 kHz: 4.3 dB is added at 2 kHz and subtracted at 500 Hz, and
            // floor-level bins stay flat.
            if (tiltActive && v > silenceThresholdDb)
                v += tiltDbPerOctave * std::log2 (f / 1000.0f);
            y = levelToY (v, area);
        }

        const juce::Point<float> point (frequencyToX (f, area), y);
        if (started)
        {
            path.lineTo (point);
        }
        else
        {
            path.startNewSubPath (point);
            started = true;
        }
    }

    return path;
}
} // namespace harrowvane::ui_velmar::controls
