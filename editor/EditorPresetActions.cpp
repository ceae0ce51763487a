#include "editor/BrackenmoorEditor.h"
#include "editor/ChannelLinkTables.h"

#include "editor/PresetPositions.h"
#include "platform/UserProfileFolder.h"
#include "presets/FactoryPreset.h"
#include "presets/PresetFileActions.h"
#include "presets/PresetFileName.h"
#include "presets/PresetTree.h"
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

// The browser's file actions work on the entry it shows as selected, which need not be the
// preset that is loaded: the user sees that entry's name when clicking.
int selectedPosition (const BrackenmoorEditor& editor)
{
    if (editor.scaffold == nullptr)
        return -1;

    const auto* entry = editor.scaffold->getPresetSelector().selectedEntry();
    return entry != nullptr ? entry->id : -1;
}

// The values a preset stores: a factory preset's values on top of the defaults, a user preset's
// tree as its file holds it. Invalid when they cannot be read.
juce::ValueTree storedParameterTree (BrackenmoorProcessor& processor, const Preset& preset)
{
    if (preset.category != Preset::factoryCategory)
        return ui::presets::decodePresetTree (preset);

    const auto* factory = ui::presets::findFactoryPreset (toJuce (preset.name));

    if (factory == nullptr)
        return {};

    auto tree = processor.getCore().getDefaultState().createCopy();
    auto& state = processor.getValueTreeState();

    for (const auto& value : factory->values)
    {
        auto* parameter = state.getParameter (value.parameterId);
        auto child = tree.getChildWithProperty ("id", juce::String (value.parameterId));

        if (parameter != nullptr && child.isValid())
            child.setProperty ("value", parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, value.normalizedValue)), nullptr);
    }

    // Loaded while the lanes are linked, the preset's lane A values reach lane B as well.
    if (auto* linkSwitch = state.getParameter (parameterId (link)); linkSwitch != nullptr && linkSwitch->getValue() >= 0.5f)
    {
        for (const auto& [laneA, laneB] : channellink::linkedPairs)
        {
            const auto from = tree.getChildWithProperty ("id", juce::String (parameterId (laneA)));
            auto to = tree.getChildWithProperty ("id", juce::String (parameterId (laneB)));

            if (from.isValid() && to.isValid())
                to.setProperty ("value", from.getProperty ("value"), nullptr);
        }
    }

    return tree;
}

bool isAlive (const SafeEditor& editor)
{
    return editor != nullptr && ! editor->beingDestroyed;
}

// After a write into the folder the list is read again, and the browser shows the preset written
// under name, even when a factory preset has its name. It becomes current when it holds what is
// loaded; otherwise the current preset stays the one it was. A failed write changes neither.
void rescanSelecting (BrackenmoorEditor& editor, bool written, const juce::File& folder, const juce::String& name, bool makeCurrent)
{
    editor.setupPresets();

    if (! written)
        return;

    const auto position = findPresetPosition (editor.presetLibrary,
                                              { name.toStdString(), Preset::userCategory, ui::presets::presetFileFor (folder, name) });

    if (makeCurrent)
    {
        editor.currentPresetIndex = position;
        editor.refreshPresetSelector();
    }

    if (editor.scaffold != nullptr && position >= 0)
        editor.scaffold->getPresetSelector().selectPreset (position);
}
} // namespace

void BrackenmoorEditor::onSavePresetAs()
{
    promptPresetName ("Save Preset As", "My Preset", [this] (const juce::String& name) { saveStateAsPreset (name); });
}

void BrackenmoorEditor::onDuplicatePreset()
{
    const auto position = selectedPosition (*this);
    const auto* selected = presetAt (presetLibrary, position);

    if (selected == nullptr)
        return;

    // A copy of the loaded preset holds the current parameters, edits included; a copy of another
    // preset holds that preset's stored values (read now, as the list showed it).
    if (position == currentPresetIndex)
    {
        promptPresetName ("Duplicate Preset", toJuce (selected->name) + " Copy", [this] (const juce::String& name) {
            saveStateAsPreset (name);
        });
        return;
    }

    const auto tree = storedParameterTree (processor, *selected);

    if (! tree.isValid())
        return;

    promptPresetName ("Duplicate Preset", toJuce (selected->name) + " Copy", [this, tree] (const juce::String& name) {
        const auto folder = ui::presets::getUserPresetFolder();
        const auto saved = ui::presets::savePresetTreeFile (folder, tree, name, {}, presetServices->fileOpener());
        rescanSelecting (*this, saved, folder, name, false);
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
    rescanSelecting (*this, saved, folder, name, true);
}

void BrackenmoorEditor::onRenamePreset()
{
    const auto position = selectedPosition (*this);
    const auto* selected = presetAt (presetLibrary, position);

    if (selected == nullptr || selected->category != Preset::userCategory)
        return;

    // The preset's own file, whatever its name: an imported file may be named freely.
    const auto oldName = toJuce (selected->name);
    const auto file = presetLibrary.getPresetFile (selected);
    const auto wasCurrent = position == currentPresetIndex;

    promptPresetName ("Rename Preset", oldName, [this, oldName, file, wasCurrent] (const juce::String& newName) {
        if (newName == oldName)
            return;

        const auto folder = ui::presets::getUserPresetFolder();
        const auto renamed = ui::presets::renamePresetFile (folder, file, newName, presetServices->fileOpener());
        rescanSelecting (*this, renamed, folder, newName, wasCurrent);
    });
}

void BrackenmoorEditor::onDeletePreset()
{
    const auto position = selectedPosition (*this);
    const auto* selected = presetAt (presetLibrary, position);

    if (selected == nullptr || selected->category != Preset::userCategory)
        return;

    const auto wasCurrent = position == currentPresetIndex;
    const auto deleted = ui::presets::deletePresetFile (presetLibrary.getPresetFile (selected));
    setupPresets();

    // The parameters stay as they are; only a current preset that is really gone stops being
    // current (the rescan finds any other current preset again).
    if (deleted && wasCurrent)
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
    const auto position = selectedPosition (*this);
    const auto* selected = presetAt (presetLibrary, position);

    if (selected == nullptr)
        return;

    // The loaded preset is exported with the parameters as they are when the dialog closes; any
    // other preset with its stored values, read now.
    juce::ValueTree stored;

    if (position != currentPresetIndex)
    {
        stored = storedParameterTree (processor, *selected);

        if (! stored.isValid())
            return;
    }

    // Name and description as they are now, whatever the list holds when the dialog closes.
    const auto name = toJuce (selected->name);
    const auto description = toJuce (selected->description);
    const auto home = platform::userProfileFolder();
    const auto proposed = home.getFullPathName().isEmpty()
        ? juce::File()
        : home.getChildFile (ui::presets::sanitisePresetFileName (name) + ui::presets::presetFileExtension);

    presetFileChooser.reset();
    presetFileChooser = presetServices->launchFileChooser (
        "Export preset", proposed, true, [safe = SafeEditor (this), name, description, stored] (const juce::FileChooser* chooser, const juce::File& chosen) {
            if (! isAlive (safe) || chooser == nullptr || chooser != safe->presetFileChooser.get())
                return;

            if (chosen.getFullPathName().isEmpty())
                return;

            // A file exported into the preset folder is a preset of the list from now on.
            const auto tree = stored.isValid() ? stored : safe->processor.getValueTreeState().copyState();

            if (ui::presets::exportPresetTreeFile (chosen, tree, name, description, safe->presetServices->fileOpener()))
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
