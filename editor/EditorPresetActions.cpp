#include "editor/BrackenmoorEditor.h"

#include "editor/PresetPositions.h"
#include "platform/UserProfileFolder.h"
#include "presets/PresetFileActions.h"
#include "presets/PresetFileName.h"
#include "presets/UserPresetFolder.h"

namespace harrowvane::brackenmoor
{
namespace
{
using ui::presets::Preset;
using SafeEditor = juce::Component::SafePointer<BrackenmoorEditor>;

juce::String toJuce (const std::string& text)
{
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}

const Preset* presetAt (const ui::presets::PresetLibrary& library, int position)
{
    const auto presets = library.getFilteredPresets();
    return position >= 0 && position < (int) presets.size() ? presets[(size_t) position] : nullptr;
}

bool isAlive (const SafeEditor& editor)
{
    return editor != nullptr && ! editor->beingDestroyed;
}

// After a write into the folder the list is read again, and a preset written under name becomes
// current, even when a factory preset has its name. A failed write leaves the current preset.
void rescanSelecting (BrackenmoorEditor& editor, bool written, const juce::File& folder, const juce::String& name)
{
    editor.setupPresets();

    if (! written)
        return;

    editor.currentPresetIndex = findPresetPosition (editor.presetLibrary,
                                                    { name.toStdString(), Preset::userCategory, ui::presets::presetFileFor (folder, name) });
    editor.refreshPresetSelector();
}
} // namespace

void BrackenmoorEditor::onSavePresetAs()
{
    promptPresetName ("Save Preset As", "My Preset", [this] (const juce::String& name) { saveStateAsPreset (name); });
}

void BrackenmoorEditor::onDuplicatePreset()
{
    const auto* current = presetAt (presetLibrary, currentPresetIndex);

    if (current == nullptr)
        return;

    // The copy holds the current parameters, not the stored values of the preset it copies.
    promptPresetName ("Duplicate Preset", toJuce (current->name) + " Copy", [this] (const juce::String& name) {
        saveStateAsPreset (name);
    });
}

void BrackenmoorEditor::saveStateAsPreset (const juce::String& name)
{
    const auto folder = ui::presets::getUserPresetFolder();
    const auto saved = ui::presets::savePresetFile (folder,
                                                    processor.getValueTreeState(),
                                                    name,
                                                    {},
                                                    presetServices->fileOpener());
    rescanSelecting (*this, saved, folder, name);
}

void BrackenmoorEditor::onRenamePreset()
{
    const auto* current = presetAt (presetLibrary, currentPresetIndex);

    if (current == nullptr || current->category != Preset::userCategory)
        return;

    // The preset's own file, whatever its name: an imported file may be named freely.
    const auto oldName = toJuce (current->name);
    const auto file = presetLibrary.getPresetFile (current);

    promptPresetName ("Rename Preset", oldName, [this, oldName, file] (const juce::String& newName) {
        if (newName == oldName)
            return;

        const auto folder = ui::presets::getUserPresetFolder();
        const auto renamed = ui::presets::renamePresetFile (folder, file, newName, presetServices->fileOpener());
        rescanSelecting (*this, renamed, folder, newName);
    });
}

void BrackenmoorEditor::onDeletePreset()
{
    const auto* current = presetAt (presetLibrary, currentPresetIndex);

    if (current == nullptr || current->category != Preset::userCategory)
        return;

    const auto deleted = ui::presets::deletePresetFile (presetLibrary.getPresetFile (current));
    setupPresets();

    // The parameters stay as they are; only a preset that is really gone stops being current.
    if (deleted)
    {
        currentPresetIndex = -1;
        refreshPresetSelector();
    }
}

void BrackenmoorEditor::onImportPreset()
{
    presetFileChooser.reset();
    presetFileChooser = presetServices->launchFileChooser (
        "Import preset", {}, false, [safe = SafeEditor (this)] (const juce::FileChooser* chooser, const juce::File& chosen) {
            if (! isAlive (safe) || chooser == nullptr || chooser != safe->presetFileChooser.get())
                return;

            if (chosen.getFullPathName().isEmpty() || ! chosen.existsAsFile())
                return;

            // The content is examined by the scan, which lists the file only when it is a preset.
            ui::presets::importPresetFile (chosen, ui::presets::getUserPresetFolder(), safe->presetServices->fileOpener());
            safe->setupPresets();
            safe->refreshPresetSelector();
        });
}

void BrackenmoorEditor::onExportPreset()
{
    const auto* current = presetAt (presetLibrary, currentPresetIndex);

    if (current == nullptr)
        return;

    // Name and description as they are now, whatever the list holds when the dialog closes.
    const auto name = toJuce (current->name);
    const auto description = toJuce (current->description);
    const auto home = platform::userProfileFolder();
    const auto proposed = home.getFullPathName().isEmpty()
        ? juce::File()
        : home.getChildFile (ui::presets::sanitisePresetFileName (name) + ui::presets::presetFileExtension);

    presetFileChooser.reset();
    presetFileChooser = presetServices->launchFileChooser (
        "Export preset", proposed, true, [safe = SafeEditor (this), name, description] (const juce::FileChooser* chooser, const juce::File& chosen) {
            if (! isAlive (safe) || chooser == nullptr || chooser != safe->presetFileChooser.get())
                return;

            if (chosen.getFullPathName().isEmpty())
                return;

            // A file exported into the preset folder is a preset of the list from now on.
            if (ui::presets::exportPresetFile (chosen, safe->processor.getValueTreeState(), name, description, safe->presetServices->fileOpener()))
                safe->setupPresets();
        });
}

void BrackenmoorEditor::promptPresetName (const juce::String& title,
                                          const juce::String& defaultName,
                                          std::function<void (const juce::String&)> callback)
{
    namePrompt.reset();
    namePrompt = presetServices->showNamePrompt (
        title, defaultName, [safe = SafeEditor (this), callback = std::move (callback)] (const juce::Component* prompt, int result, const juce::String& text) {
            if (! isAlive (safe))
                return;

            // A prompt that a newer one replaced reports its closing late: it must not close,
            // nor answer for, the newer one.
            if (prompt == nullptr || prompt != safe->namePrompt.get())
                return;

            const auto name = text.trim();
            safe->namePrompt.reset();

            if (result == 1 && name.isNotEmpty() && callback)
                callback (name);
        });
}

void BrackenmoorEditor::renamePresetFile (const juce::String& oldName, const juce::String& newName)
{
    const auto position = findPresetPosition (presetLibrary, { oldName.toStdString(), Preset::userCategory, {} });

    if (const auto* preset = presetAt (presetLibrary, position))
        ui::presets::renamePresetFile (ui::presets::getUserPresetFolder(),
                                       presetLibrary.getPresetFile (preset),
                                       newName,
                                       presetServices->fileOpener());
}

void BrackenmoorEditor::deletePresetFile (const juce::String& name)
{
    const auto position = findPresetPosition (presetLibrary, { name.toStdString(), Preset::userCategory, {} });

    if (const auto* preset = presetAt (presetLibrary, position))
        ui::presets::deletePresetFile (presetLibrary.getPresetFile (preset));
}

void BrackenmoorEditor::savePresetFile (const juce::String& name, const juce::String& description)
{
    ui::presets::savePresetFile (ui::presets::getUserPresetFolder(),
                                 processor.getValueTreeState(),
                                 name,
                                 description,
                                 presetServices->fileOpener());
}
} // namespace harrowvane::brackenmoor
