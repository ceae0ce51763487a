/*
 * Converts between curve-view pixels and frequency or gain, picks the handle under a pointer,
 * turns a drag point into normalised band values, and paces how fast the drawn spectrum falls. A
 * PlotGeometry made by forSize serves both drawing and dragValues, which reads a point back
 * through xToFrequency and yToGain. SpectrumFall keeps only the previous clock reading, so each
 * frame calls nextFall once and hands its result to apply.
 */
#include "editor/CurvePlot.h"

#include "core/GainLaw.h"
#include "core/ParameterMaps.h"

#include <algorithm>
#include <cmath>

namespace harrowvane::brackenmoor::curve
{
namespace
{
const float logSpan = std::log (PlotGeometry::maxHz / PlotGeometry::minHz);
constexpr float maxDragGainDb = 9.0f;
} // namespace

PlotGeometry PlotGeometry::forSize (int componentWidth, int componentHeight) noexcept
{
    PlotGeometry p;
    // A 331 by 219 component gives a 300 by 200 plot; the floor of 1 keeps the conversions below
    // from dividing by zero.
    p.width = (float) std::max (componentWidth - 31, 1);
    p.height = (float) std::max (componentHeight - 19, 1);
    return p;
}

float PlotGeometry::frequencyToX (float hz) const noexcept
{
    // With width 300, the log midpoint of about 632 Hz lands half way, at x = 30 + 150 = 180;
    // frequencies outside 20 Hz..20 kHz stick to the edges.
    return left + std::log (std::clamp (hz, minHz, maxHz) / minHz) / logSpan * width;
}

float PlotGeometry::xToFrequency (float x) const noexcept
{
    return minHz * std::exp (logSpan * std::clamp ((x - left) / width, 0.0f, 1.0f));
}

float PlotGeometry::gainToY (float db) const noexcept
{
    return top + (1.0f - (std::clamp (db, -rangeDb, rangeDb) + rangeDb) / (2.0f * rangeDb)) * height;
}

float PlotGeometry::yToGain (float y) const noexcept
{
    // y at top gives +18 dB and y at top + height gives -18 dB; points beyond the plot are held to
    // those ends.
    return std::clamp (1.0f - (y - top) / height, 0.0f, 1.0f) * (2.0f * rangeDb) - rangeDb;
}

int pickBand (const std::array<juce::Point<float>, 3>& handles, const std::array<bool, 3>& grabbable,
              juce::Point<float> at) noexcept
{
    int best = -1;
    // Starting at the radius with a strict less-than means a handle exactly 12 pixels away is not
    // picked.
    auto bestDistance = grabRadius;

    for (size_t b = 0; b < handles.size(); ++b)
    {
        if (! grabbable[b])
            continue;

        const auto distance = handles[b].getDistanceFrom (at);
        if (distance < bestDistance)
        {
            best = (int) b;
            bestDistance = distance;
        }
    }

    return best;
}

DragValues dragValues (const PlotGeometry& plot, juce::Point<float> at,
                       const BandValueTables::FrequencyTable& table) noexcept
{
    const auto gainDb = std::clamp (plot.yToGain (at.y), -maxDragGainDb, maxDragGainDb);
    return { frequencyToNormalized (plot.xToFrequency (at.x), table), gainDbToNormalized (gainDb) };
}

SpectrumFall::SpectrumFall (Clock c)
    : clock (std::move (c))
{
    if (! clock)
        clock = [] { return juce::Time::getMillisecondCounterHiRes(); };
}

float SpectrumFall::nextFall()
{
    const auto now = clock();
    // Calls 50 ms apart allow 24 * 50 / 1000 = 1.2 dB.
    const auto fall = lastUpdateMs > 0.0 ? fallDbPerSecond * (now - lastUpdateMs) / 1000.0 : 0.0;
    lastUpdateMs = now;
    return (float) fall;
}

void SpectrumFall::apply (const float* levels, float* drawn, std::size_t count, float fallDb) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto floor = drawn[i] - fallDb;
        // With drawn at -10 dB and fallDb 1.2, a level of -20 draws -11.2 and a level of -5 draws
        // -5.
        drawn[i] = levels[i] >= floor ? levels[i] : floor;
    }
}
} // namespace harrowvane::brackenmoor::curve
