#pragma once

#include "core/BrackenmoorProcessor.h"
#include "core/LaneMode.h"
#include "core/MessageLoopTurn.h"
#include "editor/ABSlots.h"
#include "editor/LinkedParameterMirror.h"
#include "editor/PluginInfo.h"
#include "editor/PresetActionServices.h"
#include "editor/PresetController.h"
#include "editor/SettingsClipboard.h"
#include "editor/SnapshotHistory.h"
#include "platform/DesktopOpener.h"
#include "presets/Preset.h"
#include "presets/PresetLibrary.h"
#include "ui_kit/chrome/ResizeHandleLookAndFeel.h"
#include "ui_kit/commands/EditorCommandController.h"
#include "ui_kit/controls/ABSlot.h"
#include "ui_kit/controls/KnobControl.h"
#include "ui_kit/controls/OnOffButton.h"
#include "ui_kit/controls/ParameterBinding.h"
#include "ui_kit/controls/ParameterKnob.h"
#include "ui_kit/menu/MenuItem.h"
#include "ui_kit/overlays/SlideInOverlay.h"
#include "ui_kit/scaffold/PluginEditorScaffold.h"
#include "ui_kit/support/SupportDiagnosticsPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace harrowvane::brackenmoor
{
/** The plug-in's editor window: the kit's scaffold, the product's own controls around it, the
    A/B slots, its own undo history, the main menu and the support panel.

    One class, its behaviour split by concern over these files in editor/:
    - BrackenmoorEditor.h / .cpp  construction and teardown (the order of both matters: see the
                                  constructor and destructor), the scaffold hooks, paint
    - EditorReactions.cpp        parameter reactions, channel and gain linking, mode visuals
    - EditorHistory.cpp          history gestures, undo and redo over SnapshotHistory
    - EditorABSlots.cpp          the A/B slots, kept by ABSlots
    - EditorClipboard.cpp        copy and paste of the settings
    - EditorTimerAndKeys.cpp     the timer, footer readouts, keys, double-click reset
    - EqCurveView.h / .cpp       the response-curve view of one lane
    - ControlArea.h / .cpp       one band section (title, FREQ, GAIN, BW, on/off)
    - EditorKnobWiring.cpp       binding knobs to parameters
    - EditorLayout.cpp           resizing, scaling and placing everything
    - EditorMainMenu.cpp         the header's main menu
    - SupportInformation.h / .cpp the support panel and the facts it shows
    - PluginInfo.h / .cpp        the embedded plug-in information
    - EditorPresets.cpp          the preset list, stepping and loading, reset to init, and
      EditorPresetActions.cpp    the preset file actions and name prompt: forwards to
                                 PresetController, which keeps the preset state

    The model (SnapshotHistory, ABSlots, PresetController) is made of plain classes with tests
    of their own; the editor holds them, like every member, privately, and its accessors hand
    them and the parts of the window to the tests and benchmarks.

    Everything runs on the message thread. Listener callbacks can arrive on any thread, and
    run under the changed parameter's listener lock, for which the audio thread may be waiting:
    they only leave atomic flags. On the message thread they also ask for an update, which
    runs the reactions once the notification has returned; the timer's next tick picks up the
    rest. */
class BrackenmoorEditor : public juce::AudioProcessorEditor,
                          public juce::Timer,
                          public juce::AudioProcessorValueTreeState::Listener,
                          public juce::AudioProcessorParameter::Listener,
                          private juce::AsyncUpdater
{
public:
    class EqCurveView;
    class ControlArea;

    using KnobControl = ui_velmar::controls::KnobControl;
    using OnOffButton = ui_velmar::controls::OnOffButton;
    using ParameterKnob = ui_velmar::controls::ParameterKnob;

    explicit BrackenmoorEditor (BrackenmoorProcessor& processorToUse);
    ~BrackenmoorEditor() override;

    // juce::Component
    void mouseDoubleClick (const juce::MouseEvent& event) override; // EditorTimerAndKeys.cpp
    void paint (juce::Graphics& g) override;                        // EditorTimerAndKeys.cpp
    bool keyPressed (const juce::KeyPress& key) override;           // EditorTimerAndKeys.cpp
    void resized() override;                                        // EditorLayout.cpp
    void visibilityChanged() override;                              // EditorTimerAndKeys.cpp
    void parentHierarchyChanged() override;                         // EditorTimerAndKeys.cpp

    // juce::Timer (EditorTimerAndKeys.cpp)
    void timerCallback() override;

    // juce::AudioProcessorValueTreeState::Listener (EditorReactions.cpp)
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // juce::AudioProcessorParameter::Listener (EditorHistory.cpp)
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    // --- Scaffold hooks (BrackenmoorEditor.cpp) ---
    void onScaffoldLayoutChanged();
    void onAutoGainChanged();

    // --- Reactions and channel linking (EditorReactions.cpp) ---
    void updateChannelModeVisuals();
    void applyMsModeLabels (bool midSide);
    void updateBandwidthText (int band);
    void copyLeftToRight();
    LaneMode currentLaneMode() const;

    // --- Snapshot history (EditorHistory.cpp) ---
    void beginHistoryGesture();
    void endHistoryGesture();
    void noteParameterChange();
    bool applySnapshot (const juce::ValueTree& snapshot);
    bool undoSnapshot();
    bool redoSnapshot();
    bool canUndo() const;
    bool canRedo() const;
    void onUndo();
    void onRedo();
    juce::String getUndoDescription() const;
    juce::String getRedoDescription() const;

    /** The editor's own undo history; applying its steps goes through the editor. */
    const SnapshotHistory& getHistory() const { return history; }
    SnapshotHistory& getHistory() { return history; }

    // --- A/B slots (EditorABSlots.cpp) ---
    const ABSlots& getABSlots() const { return abSlots; }
    ui_velmar::controls::ABSlot getABSlot() const;
    void onABSlotSelected (ui_velmar::controls::ABSlot slot);
    bool isABEnabled() const;
    void selectABSlot (int slot);

    // --- Clipboard (EditorClipboard.cpp) ---
    bool canCopy() const;
    bool canPaste() const;
    void onCopy();
    void onPaste();
    juce::String getCopyLabel() const;
    juce::String getPasteLabel() const;
    void copyStateToClipboard();
    void pasteStateFromClipboard();

    // --- Timer, readouts and keys (EditorTimerAndKeys.cpp) ---
    void updateStatusReadouts();
    /** False while the editor sits in a window nobody can see: hidden by itself (a host's hide)
        or inside a host window that is not mapped, minimised or on another desktop, and once its
        window is gone. An editor that never had a window counts as seen: it is drawn wherever it
        is asked for a picture. Asks the window system about the editor's own window once per
        call, never about a window that is gone. */
    bool isWindowSeen() const;
    /** True from the tick that found the window unseen until the tick that finds it seen again. */
    bool isDrawingPaused() const noexcept { return drawingPaused; }
    /** The parameter a knob of this editor drives, or null for any other component. */
    const char* parameterIdForKnob (const juce::Component* component) const;

    // --- Knob wiring (EditorKnobWiring.cpp); each binds the knob in the slot, and leaves it
    // unbound when the state has no such parameter ---
    void attachKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                     std::unique_ptr<ParameterKnob>& binding, ParameterIndex parameter);
    void attachShelfGainKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                              std::unique_ptr<ParameterKnob>& binding, ParameterIndex parameter);
    void attachBandwidthKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                              std::unique_ptr<ParameterKnob>& binding, ParameterIndex parameter, int section);
    void attachCharacterKnob (juce::AudioProcessorValueTreeState& state, KnobControl& knob,
                              std::unique_ptr<ParameterKnob>& binding, ParameterIndex parameter);

    // --- Layout (EditorLayout.cpp) ---
    void layoutHeader();
    void layoutBroadStrip();
    void layoutBandSections();
    void attachLaneHolders();

    // --- Main menu (EditorMainMenu.cpp) ---
    void buildMainMenu();
    bool onMenuItemSelected (const ui_velmar::controls::MenuItem& item);
    /** The main menu's rows for the given plug-in information, in menu order. */
    static std::vector<ui_velmar::controls::MenuItem> makeMainMenuItems (const PluginInfo& info);

    // --- Support panel (SupportInformation.cpp) ---
    void openSupportPanel();
    void onSupportResetDsp();
    void onSupportClose();
    void onOverlayClosed (juce::Component* component);

    // --- Presets (EditorPresets.cpp) ---
    PresetController& getPresets() { return presets; }
    const PresetController& getPresets() const { return presets; }
    void setupPresets();
    void loadPreset (const ui::presets::Preset& preset);
    void stepPreset (int delta);
    int findPresetIndex (const juce::String& name) const;
    void refreshPresetSelector();
    void resetToInit();
    bool applyPreset (const ui::presets::Preset& preset, juce::AudioProcessor& processorToLoad);
    void onPresetsChanged();
    void onInitPreset();
    void onPreviousPreset();
    void onNextPreset();
    void onLoadPreset (int id);
    void scanUserPresets (std::vector<ui::presets::Preset>& presets);

    // --- Preset file actions (EditorPresetActions.cpp) ---
    void onSavePresetAs();
    void onRenamePreset();
    void onDuplicatePreset();
    void onDeletePreset();
    void onImportPreset();
    void onExportPreset();
    void promptPresetName (const juce::String& title, const juce::String& defaultName,
                           std::function<void (const juce::String&)> callback);
    void renamePresetFile (const juce::String& oldName, const juce::String& newName);
    void deletePresetFile (const juce::String& name);
    void savePresetFile (const juce::String& name, const juce::String& description);

    // --- Parts of the window, for the tests and benchmarks to find and drive ---
    BrackenmoorProcessor& getProcessor() const noexcept { return processor; }
    /** The frame; it exists for the editor's whole life. */
    ui_velmar::layout::PluginEditorScaffold* getScaffold() const noexcept { return scaffold.get(); }
    ui_velmar::controls::EditorCommandController& getCommandController() noexcept { return commandController; }
    juce::Component& getGlobalHolder() noexcept { return globalHolder; }
    /** Lane 0 is lane A, 1 lane B. */
    juce::Component& getLaneUpperHolder (size_t lane) noexcept { return laneUpperHolders[lane]; }
    juce::Component& getLaneLowerHolder (size_t lane) noexcept { return laneLowerHolders[lane]; }
    EqCurveView* getCurveView (size_t lane) const noexcept { return curveViews[lane].get(); }
    /** LO, MID, HI of lane A, then of lane B. */
    ControlArea* getBandSection (size_t section) const noexcept { return bandSections[section].get(); }
    /** Shelves in the order lane A low, lane A high, lane B low, lane B high. */
    KnobControl& getShelfGainKnob (size_t shelf) noexcept { return shelfGainKnobs[shelf]; }
    KnobControl& getShelfFreqKnob (size_t shelf) noexcept { return shelfFreqKnobs[shelf]; }
    OnOffButton& getShelfEnableButton (size_t shelf) noexcept { return shelfEnableButtons[shelf]; }
    KnobControl& getCharacterKnob() noexcept { return characterKnob; }
    /** The BROAD strip's buttons and labels, band 0..2 for LO, MID, HI. */
    OnOffButton* getBroadButton (size_t lane, size_t band) const noexcept { return broadButtons[lane][band].get(); }
    juce::Label& getBroadBandLabel (size_t lane, size_t band) noexcept { return broadBandLabels[lane][band]; }
    juce::Label& getBroadLabel() noexcept { return broadLabel; }
    juce::Label& getLaneLabel (size_t lane) noexcept { return lane == 0 ? laneALabel : laneBLabel; }
    ui_velmar::overlays::SlideInOverlay& getOverlay() noexcept { return overlay; }
    /** The open support panel, null when none is open. */
    ui_velmar::controls::SupportDiagnosticsPanel* getSupportPanel() const noexcept { return supportPanel.get(); }
    /** The scale the frame is drawn at, and the window area it fills. */
    float getContentScale() const noexcept { return contentScale; }
    juce::Rectangle<int> getContentBounds() const noexcept { return contentBounds; }
    bool isBeingDestroyed() const noexcept { return beingDestroyed; }

    /** Copy and paste go through this clipboard from now on; the system's until replaced. It must
        outlive the editor or be replaced before it goes. */
    void setSettingsClipboard (SettingsClipboard& clipboard) noexcept { settingsClipboard = &clipboard; }
    SettingsClipboard& getSettingsClipboard() const noexcept { return *settingsClipboard; }
    /** Every web link and folder of the menu and the support panel opens through this from now on. */
    void setDesktopOpener (platform::DesktopOpener opener) { desktopOpener = std::move (opener); }

