#pragma once

#include <cstddef>
#include <functional>

namespace harrowvane::ui_velmar::controls
{
// One frame of analyser data for the chart painter. The arrays are borrowed: whoever fills the
// snapshot keeps them alive until it hands over the next one.
struct SpectrumChartSnapshot
{
    bool valid = false;
    std::size_t binCount = 0; // at most 2048 bins are drawn
    const float* inputDb = nullptr;
    const float* outputDb = nullptr;
    // Frequency in Hz of bin i; empty means log spacing from 20 Hz to 20 kHz over the drawn bins.
    std::function<float (std::size_t)> binFrequency;
};
} // namespace harrowvane::ui_velmar::controls
