#include "editor/BrackenmoorEditor.h"

#include "core/MessageThreadCheck.h"

#include "editor/ChannelLinkTables.h"
#include "editor/ControlArea.h"
#include "editor/EqCurveView.h"
#include "editor/PluginInfo.h"
#include "ui_kit/style/DefaultTypefaces.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::brackenmoor
{
namespace
{
namespace style = ui_velmar::style;
namespace controls = ui_velmar::controls;

// Parameters the editor reacts to besides the linked pairs, in registration order.
constexpr ParameterIndex reactionParameters[] { link, msMode, inGainLink, outGainLink, inAutoGain, outAutoGain,
                                                inGain1, inGain2, outGain1, outGain2, bypass, character };

// Shelf rows: lane A low, lane A high, lane B low, lane B high.
constexpr ParameterIndex shelfEnables[] { loShelfEnableL, hiShelfEnableL, loShelfEnableR, hiShelfEnableR };
constexpr ParameterIndex shelfGains[] { loShelfGL, hiShelfGL, loShelfGR, hiShelfGR };
constexpr ParameterIndex shelfFrequencies[] { loShelfFL, hiShelfFL, loShelfFR, hiShelfFR };
constexpr int shelfAccentRoles[] { 1, 5, 4, 8 };

struct BandSectionParameters
{
    const char* title;
    int accentRole;
    ParameterIndex enable;
    ParameterIndex freq;
    ParameterIndex gain;
    ParameterIndex bandwidth;
};

constexpr BandSectionParameters bandSectionParameters[] {
    { "LO", 2, loBandEnableL, loFreqL, loGainL, loBwL },
    { "MID", 3, midBandEnableL, midFreqL, midGainL, midBwL },
    { "HI", 4, hiBandEnableL, hiFreqL, hiGainL, hiBwL },
    { "LO", 5, loBandEnableR, loFreqR, loGainR, loBwR },
    { "MID", 6, midBandEnableR, midFreqR, midGainR, midBwR },
    { "HI", 7, hiBandEnableR, hiFreqR, hiGainR, hiBwR },
};

constexpr const char* bandNames[] { "LO", "MID", "HI" };

void attachButton (juce::AudioProcessorValueTreeState& state, juce::Button& button,
                   std::unique_ptr<ui_velmar::controls::ButtonParameterAttachment>& attachment, ParameterIndex index)
{
    if (auto* parameter = state.getParameter (parameterId (index)))
        attachment = std::make_unique<ui_velmar::controls::ButtonParameterAttachment> (*parameter, button, nullptr);
}

void styleStripLabel (juce::Label& label, const juce::String& text, float fontHeight)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, style::palette().textPrimary);
    label.setJustificationType (juce::Justification::centred);
    label.setInterceptsMouseClicks (false, false);
    label.setFont (style::uiFont (fontHeight, style::FontWeight::bold));
    label.setBorderSize ({});
}

template <typename Function>
void forEachReactionId (Function&& function)
{
    for (const auto index : reactionParameters)
        function (parameterId (index));
    for (const auto& pair : channellink::linkedPairs)
    {
        function (parameterId (pair.laneA));
        function (parameterId (pair.laneB));
    }
}
} // namespace