private:
    // The declaration order is the teardown order in reverse and must not change.
    BrackenmoorProcessor& processor;
    ui_velmar::chrome::ResizeHandleLookAndFeel resizeGripLookAndFeel;
    std::unique_ptr<ui_velmar::layout::PluginEditorScaffold> scaffold;
    juce::Component globalHolder;
    std::array<juce::Component, 2> laneUpperHolders;
    std::array<juce::Component, 2> laneLowerHolders;
    ui_velmar::controls::EditorCommandController commandController;
    ABSlots abSlots;
    // Reads the live parameter values as a tree of the state's own shape, not copyState: gesture
    // callbacks arrive while the framework holds that parameter's listener lock, and a restore
    // holds the state lock while it takes listener locks; copyState here would take the two locks
    // in the opposite order.
    SnapshotHistory history { [this] { return processor.getCore().getLiveParameterTree(); } };
    // Copy and paste go through this; the system clipboard unless replaced.
    SettingsClipboard* settingsClipboard = &SettingsClipboard::system();
    ui_velmar::overlays::SlideInOverlay overlay;
    std::unique_ptr<ui_velmar::controls::SupportDiagnosticsPanel> supportPanel;
    PresetController presets { processor, makePresetHooks(), makeDesktopPresetActionServices (this) };
    // Shelf rows: lane A low, lane A high, lane B low, lane B high.
    std::array<juce::Label, 4> shelfTitleLabels;
    std::array<OnOffButton, 4> shelfEnableButtons;
    std::array<std::unique_ptr<ui_velmar::controls::ButtonParameterAttachment>, 4> shelfEnableAttachments;
    std::array<KnobControl, 4> shelfGainKnobs;
    std::array<std::unique_ptr<ParameterKnob>, 4> shelfGainAttachments;
    std::array<KnobControl, 4> shelfFreqKnobs;
    std::array<std::unique_ptr<ParameterKnob>, 4> shelfFreqAttachments;
    // LO, MID, HI of lane A, then of lane B.
    std::array<std::unique_ptr<ControlArea>, 6> bandSections;
    // Lane A view, lane B view.
    std::array<std::unique_ptr<EqCurveView>, 2> curveViews;
    KnobControl characterKnob;
    juce::Label broadLabel;
    juce::Label laneALabel;
    juce::Label laneBLabel;
    // [lane][band]: LO, MID, HI.
    std::array<std::array<juce::Label, 3>, 2> broadBandLabels;
    std::array<std::array<std::unique_ptr<OnOffButton>, 3>, 2> broadButtons;
    std::array<std::array<std::unique_ptr<ui_velmar::controls::ButtonParameterAttachment>, 3>, 2> broadAttachments;
    std::unique_ptr<ParameterKnob> characterAttachment;
    // [section][FREQ, GAIN, BW], sections as bandSections.
    std::array<std::array<std::unique_ptr<ParameterKnob>, 3>, 6> bandKnobAttachments;
    std::array<std::unique_ptr<ui_velmar::controls::ButtonParameterAttachment>, 6> bandEnableAttachments;
    juce::TooltipWindow tooltipWindow { this };
    // Read by posted work and by callbacks that may run on other threads.
    std::atomic<bool> beingDestroyed { false };
    float contentScale = 1.0f;
    juce::Rectangle<int> contentBounds;
    // Every web link and folder of the menu and the support panel opens through this one.
    platform::DesktopOpener desktopOpener;

    // Made before any listener goes live: the weak reference behind every SafePointer is
    // created lazily, and that creation must not race with a callback on another thread.
    juce::Component::SafePointer<BrackenmoorEditor> selfReference;
    // Writes the partner of a linked parameter after the change's notification (EditorReactions.cpp).
    LinkedParameterMirror linkMirror { processor.getValueTreeState(), &processor.getCore().getApplyGate() };

    // Reactions to parameter changes, left by the listeners as flags for the update they ask
    // for on the message thread, or for the timer's next tick (EditorReactions.cpp). They run
    // with at most one relayout a turn of the host's loop; what a sweep of the controls or a
    // relayout asks for waits for the next turn or tick.
    void runPendingReactions();
    void handleAsyncUpdate() override;
    void requestReactions();
    MessageLoopTurn::Budget relayoutBudget;
    std::atomic<bool> controlsRefreshPending { false };
    std::atomic<bool> linkRefreshPending { false };
    std::atomic<bool> autoGainRefreshPending { false };
    std::atomic<bool> msModeRefreshPending { false };
    // The frame's lanes changed (scaffold hooks): the whole layout follows.
    std::atomic<bool> layoutRefreshPending { false };
    std::atomic<std::uint32_t> pendingBandwidthTexts { 0 }; // one bit per band section

    // The tick's drawing: readouts, curves with their spectra, meters (EditorTimerAndKeys.cpp).
    // A host may keep a closed editor only hidden for the rest of the session; while its window
    // cannot be seen the tick skips this and keeps drawingPaused.
    void drawTick();
    void pauseDrawing();
    void resumeDrawing();
    bool catchUpIfSeen();
    void exposeBeat();
    // While drawing is paused, the first beat of the window's display timer (which an expose
    // starts again) comes before the window is painted: seen then, the editor catches up at once.
    void watchForExpose (bool shouldWatch);
    struct ExposeWatch final : juce::ComponentPeer::VBlankListener
    {
        explicit ExposeWatch (BrackenmoorEditor& e) : editor (e) {}
        void onVBlank() override { editor.exposeBeat(); }
        BrackenmoorEditor& editor;
    } exposeWatch { *this };
    juce::ComponentPeer* exposeWatchPeer = nullptr;
    // The controls are swept slowly while no editor can be seen.
    ui_velmar::controls::ParameterSweepViewer sweepViewer;
    MessageLoopTurn::Budget drawBudget;
    bool drawingPaused = false;
    // The tick's period, and its period while drawing is paused.
    static constexpr int tickMs = 33;
    static constexpr int unseenTickMs = 250;
    // One with no window (drawn for a picture) counts as seen; once it had one, it needs it.
    mutable bool hadWindow = false;
    // The editor's own window, once the window system said it no longer exists (its host
    // destroyed a window it was inside): not asked about again until the host attaches or shows
    // the editor anew (EditorTimerAndKeys.cpp).
    mutable void* goneWindow = nullptr;

    // The binding of a knob of this editor, in the lookup order of parameterIdForKnob; null for
    // any other component (EditorTimerAndKeys.cpp).
    ParameterKnob* knobBindingFor (const juce::Component* component) const;

    // One lane's holders in the lane card, and what they hold (EditorLayout.cpp).
    void placeLane (int lane);
    void layoutShelfStrip (int lane);
    void layoutBandRow (int lane);

    // What the preset controller reaches of the window (EditorPresets.cpp).
    PresetController::Hooks makePresetHooks();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrackenmoorEditor)
};
} // namespace harrowvane::brackenmoor
