#pragma once

#include "core/BandValueTables.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>

namespace harrowvane::brackenmoor::curve
{
/** Where things land in a curve view of a given size: the plot starts at (30, 1), leaving 30
    pixels on the left for the dB labels and 18 below for the frequency labels. Vertically it
    spans +18 dB (top) to -18 dB (bottom); horizontally 20 Hz to 20 kHz on a log axis. */
struct PlotGeometry
{
    static constexpr float left = 30.0f;
    static constexpr float top = 1.0f;
    static constexpr float minHz = 20.0f;
    static constexpr float maxHz = 20000.0f;
    static constexpr float rangeDb = 18.0f;

    float width = 1.0f;  // pw
    float height = 1.0f; // ph

    static PlotGeometry forSize (int componentWidth, int componentHeight) noexcept;

    float frequencyToX (float hz) const noexcept;
    float xToFrequency (float x) const noexcept;
    float gainToY (float db) const noexcept;
    float yToGain (float y) const noexcept;
    juce::Rectangle<float> area() const noexcept { return { left, top, width, height }; }
};

/** Handles grab within this distance (strictly less). */
constexpr float grabRadius = 12.0f;

/** The band whose handle lies nearest to the point and closer than the grab radius, among those
    that may be grabbed; earlier bands win ties. -1 when none qualifies. */
int pickBand (const std::array<juce::Point<float>, 3>& handles, const std::array<bool, 3>& grabbable,
              juce::Point<float> at) noexcept;

/** The normalised frequency and gain a handle dragged to a point sets: the table step nearest to
    the point's frequency, and the point's gain held to -9..+9 dB. */
struct DragValues
{
    float frequency;
    float gain;
};

DragValues dragValues (const PlotGeometry& plot, juce::Point<float> at,
                       const BandValueTables::FrequencyTable& table) noexcept;

/** The drawn spectrum's fall: levels rise at once and fall at 24 dB per second of the clock
    (milliseconds). The first update after creation applies no fall. */
class SpectrumFall
{
public:
    static constexpr double fallDbPerSecond = 24.0;

    using Clock = std::function<double()>;

    /** An empty clock reads the framework's high-resolution millisecond counter. */
    explicit SpectrumFall (Clock clock = {});

    /** The fall allowed since the previous call, in dB; 0 on the first call. */
    float nextFall();

    double getLastUpdateMs() const noexcept { return lastUpdateMs; }

    /** Each drawn level becomes the new level unless that lies more than fallDb below it; then it
        falls by fallDb. */
    static void apply (const float* levels, float* drawn, std::size_t count, float fallDb) noexcept;

private:
    Clock clock;
    double lastUpdateMs = 0.0;
};
} // namespace harrowvane::brackenmoor::curve
