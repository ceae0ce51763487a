#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
void BrackenmoorEditor::setupPresets() {}

void BrackenmoorEditor::loadPreset (const ui::presets::Preset&) {}

void BrackenmoorEditor::stepPreset (int) {}

int BrackenmoorEditor::findPresetIndex (const juce::String&) const
{
    return -1;
}

void BrackenmoorEditor::refreshPresetSelector() {}

void BrackenmoorEditor::resetToInit() {}

bool BrackenmoorEditor::applyPreset (const ui::presets::Preset&, juce::AudioProcessor&)
{
    return false;
}

void BrackenmoorEditor::onPresetsChanged() {}

void BrackenmoorEditor::onInitPreset() {}

void BrackenmoorEditor::onPreviousPreset() {}

void BrackenmoorEditor::onNextPreset() {}

void BrackenmoorEditor::onLoadPreset (int) {}

void BrackenmoorEditor::scanUserPresets (std::vector<ui::presets::Preset>&) {}
} // namespace harrowvane::brackenmoor
