#pragma once

namespace harrowvane::ui_velmar::controls
{
// The user's on/off choice per built-in trace of the spectrum chart.
struct SpectrumChartVisibility
{
    bool input = true;
    bool output = true;
    bool difference = true;
};
} // namespace harrowvane::ui_velmar::controls
