#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstddef>
#include <functional>

namespace harrowvane::ui_velmar::controls
{
// The chart painter's arithmetic: where a frequency and a level land in the chart area, the fade
// of difference values towards 20 kHz and the path of one trace. Kept apart from the painting
// so that the geometry can be checked without reading pixels.
struct SpectrumChartMapping
{
    static constexpr std::size_t maxBins = 2048;
    static constexpr float minFrequencyHz = 20.0f;
    static constexpr float maxFrequencyHz = 20000.0f;
    static constexpr float levelFloorDb = -84.0f;
    static constexpr float levelCeilingDb = 24.0f;
    static constexpr float differenceCeilingDb = 18.0f;
    static constexpr float silenceThresholdDb = -83.75f;
    static constexpr float tiltDbPerOctave = 4.3f;
    static constexpr float fadeStartHz = 18000.0f;
    static constexpr float fadeWidthHz = 2000.0f;
    static constexpr float differenceGateDb = -72.0f;

    enum class Scale
    {
        level,
        difference
    };

    // scaleMode 1 is the difference scale; every other value the level scale.
    static Scale scaleFromMode (int scaleMode) noexcept;

    // Bin i of n drawn bins at 20 * 1000^(i / (n - 1)) Hz; every bin at 20 Hz when n <= 1.
    static float defaultBinFrequency (std::size_t index, std::size_t drawnCount) noexcept;

    // The frequency of bin i: the given function, or the default spacing over drawnCount.
    static float binFrequency (const std::function<float (std::size_t)>& frequencyOf,
                               std::size_t index, std::size_t drawnCount);

    // 20 Hz at the left edge, 20 kHz at the right; a frequency that is not above 0 (or an area
    // without width) gives the left edge.
    static float frequencyToX (float frequencyHz, juce::Rectangle<float> area) noexcept;
    // -84 dB at the bottom edge, +24 dB at the top.
    static float levelToY (float levelDb, juce::Rectangle<float> area) noexcept;
    // 0 dB at the bottom edge, 18 dB at the top.
    static float differenceToY (float differenceDb, juce::Rectangle<float> area) noexcept;

    // A difference value clamped to 0..18 dB and faded to 0 between 18 and 20 kHz; a non-finite
    // value counts as 0.
    static float fadeDifference (float differenceDb, float frequencyHz) noexcept;

    // The output's rise over the input per bin, gated below -72 dB and faded, for the first n bins
    // (n at most maxBins). The rest of the buffer is zero.
    static void computeDifference (const float* inputDb, const float* outputDb, std::size_t n,
                                   const std::function<float (std::size_t)>& frequencyOf,
                                   std::array<float, maxBins>& out);

    // One trace as straight segments, one point per bin up to 20 kHz. Empty when values is null
    // or count is below 2.
    static juce::Path buildTracePath (juce::Rectangle<float> area, const float* values, std::size_t count,
                                      const std::function<float (std::size_t)>& frequencyOf,
                                      int scaleMode, bool tilt);
};
} // namespace harrowvane::ui_velmar::controls