BrackenmoorEditor::BrackenmoorEditor (BrackenmoorProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      processor (processorToUse),
      shelfEnableButtons { { OnOffButton (style::accentColor (3)), OnOffButton (style::accentColor (3)),
                             OnOffButton (style::accentColor (6)), OnOffButton (style::accentColor (6)) } }
{
    auto& state = processor.getValueTreeState();

    // Members exist; the weak reference comes before any listener can see the editor.
    selfReference = this;
    // The listeners below tell the message thread by this record.
    MessageThreadCheck::confirmMessageThread();
    // Texts look the same on every machine, whatever fonts it has installed.
    style::installDefaultTypefaces();
    setWantsKeyboardFocus (true);

    // Frame configuration.
    ui_velmar::layout::PluginEditorScaffold::Config config;
    config.parameterIds.bypass = parameterId (bypass);
    config.parameterIds.link = parameterId (link);
    config.parameterIds.msMode = parameterId (msMode);
    config.parameterIds.lane1Enable = nullptr;
    config.parameterIds.lane2Enable = nullptr;
    config.parameterIds.inputGainLink = parameterId (inGainLink);
    config.parameterIds.outputGainLink = parameterId (outGainLink);
    config.parameterIds.inputAutoGain = parameterId (inAutoGain);
    config.parameterIds.outputAutoGain = parameterId (outAutoGain);
    config.parameterIds.inputGain1 = parameterId (inGain1);
    config.parameterIds.inputGain2 = parameterId (inGain2);
    config.parameterIds.outputGain1 = parameterId (outGain1);
    config.parameterIds.outputGain2 = parameterId (outGain2);
    config.primaryAccent = style::accentColor (16);
    config.secondaryAccent = style::accentColor (5);
    config.laneFooterHeight = 170;
    config.headerBrand = "HARROWVANE";

    // The frame.
    scaffold = std::make_unique<ui_velmar::layout::PluginEditorScaffold> (state, std::move (config));
    addAndMakeVisible (*scaffold);

    // Texts of the plug-in information.
    const auto& info = getPluginInfo();
    scaffold->setTitles (info.name, info.tagline);
    scaffold->setFooterLabelText ("v" + info.version);

    // Footer and header adjustments.
    scaffold->getOutputModeControl().setMode (1);
    scaffold->getOutputModeControl().setKnobVisible (false);
    scaffold->getInitButton().setVisible (false);
    layoutHeader();

    // The slide-in overlay, above everything added so far.
    addChildComponent (overlay);
    overlay.onClosed = [this] (juce::Component* component) { onOverlayClosed (component); };

    // CHARACTER knob.
    characterKnob.setLabel ("CHARACTER");
    characterKnob.setAccentRole (16);
    characterKnob.setLayoutMode (1);
    characterKnob.setDiameter (80);
    globalHolder.addAndMakeVisible (characterKnob);
    scaffold->setGlobalComponent (&globalHolder);
    attachCharacterKnob (state, characterKnob, characterAttachment, character);

    // Shelf titles.
    for (size_t i = 0; i < shelfTitleLabels.size(); ++i)
        styleStripLabel (shelfTitleLabels[i], i % 2 == 0 ? "LO SHELF" : "HI SHELF", 12.0f);

    // Shelf knobs.
    for (size_t i = 0; i < 4; ++i)
    {
        shelfFreqKnobs[i].setLabel ("FREQ");
        shelfFreqKnobs[i].setAccentRole (shelfAccentRoles[i]);
        shelfFreqKnobs[i].setLayoutMode (1);
        shelfFreqKnobs[i].setNumSteps (2);
        shelfGainKnobs[i].setLabel ("GAIN");
        shelfGainKnobs[i].setAccentRole (shelfAccentRoles[i]);
        shelfGainKnobs[i].setLayoutMode (1);
    }

    // Shelf enable attachments.
    for (size_t i = 0; i < 4; ++i)
        attachButton (state, shelfEnableButtons[i], shelfEnableAttachments[i], shelfEnables[i]);

    // Shelf knob wiring.
    for (size_t i = 0; i < 4; ++i)
        attachShelfGainKnob (state, shelfGainKnobs[i], shelfGainAttachments[i], shelfGains[i]);
    for (size_t i = 0; i < 4; ++i)
        attachKnob (state, shelfFreqKnobs[i], shelfFreqAttachments[i], shelfFrequencies[i]);

    // Holders: shelf rows above, band sections below.
    for (size_t lane = 0; lane < 2; ++lane)
    {
        auto& upper = laneUpperHolders[lane];
        for (size_t shelf = lane * 2; shelf < lane * 2 + 2; ++shelf)
        {
            upper.addAndMakeVisible (shelfTitleLabels[shelf]);
            upper.addAndMakeVisible (shelfEnableButtons[shelf]);
            upper.addAndMakeVisible (shelfFreqKnobs[shelf]);
            upper.addAndMakeVisible (shelfGainKnobs[shelf]);
        }
    }
    for (size_t section = 0; section < bandSections.size(); ++section)
    {
        const auto& parameters = bandSectionParameters[section];
        bandSections[section] = std::make_unique<ControlArea> (parameters.title, parameters.accentRole, "FREQ", "GAIN", "BW");
        laneLowerHolders[section / 3].addAndMakeVisible (*bandSections[section]);
    }

    // Curve views.
    curveViews[0] = std::make_unique<EqCurveView> (processor, true, 2, 3, 4);
    curveViews[1] = std::make_unique<EqCurveView> (processor, false, 5, 6, 7);
    for (size_t lane = 0; lane < 2; ++lane)
        laneUpperHolders[lane].addAndMakeVisible (*curveViews[lane]);

    // Holders into the frame.
    attachLaneHolders();

    // Band section wiring.
    for (size_t section = 0; section < bandSections.size(); ++section)
    {
        const auto& parameters = bandSectionParameters[section];
        auto& area = *bandSections[section];
        auto& attachments = bandKnobAttachments[section];
        attachButton (state, area.enableButton(), bandEnableAttachments[section], parameters.enable);
        attachKnob (state, area.knob (0), attachments[0], parameters.freq);
        attachKnob (state, area.knob (1), attachments[1], parameters.gain);
        attachBandwidthKnob (state, area.knob (2), attachments[2], parameters.bandwidth, (int) section);
        area.knob (0).setNumSteps (24);
        area.knob (2).setNumSteps (5);
    }

    // BROAD strip in the footer.
    auto& footer = scaffold->getFooterBar();
    styleStripLabel (broadLabel, "BROAD", 10.0f);
    styleStripLabel (laneALabel, "L", 10.0f);
    styleStripLabel (laneBLabel, "R", 10.0f);
    footer.setSlot (&broadLabel, {});
    footer.setSlot (&laneALabel, {});
    footer.setSlot (&laneBLabel, {});
    for (size_t band = 0; band < 3; ++band)
    {
        for (size_t lane = 0; lane < 2; ++lane)
        {
            auto button = std::make_unique<OnOffButton> (style::accentColor (16));
            button->setStyle (1);
            footer.setSlot (button.get(), {});
            broadButtons[lane][band] = std::move (button);
            styleStripLabel (broadBandLabels[lane][band], bandNames[band], 9.0f);
            footer.setSlot (&broadBandLabels[lane][band], {});
        }
    }
    for (size_t lane = 0; lane < 2; ++lane)
        for (size_t band = 0; band < 3; ++band)
            attachButton (state, *broadButtons[lane][band], broadAttachments[lane][band],
                          channellink::broadSwitches[3 * lane + band]);

    // The BROAD strip laid out in the footer.
    layoutBroadStrip();

    // Presets.
    setupPresets();
    auto& selector = scaffold->getPresetSelector();
    selector.onInit = [this] { onInitPreset(); };
    selector.onPrevious = [this] { onPreviousPreset(); };
    selector.onNext = [this] { onNextPreset(); };
    selector.onLoad = [this] (int id) { onLoadPreset (id); };
    selector.onSaveAs = [this] { onSavePresetAs(); };
    selector.onRename = [this] { onRenamePreset(); };
    selector.onDuplicate = [this] { onDuplicatePreset(); };
    selector.onDelete = [this] { onDeletePreset(); };
    selector.onImport = [this] { onImportPreset(); };
    selector.onExport = [this] { onExportPreset(); };

    // A/B slots start equal to the current state, A active.
    abSlots.reset (state.copyState());

    // Edit commands.
    commandController.setControls (&scaffold->getUndoRedoControl(), &scaffold->getCopyPasteControl());
    controls::EditorCommandController::Callbacks commands;
    commands.undoRedo.canA = [this] { return canUndo(); };
    commands.undoRedo.canB = [this] { return canRedo(); };
    commands.undoRedo.doA = [this] { onUndo(); };
    commands.undoRedo.doB = [this] { onRedo(); };
    commands.undoRedo.textA = [this] { return getUndoDescription(); };
    commands.undoRedo.textB = [this] { return getRedoDescription(); };
    commands.copyPaste.canA = [this] { return canCopy(); };
    commands.copyPaste.canB = [this] { return canPaste(); };
    commands.copyPaste.doA = [this] { onCopy(); };
    commands.copyPaste.doB = [this] { onPaste(); };
    commands.copyPaste.textA = [this] { return getCopyLabel(); };
    commands.copyPaste.textB = [this] { return getPasteLabel(); };
    commandController.setCallbacks (std::move (commands));
    commandController.attachTo (this);

    // A/B control.
    if (auto* ab = scaffold->getABControl())
    {
        controls::ABControl::Callbacks abCallbacks;
        abCallbacks.getActiveSlot = [this] { return getABSlot(); };
        abCallbacks.selectSlot = [this] (controls::ABSlot slot) { onABSlotSelected (slot); };
        abCallbacks.isEnabled = [this] { return isABEnabled(); };
        ab->setCallbacks (std::move (abCallbacks));
    }

    // Main menu.
    buildMainMenu();
    // The processor runs at the host's rate: the footer's readout says so.
    scaffold->getOversamplingControl().setFixedFactor (1);
    scaffold->getMenuControl().onItemSelected = [this] (const controls::MenuItem& item) { return onMenuItemSelected (item); };

    // Parameter-state listeners; from here on callbacks may arrive on any thread.
    forEachReactionId ([&state, this] (const char* id) { state.addParameterListener (id, this); });

    // Gesture tracking on every parameter.
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);

    // Scaffold hooks.
    scaffold->onLayoutChanged = [safe = juce::Component::SafePointer<BrackenmoorEditor> (this)] {
        if (safe != nullptr && ! safe->beingDestroyed)
            safe->onScaffoldLayoutChanged();
    };
    scaffold->getEffect().onAutoGainChanged = [safe = juce::Component::SafePointer<BrackenmoorEditor> (this)] {
        if (safe != nullptr && ! safe->beingDestroyed)
            safe->onAutoGainChanged();
    };

    // Initial mode display.
    if (auto* msModeValue = state.getRawParameterValue (parameterId (msMode)))
        applyMsModeLabels (msModeValue->load() >= 0.5f);
    updateChannelModeVisuals();

    // Status readouts, before the timer first refreshes them.
    updateStatusReadouts();

    // Window limits: half the theme's minimum size up to twice its design size.
    const auto& theme = style::theme();
    setResizable (true, true);
    setResizeLimits (theme.minimumWidth / 2, theme.minimumHeight / 2, theme.designWidth * 2, theme.designHeight * 2);
    if (resizableCorner != nullptr && &resizableCorner->getLookAndFeel() != &resizeGripLookAndFeel)
        resizableCorner->setLookAndFeel (&resizeGripLookAndFeel);

    // The tick: the reactions the listeners noted, readouts, curves and meters.
    startTimer (tickMs);

    // Half the design size; this first resized lays everything out.
    setSize (juce::roundToInt (theme.designWidth * 0.5), juce::roundToInt (theme.designHeight * 0.5));
}

