/*
 * Builds the callbacks through which PresetController reaches back into the editor, and forwards
 * every other preset call to it.
 */
#include "editor/BrackenmoorEditor.h"

#include "editor/EqCurveView.h"

namespace harrowvane::brackenmoor
{
// The preset list, stepping, loading and reset to init live in PresetController; the editor
// brackets its loads with a history gesture and shows the list in the header's selector.
PresetController::Hooks BrackenmoorEditor::makePresetHooks()
{
    PresetController::Hooks hooks;
    // Every hook captures this, so a hook is valid only while the editor lives.
    hooks.beginEdit = [this] { beginHistoryGesture(); };
    hooks.endEdit = [this] { endHistoryGesture(); };
    hooks.afterLoad = [this] {
        // Every curve view is refreshed after a load, hidden ones included, so that a lane shown
        // later already draws the loaded curve; empty slots are skipped.
        for (auto& view : curveViews)
            if (view != nullptr)
                view->updateCurve();
    };
    // Returns nullptr when there is no scaffold, so the controller has to expect a missing
    // selector.
    hooks.selector = [this]() -> ui_velmar::controls::PresetSelector* {
        return scaffold != nullptr ? &scaffold->getPresetSelector() : nullptr;
    };
    hooks.showCurrentName = [this] (const juce::String& name) {
        // Without a scaffold the name is not shown anywhere.
        if (scaffold != nullptr)
            scaffold->setCurrentPresetName (name);
    };
    return hooks;
}

void BrackenmoorEditor::setupPresets() { presets.setup(); }

void BrackenmoorEditor::loadPreset (const ui::presets::Preset& preset) { presets.load (preset); }

void BrackenmoorEditor::stepPreset (int delta) { presets.step (delta); }

int BrackenmoorEditor::findPresetIndex (const juce::String& name) const { return presets.findIndex (name); }

void BrackenmoorEditor::refreshPresetSelector() { presets.refreshSelector(); }

void BrackenmoorEditor::resetToInit() { presets.resetToInit(); }

bool BrackenmoorEditor::applyPreset (const ui::presets::Preset& preset, juce::AudioProcessor& processorToLoad)
{
    return presets.apply (preset, processorToLoad);
}

// Reaches the same refresh as refreshPresetSelector, just as onInitPreset reaches the same call as
// resetToInit.
void BrackenmoorEditor::onPresetsChanged() { presets.refreshSelector(); }

void BrackenmoorEditor::onInitPreset() { presets.resetToInit(); }

// Previous and next are steps of -1 and +1 through the same step call that stepPreset uses.
void BrackenmoorEditor::onPreviousPreset() { presets.step (-1); }

void BrackenmoorEditor::onNextPreset() { presets.step (1); }

void BrackenmoorEditor::onLoadPreset (int id) { presets.loadAt (id); }

void BrackenmoorEditor::scanUserPresets (std::vector<ui::presets::Preset>& list) { presets.scanUserPresets (list); }
} // namespace harrowvane::brackenmoor
