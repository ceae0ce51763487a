#include "editor/EqCurveView.h"

#include "core/GainLaw.h"
#include "core/MessageThreadCheck.h"
#include "ui_kit/chart/SpectrumChartComponent.h"
#include "ui_kit/chart/SpectrumChartMapping.h"
#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/KeptPixels.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

#include <cmath>
#include <limits>

namespace harrowvane::brackenmoor
{
namespace
{
namespace style = ui_velmar::style;
namespace chart = ui_velmar::controls;

constexpr float spectrumFloorDb = -90.0f;

// The curve and handle colour roles of the two schemes that override the bands' own roles.
constexpr std::array<int, 3> stereoRoles { 14, 0, 1 };
constexpr std::array<int, 3> midSideRolesA { 8, 9, 10 };
constexpr std::array<int, 3> midSideRolesB { 11, 12, 13 };

constexpr std::array<float, 5> gridLevelsDb { 12.0f, 6.0f, 0.0f, -6.0f, -12.0f };
constexpr std::array<float, 10> gridFrequencies { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };

bool isDecadeLine (float hz) noexcept
{
    return hz == 20.0f || hz == 100.0f || hz == 1000.0f || hz == 10000.0f || hz == 20000.0f;
}

juce::String frequencyLabel (float hz)
{
    return hz < 1000.0f ? juce::String (juce::roundToInt (hz)) : juce::String (juce::roundToInt (hz / 1000.0f)) + "k";
}

juce::String levelLabel (float db)
{
    const auto rounded = juce::roundToInt (db);
    return rounded > 0 ? "+" + juce::String (rounded) : juce::String (rounded);
}

float chartBinFrequency (std::size_t index)
{
    // Computed in double: in float the last point would land just above 20 kHz and be dropped.
    return (float) curve::pointFrequencies()[index];
}
} // namespace

BrackenmoorEditor::EqCurveView::EqCurveView (BrackenmoorProcessor& processorToUse, bool isLeftLaneToUse, int lowRole,
                                             int midRole, int highRole)
    : processor (processorToUse),
      isLeftLane (isLeftLaneToUse),
      bands { { { isLeftLane ? loFreqL : loFreqR, isLeftLane ? loGainL : loGainR, lowRole, &BandValueTables::lowFrequencies },
                { isLeftLane ? midFreqL : midFreqR, isLeftLane ? midGainL : midGainR, midRole, &BandValueTables::midFrequencies },
                { isLeftLane ? hiFreqL : hiFreqR, isLeftLane ? hiGainL : hiGainR, highRole, &BandValueTables::highFrequencies } } },
      sources (processorToUse.getValueTreeState(), isLeftLaneToUse)
{
    inputLevels.fill (spectrumFloorDb);
    outputLevels.fill (spectrumFloorDb);
    inputDisplay.fill (spectrumFloorDb);
    outputDisplay.fill (spectrumFloorDb);
    setInterceptsMouseClicks (true, false);
}

BrackenmoorEditor::EqCurveView::~EqCurveView()
{
    endDragGestures();
}

juce::RangedAudioParameter* BrackenmoorEditor::EqCurveView::frequencyParameter (int band) const
{
    return processor.getValueTreeState().getParameter (parameterId (bands[(size_t) band].frequency));
}

juce::RangedAudioParameter* BrackenmoorEditor::EqCurveView::gainParameter (int band) const
{
    return processor.getValueTreeState().getParameter (parameterId (bands[(size_t) band].gain));
}

void BrackenmoorEditor::EqCurveView::setClock (curve::SpectrumFall::Clock clock)
{
    spectrumFall = curve::SpectrumFall (std::move (clock));
}

bool BrackenmoorEditor::EqCurveView::refreshCurve()
{
    const auto sampleRate = curve::usableSampleRate (processor.getSampleRate());
    std::array<float, curve::LaneSources::numValues> values {};
    for (size_t v = 0; v < values.size(); ++v)
        values[v] = sources.read ((curve::LaneSources::Value) v);

    auto curveChanged = false;
    if (values != responseValues || sampleRate != responseSampleRate)
    {
        const auto settings = sources.readSettings();
        curve::computeResponse (curve::designSections (settings, sampleRate), sampleRate, response);
        bandEnabled = { settings.loBandEnable, settings.midBandEnable, settings.hiBandEnable };
        responseValues = values;
        responseSampleRate = sampleRate;
        curveChanged = true;
    }

    const auto p = plot();
    auto handles = handlePositions;
    for (int b = 0; b < numBands; ++b)
    {
        if (! sources.hasBandHandle (b))
            continue;

        const auto& table = *bands[(size_t) b].frequencyTable;
        const auto hz = table[(size_t) frequencyStepIndex (sources.read (curve::LaneSources::frequencyOf (b)))];
        const auto db = normalizedToGainDb (sources.read (curve::LaneSources::gainOf (b)));
        handles[(size_t) b] = { p.frequencyToX (hz), p.gainToY (db) };
    }
    if (handles != handlePositions)
    {
        handlePositions = handles;
        curveChanged = true;
    }
    return curveChanged;
}

void BrackenmoorEditor::EqCurveView::refreshSpectra()
{
    const auto lane = isLeftLane ? 0 : 1;
    processor.copySpectrum (lane, false, inputLevels);
    processor.copySpectrum (lane, true, outputLevels);
    const auto fall = spectrumFall.nextFall();
    curve::SpectrumFall::apply (inputLevels.data(), inputDisplay.data(), inputDisplay.size(), fall);
    curve::SpectrumFall::apply (outputLevels.data(), outputDisplay.data(), outputDisplay.size(), fall);
}

void BrackenmoorEditor::EqCurveView::refreshAll (const juce::Rectangle<int>& beingPainted)
{
    outOfDate = false;
    refreshCurve();
    // The fall is that of a display kept up tick by tick; after a pause the spectra start from
    // what they are now, and the fall's clock from now.
    inputDisplay.fill (spectrumFloorDb);
    outputDisplay.fill (spectrumFloorDb);
    refreshSpectra();

    drawnTraces = { traceLine (inputDisplay), traceLine (outputDisplay) };
    drawnTraceArea = plotArea();
    if (! beingPainted.contains (getLocalBounds()))
        repaint();
}

void BrackenmoorEditor::EqCurveView::updateCurve()
{
    if (outOfDate)
    {
        refreshAll ({});
        return;
    }

    // Only what moved is repainted: the response and handles when a value or the size changed,
    // otherwise the part of the plot the spectra can have touched, and nothing in silence.
    const auto curveChanged = refreshCurve();

    const auto previousInput = inputDisplay;
    const auto previousOutput = outputDisplay;
    refreshSpectra();
    const auto spectraChanged = inputDisplay != previousInput || outputDisplay != previousOutput;

    const auto area = plotArea();
    if (! spectraChanged && area == drawnTraceArea)
    {
        // The lines are those of the last tick; the curve, if it moved, is repainted whole.
        if (curveChanged)
            repaint();
        return;
    }

    TraceLines traces { traceLine (inputDisplay), traceLine (outputDisplay) };
    const auto tracesComparable = area == drawnTraceArea && drawnTraces[0].count == traces[0].count
        && drawnTraces[1].count == traces[1].count && traces[0].count > 1 && traces[1].count > 1;

    if (curveChanged || (spectraChanged && ! tracesComparable))
        repaint();
    else if (spectraChanged)
        repaintTraceChanges (traces);

    drawnTraces = traces;
    drawnTraceArea = area;
}

BrackenmoorEditor::EqCurveView::TraceLine BrackenmoorEditor::EqCurveView::traceLine (const std::array<float, numPoints>& levels) const
{
    TraceLine line;
    const auto path = chart::SpectrumChartMapping::buildTracePath (plotArea(), levels.data(), (std::size_t) numPoints,
                                                                   chartBinFrequency, 0, true);
    for (juce::Path::Iterator it (path); it.next() && line.count < numPoints;)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            line.points[(size_t) line.count++] = { it.x1, it.y1 };
    return line;
}

void BrackenmoorEditor::EqCurveView::repaintTraceChanges (const TraceLines& traces)
{
    // A trace's pixels (its stroke and the fill from it down to the plot's bottom) change only
    // between where its line was and where it is now, within the reach of the stroke and the
    // antialiased edges. The plot is cut into columns, and each column repaints only the rows its
    // changed segments span, so that a tick repaints a band around the traces instead of
    // everything below them.
    const auto area = plotArea();
    // A stroke reaches half its width (0.58) from its line, and its antialiasing one device pixel
    // more.
    const auto scale = juce::jmax (0.1f, juce::Component::getApproximateScaleFactorForComponent (this));
    const auto margin = 0.6f + 1.0f / scale;
    const auto left = std::floor (area.getX() - margin);
    // Columns of a fixed width in device pixels: what a repaint rectangle costs beyond its pixels
    // does not shrink with the scale.
    const auto columnWidth = juce::jlimit (16.0f, 1024.0f, std::round ((float) traceColumnWidth / scale));
    const auto numColumns = juce::jmax (1, (int) std::ceil ((area.getRight() + margin - left) / columnWidth));
    // Each column's rows run from its top to its bottom; an untouched column has its top below its bottom.
    columnRows.assign ((size_t) numColumns, { std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest() });

    const auto addSegment = [&] (juce::Point<float> a, juce::Point<float> b) {
        const auto first = juce::jlimit (0, numColumns - 1, (int) std::floor ((juce::jmin (a.x, b.x) - margin - left) / columnWidth));
        const auto last = juce::jlimit (0, numColumns - 1, (int) std::floor ((juce::jmax (a.x, b.x) + margin - left) / columnWidth));
        for (auto c = first; c <= last; ++c)
        {
            auto& rows = columnRows[(size_t) c];
            rows = { juce::jmin (rows.first, a.y, b.y), juce::jmax (rows.second, a.y, b.y) };
        }
    };

    // The fill closes each line down to the plot's bottom corners; those edges move with the
    // line's ends.
    const juce::Point<float> bottomLeft { area.getX(), area.getBottom() }, bottomRight { area.getRight(), area.getBottom() };
    for (size_t t = 0; t < traces.size(); ++t)
    {
        const auto& before = drawnTraces[t];
        const auto& now = traces[t];
        const auto n = (size_t) now.count;
        for (size_t i = 0; i + 1 < n; ++i)
            if (before.points[i] != now.points[i] || before.points[i + 1] != now.points[i + 1])
            {
                addSegment (before.points[i], before.points[i + 1]);
                addSegment (now.points[i], now.points[i + 1]);
            }
        if (before.points[0] != now.points[0])
        {
            addSegment (bottomLeft, before.points[0]);
            addSegment (bottomLeft, now.points[0]);
        }
        if (before.points[n - 1] != now.points[n - 1])
        {
            addSegment (before.points[n - 1], bottomRight);
            addSegment (now.points[n - 1], bottomRight);
        }
    }

    // Every rectangle a repaint carries costs each layer beneath it a clip of its own, so
    // neighbouring columns are repainted together unless that repaints much more.
    juce::Rectangle<float> pending;
    const auto flush = [&] {
        if (! pending.isEmpty())
            repaint (pending.getSmallestIntegerContainer());
        pending = {};
    };
    for (int c = 0; c < numColumns; ++c)
    {
        const auto [top, bottom] = columnRows[(size_t) c];
        if (top > bottom)
        {
            flush();
            continue;
        }
        const auto column = juce::Rectangle<float> (left + (float) c * columnWidth, top - margin, columnWidth,
                                                    bottom - top + 2.0f * margin)
                                .getIntersection (area.expanded (margin));
        const auto joined = pending.getUnion (column);
        if (! pending.isEmpty() && joined.getWidth() * joined.getHeight() > traceJoinAllowance * (pending.getWidth() * pending.getHeight() + column.getWidth() * column.getHeight()))
            flush();
        pending = pending.isEmpty() ? column : pending.getUnion (column);
    }
    flush();
}

juce::Rectangle<int> BrackenmoorEditor::EqCurveView::getOpaqueArea() const noexcept
{
    // The plot's background is opaque and its edges lie on whole units. Where a scaled edge
    // splits a pixel, that pixel is not covered: the clip excluded with this keeps only the
    // pixels wholly inside.
    return plotArea().toNearestInt().getIntersection (getLocalBounds());
}

void BrackenmoorEditor::EqCurveView::setStereoColours (bool shouldUse)
{
    if (stereoColours == shouldUse)
        return;
    stereoColours = shouldUse;
    repaint();
}

void BrackenmoorEditor::EqCurveView::setMidSideColours (bool shouldUse)
{
    if (midSideColours == shouldUse)
        return;
    midSideColours = shouldUse;
    repaint();
}

juce::Colour BrackenmoorEditor::EqCurveView::bandColour (int band) const
{
    const auto b = (size_t) juce::jlimit (0, numBands - 1, band);
    if (stereoColours)
        return style::accentColor (stereoRoles[b]);
    if (midSideColours)
        return style::accentColor (isLeftLane ? midSideRolesA[b] : midSideRolesB[b]);
    return style::accentColor (bands[b].accentRole);
}

void BrackenmoorEditor::EqCurveView::mouseDown (const juce::MouseEvent& event)
{
    // A new press never leaves the gestures of an earlier one open.
    endDragGestures();

    std::array<bool, numBands> grabbable {};
    for (int b = 0; b < numBands; ++b)
        grabbable[(size_t) b] = bandEnabled[(size_t) b] && sources.hasBandHandle (b);

    const auto band = curve::pickBand (handlePositions, grabbable, event.position);
    if (band < 0)
        return;

    auto* frequency = frequencyParameter (band);
    auto* gain = gainParameter (band);
    if (frequency == nullptr || gain == nullptr)
        return;

    dragBand = band;
    // A press runs on the message thread: one the framework has just moved is known from here on,
    // so the gesture's listeners record it.
    MessageThreadCheck::confirmMessageThread();
    frequency->beginChangeGesture();
    gain->beginChangeGesture();
}

void BrackenmoorEditor::EqCurveView::mouseDrag (const juce::MouseEvent& event)
{
    if (dragBand < 0)
        return;

    auto* frequency = frequencyParameter (dragBand);
    auto* gain = gainParameter (dragBand);
    if (frequency == nullptr || gain == nullptr)
        return;

    const auto values = curve::dragValues (plot(), event.position, *bands[(size_t) dragBand].frequencyTable);
    frequency->setValueNotifyingHost (values.frequency);
    gain->setValueNotifyingHost (values.gain);
}

void BrackenmoorEditor::EqCurveView::mouseUp (const juce::MouseEvent&)
{
    endDragGestures();
}

void BrackenmoorEditor::EqCurveView::endDragGestures()
{
    if (dragBand < 0)
        return;

    const auto band = dragBand;
    dragBand = -1;

    if (auto* frequency = frequencyParameter (band))
        frequency->endChangeGesture();
    if (auto* gain = gainParameter (band))
        gain->endChangeGesture();
}

void BrackenmoorEditor::EqCurveView::paint (juce::Graphics& g)
{
    // A window shown again may be painted before the next tick: never with what it held before.
    if (outOfDate)
        refreshAll (g.getClipBounds());

    const auto p = plot();
    const auto area = p.area();

    // The 20 kHz line lies on the plot's right edge, one pixel beyond the plot.
    drawLayer (g, plotLayer, area.withRight (area.getRight() + 1.0f).getIntersection (getLocalBounds().toFloat()),
               [this, &p] (juce::Graphics& lg) {
                   paintBackground (lg, p);
                   paintGrid (lg, p);
               });
    // The labels lie outside the plot, left of it and below it.
    if (g.clipRegionIntersects ({ 0, 0, 26, getHeight() })
        || g.clipRegionIntersects ({ 0, juce::roundToInt (p.height + 3.0f), getWidth(), getHeight() }))
        paintGridLabels (g, p);

    chart::SpectrumChartSnapshot snapshot;
    snapshot.valid = true;
    snapshot.binCount = (std::size_t) numPoints;
    snapshot.inputDb = inputDisplay.data();
    snapshot.outputDb = outputDisplay.data();
    snapshot.binFrequency = chartBinFrequency;

    chart::SpectrumChartVisibility visibility;
    visibility.difference = false;

    chart::SpectrumChartTraceConfig traces;
    traces.differenceAvailable = false;
    traces.inputColour = inputTraceColour;
    traces.outputColour = outputTraceColour;
    traces.differenceColour = juce::Colours::transparentBlack;

    static const std::vector<chart::SpectrumChartExtraTrace> noExtraTraces;
    chart::SpectrumChartComponent::paintChart (g, area, snapshot, visibility, 30, 1.0f, traces, noExtraTraces);

    paintResponse (g, p);
    paintHandles (g);
}

juce::Point<float> BrackenmoorEditor::EqCurveView::devicePixelOffset (float scale) const
{
    // The pixels this view paints into: those of the nearest ancestor kept as an image, else the
    // window's.
    const juce::Component* device = getTopLevelComponent();
    for (auto* c = getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (c->getCachedComponentImage() != nullptr)
        {
            device = c;
            break;
        }

    const auto toDevice = scale / juce::Component::getApproximateScaleFactorForComponent (this)
        * juce::Component::getApproximateScaleFactorForComponent (device);
    const auto origin = device->getLocalPoint (this, juce::Point<float>()) * toDevice;
    // In 1/256 of a pixel, as the renderer places images: rounding noise must not read as an
    // offset that widens the image by a pixel.
    const auto fraction = [] (float v) { return (float) (juce::roundToInt ((v - std::floor (v)) * 256.0f) % 256) / 256.0f; };
    return { fraction (origin.x), fraction (origin.y) };
}

void BrackenmoorEditor::EqCurveView::drawLayer (juce::Graphics& g, Layer& layer, juce::Rectangle<float> area,
                                                const std::function<void (juce::Graphics&)>& paintLayer) const
{
    if (area.isEmpty())
        return;

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto offset = devicePixelOffset (scale);
    if (! layer.valid || layer.area != area || layer.scale != scale || layer.offset != offset)
    {
        const auto pixels = (area * scale + offset).getSmallestIntegerContainer();
        if (layer.image.isNull() || layer.image.getWidth() != pixels.getWidth() || layer.image.getHeight() != pixels.getHeight())
            layer.image = juce::Image (juce::Image::ARGB, juce::jmax (pixels.getWidth(), 1), juce::jmax (pixels.getHeight(), 1), true);
        else
            layer.image.clear (layer.image.getBounds());

        juce::Graphics lg (layer.image);
        lg.addTransform (juce::AffineTransform::scale (scale).translated (offset.x - (float) pixels.getX(),
                                                                          offset.y - (float) pixels.getY()));
        paintLayer (lg);

        layer.pixels = pixels;
        layer.area = area;
        layer.scale = scale;
        layer.offset = offset;
        layer.valid = true;
    }

    g.setOpacity (1.0f);
    style::drawImageOnDevicePixels (g, layer.image, juce::AffineTransform::translation ((float) layer.pixels.getX() - offset.x, (float) layer.pixels.getY() - offset.y).scaled (1.0f / scale));
}

void BrackenmoorEditor::EqCurveView::paintBackground (juce::Graphics& g, const curve::PlotGeometry& p) const
{
    const auto area = p.area();
    const auto cx = area.getCentreX();
    const auto bottom = p.height + curve::PlotGeometry::top;

    juce::ColourGradient background (juce::Colour (0xFF0A0E12), cx, curve::PlotGeometry::top, juce::Colour (0xFF05080A), cx, bottom, false);
    background.addColour (0.55, juce::Colour (0xFF070A0D));
    const juce::ColourGradient wash (juce::Colour (0x0014202A).withAlpha ((juce::uint8) 15), cx, curve::PlotGeometry::top,
                                     juce::Colour (0x0014202A), cx, bottom, false);

    // Both gradients are vertical and the background is opaque, so each row is one solid colour:
    // filling rows is several times cheaper than two gradient fills over the whole plot.
    // The plot's edges are whole pixels (it starts at (30, 1) and its size comes from the
    // component's), so the rows are whole-pixel rectangles.
    const auto rows = area.toNearestInt();
    for (int row = 0; row < rows.getHeight(); ++row)
    {
        const auto position = (row + 0.5) / rows.getHeight();
        g.setColour (background.getColourAtPosition (position).overlaidWith (wash.getColourAtPosition (position)));
        g.fillRect (rows.getX(), rows.getY() + row, rows.getWidth(), 1);
    }

    style::drawInnerShade (g, area, 2.0f, 0.4f);
}

void BrackenmoorEditor::EqCurveView::paintGrid (juce::Graphics& g, const curve::PlotGeometry& p) const
{
    const auto left = curve::PlotGeometry::left;

    for (const auto db : gridLevelsDb)
    {
        const auto row = juce::roundToInt (p.gainToY (db));
        g.setColour (juce::Colour (db == 0.0f ? 0x14FFFFFFu : 0x08FFFFFFu));
        g.fillRect (juce::Rectangle<float> (left, (float) row, p.width, 1.0f));
    }

    for (const auto hz : gridFrequencies)
    {
        const auto column = juce::roundToInt (p.frequencyToX (hz));
        g.setColour (juce::Colour (isDecadeLine (hz) ? 0x14FFFFFFu : 0x08FFFFFFu));
        g.fillRect (juce::Rectangle<float> ((float) column, curve::PlotGeometry::top, 1.0f, p.height));
    }

    g.setColour (juce::Colour (0x33FFFFFF));
    g.fillRect (juce::Rectangle<float> (left, (float) juce::roundToInt (p.height * 0.5f + 1.0f), p.width, 1.0f));
}

void BrackenmoorEditor::EqCurveView::paintGridLabels (juce::Graphics& g, const curve::PlotGeometry& p) const
{
    const auto w = getWidth();

    g.setFont (style::uiFont (10.5f));
    g.setColour (style::palette().textPrimary);

    for (const auto db : gridLevelsDb)
    {
        const auto y = p.gainToY (db);
        g.drawText (levelLabel (db), juce::Rectangle<int> (0, juce::roundToInt (y - 7.0f), 26, 14),
                    juce::Justification::centredRight, true);
    }

    for (const auto hz : gridFrequencies)
    {
        const auto x = p.frequencyToX (hz);
        const auto labelX = juce::jmin (juce::jmax (juce::roundToInt (x - 16.0f), 0), w - 32);
        const juce::Rectangle<int> box (labelX, juce::roundToInt (p.height + 3.0f), 32, 16);
        // The text is centred in its box and its glyphs stay below the font's ascent, well
        // clear of the box's top rows, which a tick's repaint of the plot above may reach:
        // laying the label out costs even where the clip leaves nothing of it to draw.
        if (g.clipRegionIntersects (box.withTrimmedTop (2)))
            g.drawText (frequencyLabel (hz), box, juce::Justification::centred, true);
    }
}

void BrackenmoorEditor::EqCurveView::paintResponse (juce::Graphics& g, const curve::PlotGeometry& p) const
{
    // The outlines are what strokePath would fill; they depend only on the response, the plot's
    // size and the pixel scale the stroke is made for.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    auto& outlines = curveOutlines;
    if (! outlines.valid || outlines.response != response || outlines.width != p.width || outlines.height != p.height
        || outlines.scale != scale)
    {
        juce::Path path;
        path.preallocateSpace (numPoints * 3 + 1);
        path.startNewSubPath (curve::PlotGeometry::left, p.gainToY (response[0]));
        for (int i = 1; i < numPoints; ++i)
            path.lineTo (curve::PlotGeometry::left + (float) i / (float) (numPoints - 1) * p.width, p.gainToY (response[(size_t) i]));

        outlines.halo.clear();
        outlines.line.clear();
        juce::PathStrokeType (5.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (outlines.halo, path, {}, scale);
        juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (outlines.line, path, {}, scale);
        outlines.response = response;
        outlines.width = p.width;
        outlines.height = p.height;
        outlines.scale = scale;
        outlines.valid = true;
    }

    const auto zeroY = curve::PlotGeometry::top + p.height * 0.5f;
    const auto left = curve::PlotGeometry::left;

    const auto fillFor = [&] (bool halo) {
        const auto tone = [halo] (juce::Colour c) { return halo ? c.withAlpha ((juce::uint8) 0x4C) : c; };

        if (stereoColours)
        {
            juce::ColourGradient gradient (tone (style::accentColor (2)), left, zeroY, tone (style::accentColor (13)), left + p.width, zeroY, false);
            gradient.addColour (0.22, tone (style::accentColor (14)));
            gradient.addColour (0.5, tone (style::accentColor (0)));
            gradient.addColour (0.78, tone (style::accentColor (1)));
            return juce::FillType (gradient);
        }

        const auto x0 = handlePositions[0].x, x1 = handlePositions[1].x, x2 = handlePositions[2].x;
        if (x2 - x0 > 1.0f)
        {
            juce::ColourGradient gradient (tone (bandColour (0)), x0, zeroY, tone (bandColour (2)), x2, zeroY, false);
            gradient.addColour (juce::jlimit (0.001, 0.999, (double) ((x1 - x0) / (x2 - x0))), tone (bandColour (1)));
            return juce::FillType (gradient);
        }

        return juce::FillType (tone (bandColour (1)));
    };

    g.setFillType (fillFor (true));
    g.fillPath (outlines.halo);
    g.setFillType (fillFor (false));
    g.fillPath (outlines.line);
}

void BrackenmoorEditor::EqCurveView::paintHandles (juce::Graphics& g) const
{
    for (int b = 0; b < numBands; ++b)
    {
        if (! bandEnabled[(size_t) b] || ! sources.hasBandHandle (b))
            continue;

        const auto c = bandColour (b);
        const auto centre = handlePositions[(size_t) b];
        const auto x = centre.x, y = centre.y;
        if (! g.clipRegionIntersects (juce::Rectangle<float> (x - handleGlowRadius, y - handleGlowRadius, 2.0f * handleGlowRadius,
                                                              2.0f * handleGlowRadius)
                                          .getSmallestIntegerContainer()))
            continue;

        style::drawGlow (g, centre, handleGlowRadius, c, 0.55f);
        g.setColour (c.withAlpha ((juce::uint8) 0x4C));
        g.fillEllipse (x - 16.0f, y - 16.0f, 32.0f, 32.0f);
        g.setColour (c);
        g.fillEllipse (x - 8.0f, y - 8.0f, 16.0f, 16.0f);
        g.setColour (juce::Colour (0xFF070A0C));
        g.drawEllipse (x - 7.5f, y - 7.5f, 15.0f, 15.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x66));
        g.fillEllipse (x - 4.4f, y - 5.2f, 4.4f, 3.2f);
    }
}
} // namespace harrowvane::brackenmoor
