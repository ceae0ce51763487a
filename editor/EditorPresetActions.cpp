#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
void BrackenmoorEditor::onSavePresetAs() {}

void BrackenmoorEditor::onRenamePreset() {}

void BrackenmoorEditor::onDuplicatePreset() {}

void BrackenmoorEditor::onDeletePreset() {}

void BrackenmoorEditor::onImportPreset() {}

void BrackenmoorEditor::onExportPreset() {}

void BrackenmoorEditor::promptPresetName (const juce::String&, const juce::String&,
                                          std::function<void (const juce::String&)>)
{
}

void BrackenmoorEditor::renamePresetFile (const juce::String&, const juce::String&) {}

void BrackenmoorEditor::deletePresetFile (const juce::String&) {}

void BrackenmoorEditor::savePresetFile (const juce::String&, const juce::String&) {}
} // namespace harrowvane::brackenmoor
