#include "editor/BrackenmoorEditor.h"
#include "editor/ControlArea.h"
#include "editor/EditorLayoutMath.h"
#include "editor/EqCurveView.h"
#include "ui_kit/style/KeptPixels.h"

namespace harrowvane::brackenmoor
{
namespace
{
using KnobControl = BrackenmoorEditor::KnobControl;
using OnOffButton = BrackenmoorEditor::OnOffButton;

// The shell and the effect area are kept as pixels, but their pixels are not put where the curve
// views cover them with their opaque plots: a tick repaints inside the plots, and copying the
// frame's surfaces there only for the plot to cover them again doubled the cost of every
// repainted pixel. The pixels kept are the whole component's, so nothing changes but where they
// are copied to.
void keepAsPixels (juce::Component& component, const BrackenmoorEditor& editor)
{
    if (dynamic_cast<ui_velmar::style::KeptPixels*> (component.getCachedComponentImage()) != nullptr)
        return;

    component.setCachedComponentImage (new ui_velmar::style::KeptPixels (component, [&component, &editor] (juce::Graphics& g) {
        for (size_t lane = 0; lane < 2; ++lane)
            if (const auto* view = editor.getCurveView (lane); view != nullptr && view->isShowing())
                g.excludeClipRegion (component.getLocalArea (view, view->getOpaqueArea()));
    }));
}

void placeShelfColumn (const editorlayout::ShelfColumnRects& rects, juce::Label& title, OnOffButton& button,
                       KnobControl& freq, KnobControl& gain)
{
    title.setBounds (rects.title);
    button.setBounds (rects.button);
    freq.setBounds (rects.freqKnob);
    gain.setBounds (rects.gainKnob);
}
} // namespace

// One lane's two holders inside the lane card; a hidden lane keeps its last bounds.
void BrackenmoorEditor::placeLane (int lane)
{
    auto& upper = laneUpperHolders[(size_t) lane];
    auto& lower = laneLowerHolders[(size_t) lane];
    auto& effect = scaffold->getEffect();
    auto& lanes = effect.getLanes();

    const auto visible = lanes.isLaneVisible (lane);
    upper.setVisible (visible);
    lower.setVisible (visible);
    if (! visible)
        return;

    const auto content = lanes.getLaneContentBounds (lane) + lanes.getPosition() + effect.getPosition();
    upper.setBounds (content);
    lower.setBounds (editorlayout::laneLowerBounds (content));
}

void BrackenmoorEditor::layoutShelfStrip (int lane)
{
    auto& holder = laneUpperHolders[(size_t) lane];
    const auto strip = editorlayout::shelfStrip (holder.getWidth(), holder.getHeight());
    if (! strip.has_value())
        return;

    const auto low = (size_t) (2 * lane);
    const auto high = low + 1;
    placeShelfColumn (strip->low, shelfTitleLabels[low], shelfEnableButtons[low], shelfFreqKnobs[low], shelfGainKnobs[low]);
    placeShelfColumn (strip->high, shelfTitleLabels[high], shelfEnableButtons[high], shelfFreqKnobs[high], shelfGainKnobs[high]);

    if (auto& view = curveViews[(size_t) lane])
    {
        view->setBounds (strip->curve);
        view->updateCurve();
    }
}

void BrackenmoorEditor::layoutBandRow (int lane)
{
    auto& holder = laneLowerHolders[(size_t) lane];
    const auto row = editorlayout::bandRow (holder.getWidth(), holder.getHeight());
    if (! row.has_value())
        return;

    for (size_t band = 0; band < 3; ++band)
        if (auto& section = bandSections[(size_t) (3 * lane) + band])
            section->setBounds ((*row)[band]);
}

void BrackenmoorEditor::resized()
{
    const auto fit = editorlayout::fitWindow (getWidth(), getHeight());
    contentScale = fit.scale;
    contentBounds = fit.content;

    if (scaffold != nullptr)
    {
        // The frame is laid out at its logical size and drawn scaled; its header and footer items
        // are placed at that size. The frame's own scaling is the same fit, and it keeps the
        // figures for whoever asks it; an editor not sized yet keeps the frame unscaled.
        scaffold->setBounds (0, 0, fit.logicalWidth, fit.logicalHeight);
        layoutHeader();

        // The menu's panel lies on the window, outside the scaled frame, so it takes the
        // frame's scale itself.
        scaffold->getMenuControl().setScale (fit.scale);

        // The frame's surfaces (gradients, textures, vignettes) cost far more to draw than what
        // moves above them, and the curves and meters repaint on every timer tick: the shell and
        // the effect area are kept as images, redrawn only where they change themselves.
        keepAsPixels (scaffold->getShell(), *this);
        keepAsPixels (scaffold->getEffect(), *this);
        if (getWidth() > 0 && getHeight() > 0)
        {
            scaffold->setScaledBounds (getLocalBounds());
        }
        else
        {
            scaffold->setTransform ({});
            scaffold->resized();
        }
    }

    overlay.setBounds (getLocalBounds());
    overlay.toFront (false);

    layoutBroadStrip();
    layoutBandSections();
}

void BrackenmoorEditor::layoutHeader()
{
    if (scaffold == nullptr)
        return;

    const auto width = scaffold->getWidth();
    auto* abControl = scaffold->getABControl();
    const auto header = editorlayout::headerSlots (width, abControl != nullptr);
    auto& headerBar = scaffold->getHeaderBar();
    headerBar.setSlot (&scaffold->getPresetSelector(), header.presetSelector);
    headerBar.setSlot (&scaffold->getUndoRedoControl(), header.undoRedo);
    if (abControl != nullptr && header.ab.has_value())
        headerBar.setSlot (abControl, *header.ab);
    headerBar.setSlot (&scaffold->getCopyPasteControl(), header.copyPaste);
    headerBar.setSlot (&scaffold->getMenuControl(), header.menu);

    const auto footer = editorlayout::footerSlots (width);
    auto& footerBar = scaffold->getFooterBar();
    footerBar.setSlot (&scaffold->getOversamplingControl(), footer.oversampling);
    footerBar.setSlot (&scaffold->getLatencyControl(), footer.latency);
    footerBar.setSlot (&scaffold->getSampleRateControl(), footer.sampleRate);
    footerBar.setSlot (&scaffold->getInputMeters(), footer.inputMeters);
    footerBar.setSlot (&scaffold->getOutputMeters(), footer.outputMeters);
    footerBar.setSlot (&scaffold->getOutputModeControl(), footer.outputMode);
    footerBar.setSlot (&scaffold->getCpuUsageControl(), footer.cpu);
    footerBar.setSlot (&scaffold->getVersionLabel(), footer.versionLabel);
}

void BrackenmoorEditor::layoutBroadStrip()
{
    if (scaffold == nullptr)
        return;

    const auto strip = editorlayout::broadStrip (currentLaneMode());
    auto& footerBar = scaffold->getFooterBar();

    // The strip's texts only label the switches: a click on one belongs to what lies below.
    const auto placeLabel = [&footerBar] (juce::Label& label, juce::Rectangle<int> bounds) {
        label.setInterceptsMouseClicks (false, false);
        footerBar.setSlot (&label, bounds);
    };

    placeLabel (broadLabel, strip.broadLabel);
    placeLabel (laneALabel, strip.laneLabels[0]);
    placeLabel (laneBLabel, strip.laneLabels[1]);
    for (size_t lane = 0; lane < 2; ++lane)
        for (size_t band = 0; band < 3; ++band)
        {
            placeLabel (broadBandLabels[lane][band], strip.bandLabels[lane][band]);
            if (auto& button = broadButtons[lane][band])
                footerBar.setSlot (button.get(), strip.buttons[lane][band]);
        }
}

void BrackenmoorEditor::layoutBandSections()
{
    // The holder overlaps the global panel's neighbours by a few units; only its knob takes clicks.
    globalHolder.setInterceptsMouseClicks (false, true);
    characterKnob.setBounds (editorlayout::characterKnobBounds (globalHolder.getWidth(), globalHolder.getHeight()));

    if (scaffold != nullptr)
        for (int lane = 0; lane < 2; ++lane)
            placeLane (lane);

    for (int lane = 0; lane < 2; ++lane)
        layoutShelfStrip (lane);
    for (int lane = 0; lane < 2; ++lane)
        layoutBandRow (lane);
}

void BrackenmoorEditor::attachLaneHolders()
{
    if (scaffold == nullptr)
        return;

    scaffold->setLaneTopComponent (0, &laneUpperHolders[0]);
    scaffold->setLaneTopComponent (1, &laneUpperHolders[1]);
    scaffold->setLaneBottomComponent (0, &laneLowerHolders[0]);
    scaffold->setLaneBottomComponent (1, &laneLowerHolders[1]);
}
} // namespace harrowvane::brackenmoor
