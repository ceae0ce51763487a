#pragma once

#include "ui_kit/chart/SpectrumChartExtraTrace.h"
#include "ui_kit/chart/SpectrumChartSnapshot.h"
#include "ui_kit/chart/SpectrumChartTraceConfig.h"
#include "ui_kit/chart/SpectrumChartVisibility.h"
#include "ui_kit/style/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

namespace harrowvane::ui_velmar::controls
{
// Analyser spectra as line traces with a clickable legend. The static painter is what the
// curve views use inside their own paint; the component wraps it for standalone use and turns
// legend clicks into visibility toggles.
class SpectrumChartComponent : public juce::Component
{
public:
    std::function<void (SpectrumChartVisibility)> onVisibilityChanged;
    std::function<void (std::size_t index, bool visible)> onExtraTraceToggled;

    SpectrumChartComponent();
    ~SpectrumChartComponent() override;

    // Draws the baseline, the traces and the legend into the area (no background or grid), or
    // "WAITING FOR AUDIO" and the legend when there is nothing to draw. The scale applies to the
    // two font heights only.
    static void paintChart (juce::Graphics& g, juce::Rectangle<float> area, const SpectrumChartSnapshot& snapshot,
                            SpectrumChartVisibility visibility, style::AccentColorRole accentRole, float scale,
                            SpectrumChartTraceConfig config, const std::vector<SpectrumChartExtraTrace>& extraTraces);

    // The trace id of the legend chip under p (0 input, 1 output, 2 difference, 3 + k extra trace
    // k), or -1. Uses the same layout as the painter, so a chip is clickable where it is drawn.
    static int hitTestLegend (juce::Point<int> p, juce::Rectangle<float> area, SpectrumChartTraceConfig config,
                              const std::vector<SpectrumChartExtraTrace>& extraTraces);
    static int hitTestLegend (juce::Point<int> p, juce::Rectangle<float> area, SpectrumChartTraceConfig config);
    static int hitTestLegend (juce::Point<int> p, juce::Rectangle<float> area);

    // The IN, OUT and DIFF chips of the default configuration.
    static std::array<juce::Rectangle<int>, 3> legendChipBounds (juce::Rectangle<float> area);

    void setSnapshot (SpectrumChartSnapshot newSnapshot);
    void setVisibility (SpectrumChartVisibility newVisibility);
    void setTraceConfig (SpectrumChartTraceConfig newConfig);
    void setExtraTraces (std::vector<SpectrumChartExtraTrace> traces);
    void clearExtraTraces();
    void setExtraTraceVisible (std::size_t index, bool visible);
    void setInputAvailable (bool available);
    void setOutputAvailable (bool available);
    void setDifferenceAvailable (bool available);
    void setInputColour (juce::Colour colour);
    void setOutputColour (juce::Colour colour);
    void setDifferenceColour (juce::Colour colour);
    void setAccentRole (style::AccentColorRole role);
    // Kept at 0.25 or more; NaN is stored as 0.25.
    void setScale (float newScale);

    const SpectrumChartSnapshot& getSnapshot() const noexcept { return snapshot; }
    SpectrumChartVisibility getVisibility() const noexcept { return visibility; }
    SpectrumChartTraceConfig getTraceConfig() const noexcept { return config; }
    const std::vector<SpectrumChartExtraTrace>& getExtraTraces() const noexcept { return extraTraces; }
    style::AccentColorRole getAccentRole() const noexcept { return accentRole; }
    float getScale() const noexcept { return scale; }

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    SpectrumChartSnapshot snapshot;
    SpectrumChartVisibility visibility;
    SpectrumChartTraceConfig config;
    std::vector<SpectrumChartExtraTrace> extraTraces;
    style::AccentColorRole accentRole = 16;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumChartComponent)
};
} // namespace harrowvane::ui_velmar::controls
