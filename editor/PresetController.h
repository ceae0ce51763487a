#pragma once

#include "core/BrackenmoorProcessor.h"
#include "editor/PresetActionServices.h"
#include "presets/Preset.h"
#include "presets/PresetLibrary.h"
#include "ui_kit/presets/PresetSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace harrowvane::brackenmoor
{
/** The editor's preset state and actions: the preset list (factory presets, then the user
    folder's), which of them is current, loading and stepping, reset to init, and the file
    actions with their name prompt and file dialogs.

    It reaches the window only through its hooks: the history gesture around every load, the
    curve refresh after it, and the preset selector and header name that show the list (none
    before the window has them). Message thread only. */
class PresetController
{
public:
    struct Hooks
    {
        /** Bracket every load and reset: one undo step of the editor's history. */
        std::function<void()> beginEdit, endEdit;
        /** After parameters changed through a load or reset. */
        std::function<void()> afterLoad;
        /** The selector that shows the list; null while there is none. */
        std::function<ui_velmar::controls::PresetSelector*()> selector;
        /** Shows the current preset's name ("-" for none) in the header. */
        std::function<void (const juce::String&)> showCurrentName;
    };

    PresetController (BrackenmoorProcessor& processor, Hooks hooks, std::unique_ptr<PresetActionServices> services);
    ~PresetController();

    // --- The list, stepping and loading ---
    /** Reads the list again; the current preset is found again by what it is. */
    void setup();
    void load (const ui::presets::Preset& preset);
    void step (int delta);
    /** The position of the first preset with this name in the list; -1 for none. */
    int findIndex (const juce::String& name) const;
    void refreshSelector();
    void resetToInit();
    /** The library's loader: loads preset into this controller's processor. */
    bool apply (const ui::presets::Preset& preset, juce::AudioProcessor& processorToLoad);
    /** Loads the preset at the selector's id (its list position); an id out of range does nothing. */
    void loadAt (int id);
    void scanUserPresets (std::vector<ui::presets::Preset>& presets);

    // --- File actions on the entry the selector shows as selected ---
    void saveAs();
    void rename();
    void duplicate();
    void remove();
    void importFile();
    void exportFile();
    void promptName (const juce::String& title, const juce::String& defaultName, std::function<void (const juce::String&)> callback);
    void renameFile (const juce::String& oldName, const juce::String& newName);
    void deleteFile (const juce::String& name);
    void saveFile (const juce::String& name, const juce::String& description);

    /** Closes the name prompt and the file dialog; their late answers are ignored. */
    void closeWindows();

    /** The current preset's position in the list; -1 for none. */
    int getCurrentIndex() const { return currentIndex; }
    void setCurrentIndex (int position) { currentIndex = position; }
    const ui::presets::PresetLibrary& getLibrary() const { return library; }

    /** The open name prompt and file dialog, null when none is open. */
    juce::Component* getNamePrompt() const { return namePrompt.get(); }
    juce::FileChooser* getFileChooser() const { return fileChooser.get(); }

    /** The prompt, dialogs and file streams the actions use from now on. */
    void setServices (std::unique_ptr<PresetActionServices> newServices);

private:
    void saveStateAsPreset (const juce::String& name);
    /** The list position of the entry the selector shows as selected; -1 for none. */
    int selectedPosition() const;
    void rescanSelecting (bool written, const juce::File& folder, const juce::String& name, bool makeCurrent);

    BrackenmoorProcessor& processor;
    Hooks hooks;
    ui::presets::PresetLibrary library;
    int currentIndex = -1;
    std::unique_ptr<PresetActionServices> services;
    // The open name prompt; a component, so that the headless tests can stand in for the window.
    std::unique_ptr<juce::Component> namePrompt;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetController)
    JUCE_DECLARE_NON_COPYABLE (PresetController)
};
} // namespace harrowvane::brackenmoor