BrackenmoorEditor::~BrackenmoorEditor()
{
    // Posted work and deferred callbacks see this before anything goes away.
    beingDestroyed = true;

    // No timer callback from here on.
    stopTimer();

    // Callbacks handed to the frame's controls.
    if (scaffold != nullptr)
    {
        auto& selector = scaffold->getPresetSelector();
        selector.onInit = nullptr;
        selector.onPrevious = nullptr;
        selector.onNext = nullptr;
        selector.onLoad = nullptr;
        selector.onSaveAs = nullptr;
        selector.onRename = nullptr;
        selector.onDuplicate = nullptr;
        selector.onDelete = nullptr;
        selector.onImport = nullptr;
        selector.onExport = nullptr;
        scaffold->getMenuControl().onItemSelected = nullptr;
        scaffold->onLayoutChanged = nullptr;
        scaffold->getEffect().onAutoGainChanged = nullptr;
        if (auto* ab = scaffold->getABControl())
            ab->clearCallbacks();
    }

    // The edit commands and their keys.
    commandController.clearCallbacks();
    commandController.detach();

    // The slide-in overlay's callbacks.
    overlay.onShown = nullptr;
    overlay.onClosed = nullptr;

    // The support panel's callbacks.
    if (supportPanel != nullptr)
    {
        supportPanel->onResetDsp = nullptr;
        supportPanel->onClose = nullptr;
    }

    // The preset file dialog and the name prompt, with the callbacks they hold.
    presets.closeWindows();

    // Once these return no listener callback can be in flight on another thread.
    auto& state = processor.getValueTreeState();
    forEachReactionId ([&state, this] (const char* id) { state.removeParameterListener (id, this); });

    // Gesture tracking on every parameter.
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
    cancelPendingUpdate();

    // The window's listener list holds the expose watch, a member.
    watchForExpose (false);

    // The grip's look-and-feel member dies before the corner does.
    if (resizableCorner != nullptr)
        resizableCorner->setLookAndFeel (nullptr);

    // Members in reverse declaration order, then the bases.
}

// The frame calls these from a switch's click: a user's, which lays the window out at once, or a
// value that a sweep of the controls delivers, after which the layout waits for the next turn or
// tick (runPendingReactions).
void BrackenmoorEditor::onScaffoldLayoutChanged()
{
    layoutRefreshPending = true;
    runPendingReactions();
}

void BrackenmoorEditor::onAutoGainChanged()
{
    autoGainRefreshPending = true;
    runPendingReactions();
}
} // namespace harrowvane::brackenmoor
