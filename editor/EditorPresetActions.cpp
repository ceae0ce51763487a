/*
 * Each preset command the editor exposes is a one-line forward to its presets member, with
 * arguments passed through unchanged and nothing added around the call.
 */
#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
// The file actions and the name prompt live in PresetController.
void BrackenmoorEditor::onSavePresetAs() { presets.saveAs(); }

void BrackenmoorEditor::onRenamePreset() { presets.rename(); }

void BrackenmoorEditor::onDuplicatePreset() { presets.duplicate(); }

void BrackenmoorEditor::onDeletePreset() { presets.remove(); }

void BrackenmoorEditor::onImportPreset() { presets.importFile(); }

void BrackenmoorEditor::onExportPreset() { presets.exportFile(); }

// The callback is handed on with std::move, so this function keeps no copy of its own to call.
void BrackenmoorEditor::promptPresetName (const juce::String& title,
                                          const juce::String& defaultName,
                                          std::function<void (const juce::String&)> callback)
{
    presets.promptName (title, defaultName, std::move (callback));
}

void BrackenmoorEditor::renamePresetFile (const juce::String& oldName, const juce::String& newName)
{
    presets.renameFile (oldName, newName);
}

// Deleting by name goes to deleteFile, while onDeletePreset goes to remove, which takes no name.
void BrackenmoorEditor::deletePresetFile (const juce::String& name) { presets.deleteFile (name); }

void BrackenmoorEditor::savePresetFile (const juce::String& name, const juce::String& description)
{
    presets.saveFile (name, description);
}
} // namespace harrowvane::brackenmoor
