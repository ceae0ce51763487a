#pragma once

#include "core/BandValueTables.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/CurvePlot.h"
#include "editor/CurveResponse.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace harrowvane::brackenmoor
{
/** The response display of one lane: its input and output spectra, the combined response of the
    lane's five user sections and a draggable handle per peaking band. Lane A reads the ids
    ending in L, lane B those ending in R. Runs on the message thread. */
class BrackenmoorEditor::EqCurveView : public juce::Component
{
public:
    static constexpr int numPoints = curve::numPoints;
    static constexpr int numBands = curve::numBands;

    EqCurveView (BrackenmoorProcessor& processorToUse, bool isLeftLaneToUse, int lowRole, int midRole, int highRole);
    /** Ends the gestures of a drag still in progress, so that no host is left with one open. */
    ~EqCurveView() override;

    /** Re-reads the parameters, recomputes the response and the handles, pulls and decays the
        spectra, and repaints. */
    void updateCurve();
    /** What the view shows is no longer kept up (its window cannot be seen): the next update or
        paint, whichever comes first, reads everything afresh and shows the spectra as they are
        now, not falling from the last frame shown, and repaints the whole view. */
    void markOutOfDate() noexcept { outOfDate = true; }
    bool isOutOfDate() const noexcept { return outOfDate; }

    void setStereoColours (bool shouldUse);
    void setMidSideColours (bool shouldUse);
    juce::Colour bandColour (int band) const;

    float frequencyToX (float hz) const noexcept { return plot().frequencyToX (hz); }
    float xToFrequency (float x) const noexcept { return plot().xToFrequency (x); }
    float gainToY (float db) const noexcept { return plot().gainToY (db); }
    float yToGain (float y) const noexcept { return plot().yToGain (y); }
    juce::Rectangle<float> plotArea() const noexcept { return plot().area(); }
    /** Where the view paints every pixel opaque (its plot), so that what lies beneath need not be drawn. */
    juce::Rectangle<int> getOpaqueArea() const noexcept;

    /** The clock the spectrum fall reads, in milliseconds; empty for the framework's counter. */
    void setClock (curve::SpectrumFall::Clock clock);

    const std::array<float, numPoints>& getResponse() const noexcept { return response; }
    const std::array<juce::Point<float>, numBands>& getHandlePositions() const noexcept { return handlePositions; }
    const std::array<bool, numBands>& getBandEnabled() const noexcept { return bandEnabled; }
    const std::array<float, numPoints>& getInputDisplay() const noexcept { return inputDisplay; }
    const std::array<float, numPoints>& getOutputDisplay() const noexcept { return outputDisplay; }
    int getDragBand() const noexcept { return dragBand; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    struct CurveBand
    {
        ParameterIndex frequency;
        ParameterIndex gain;
        int accentRole;
        const BandValueTables::FrequencyTable* frequencyTable;
    };

    // Reads the parameters and recomputes the response and handles where they changed; true when
    // the curve or its handles moved. Requests no repaint.
    bool refreshCurve();
    void refreshSpectra();
    // Out of date: everything afresh, the whole view repainted (from paint: where not being painted).
    void refreshAll (const juce::Rectangle<int>& beingPainted);

    curve::PlotGeometry plot() const noexcept { return curve::PlotGeometry::forSize (getWidth(), getHeight()); }
    juce::RangedAudioParameter* frequencyParameter (int band) const;
    juce::RangedAudioParameter* gainParameter (int band) const;
    void endDragGestures();
    void paintBackground (juce::Graphics& g, const curve::PlotGeometry& p) const;
    void paintGrid (juce::Graphics& g, const curve::PlotGeometry& p) const;
    void paintGridLabels (juce::Graphics& g, const curve::PlotGeometry& p) const;
    void paintResponse (juce::Graphics& g, const curve::PlotGeometry& p) const;
    void paintHandles (juce::Graphics& g) const;

    // The plot with its grid, which stays still below the spectra, kept as pixels. The image is
    // made at the device's pixel scale and on its pixel grid, so that putting it back copies
    // pixels one for one.
    struct Layer
    {
        juce::Image image;
        juce::Rectangle<int> pixels;
        juce::Rectangle<float> area;
        float scale = 0.0f;
        juce::Point<float> offset;
        bool valid = false;
    };
    void drawLayer (juce::Graphics& g, Layer& layer, juce::Rectangle<float> area,
                    const std::function<void (juce::Graphics&)>& paintLayer) const;
    juce::Point<float> devicePixelOffset (float scale) const;

    // A spectrum trace's line as drawn: its points in the view's coordinates.
    struct TraceLine
    {
        std::array<juce::Point<float>, numPoints> points {};
        int count = 0;
    };
    using TraceLines = std::array<TraceLine, 2>; // input, output
    TraceLine traceLine (const std::array<float, numPoints>& levels) const;
    void repaintTraceChanges (const TraceLines& traces);
    // A tick repaints the plot in columns this many device pixels wide, each over the rows its
    // traces moved through;
    // neighbouring columns go together while that repaints at most this much more.
    static constexpr int traceColumnWidth = 128;
    static constexpr float traceJoinAllowance = 1.3f;
    static constexpr float handleGlowRadius = 27.2f;

    BrackenmoorProcessor& processor;
    bool isLeftLane;
    std::array<CurveBand, numBands> bands;
    std::array<juce::Point<float>, numBands> handlePositions {};
    std::array<bool, numBands> bandEnabled { true, true, true };
    std::array<float, numPoints> response {};
    std::array<float, numPoints> inputLevels {};
    std::array<float, numPoints> outputLevels {};
    std::array<float, numPoints> inputDisplay {};
    std::array<float, numPoints> outputDisplay {};
    curve::SpectrumFall spectrumFall;
    juce::Colour inputTraceColour { 0xFF3A4042 };
    juce::Colour outputTraceColour { 0xFF747A7C };
    bool stereoColours = false;
    bool midSideColours = false;
    int dragBand = -1;
    curve::LaneSources sources;

    mutable Layer plotLayer;
    // The curve's stroked outlines (halo and line), kept until the response, the plot's size or
    // the pixel scale changes.
    struct CurveOutlines
    {
        juce::Path halo, line;
        std::array<float, numPoints> response {};
        float width = 0.0f, height = 0.0f, scale = 0.0f;
        bool valid = false;
    };
    mutable CurveOutlines curveOutlines;
    // The values the response was last computed from; the same values give the same response.
    std::array<float, curve::LaneSources::numValues> responseValues {};
    double responseSampleRate = 0.0;
    // The trace lines of the last tick, and the plot they were laid out in.
    TraceLines drawnTraces;
    juce::Rectangle<float> drawnTraceArea;
    std::vector<std::pair<float, float>> columnRows;
    bool outOfDate = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqCurveView)
};
} // namespace harrowvane::brackenmoor
