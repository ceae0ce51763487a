#include "editor/PresetController.h"

#include "editor/BrackenmoorEditor.h"
#include "editor/ChannelLinkTables.h"
#include "editor/PresetPositions.h"
#include "platform/UserProfileFolder.h"
#include "presets/FactoryPreset.h"
#include "presets/PresetFileActions.h"
#include "presets/PresetFileName.h"
#include "presets/PresetTree.h"
#include "presets/UserPresetFolder.h"
#include "presets/UserPresetScan.h"

namespace harrowvane::brackenmoor
{
namespace
{
using ui::presets::Preset;
using SafeController = juce::WeakReference<PresetController>;

constexpr const char* initPresetName = "---- init ----";

void setNotifyingHost (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

/** Link and M/S mode as they are before a load, which puts them back afterwards. */
struct LinkAndMode
{
    explicit LinkAndMode (juce::AudioProcessorValueTreeState& stateToUse)
        : state (stateToUse)
    {
        if (auto* parameter = state.getParameter (parameterId (link)))
            linkValue = parameter->getValue();
        if (auto* parameter = state.getParameter (parameterId (msMode)))
            msModeValue = parameter->getValue();
    }

    void restore() const
    {
        if (auto* parameter = state.getParameter (parameterId (link)))
            setNotifyingHost (*parameter, linkValue);
        if (auto* parameter = state.getParameter (parameterId (msMode)))
            setNotifyingHost (*parameter, msModeValue);
    }

    juce::AudioProcessorValueTreeState& state;
    float linkValue = 1.0f;
    float msModeValue = 0.0f;
};

void setEveryParameterToDefault (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            setNotifyingHost (*ranged, ranged->getDefaultValue());
}

juce::String toJuce (const std::string& text)
{
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}

juce::String nameOf (const Preset& preset)
{
    return toJuce (preset.name);
}

void call (const std::function<void()>& hook)
{
    if (hook)
        hook();
}

const Preset* presetAt (const ui::presets::PresetLibrary& library, int position)
{
    const auto presets = library.getFilteredPresets();
    return position >= 0 && position < (int) presets.size() ? presets[(size_t) position] : nullptr;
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

} // namespace

PresetController::PresetController (BrackenmoorProcessor& processorToUse, Hooks hooksToUse, std::unique_ptr<PresetActionServices> servicesToUse)
    : processor (processorToUse),
      hooks (std::move (hooksToUse)),
      services (std::move (servicesToUse))
{
}

PresetController::~PresetController()
{
    closeWindows();
}

void PresetController::setServices (std::unique_ptr<PresetActionServices> newServices)
{
    services = std::move (newServices);
}

void PresetController::closeWindows()
{
    fileChooser.reset();
    namePrompt.reset();
}

// --- The list, stepping and loading ---

void PresetController::setup()
{
    // The current preset is found again by what it is: after the folder changed, its old
    // number may belong to another preset.
    PresetIdentity current;
    const auto hadCurrent = identityAt (library, currentIndex, current);

    std::vector<Preset> presets;

    for (const auto& entry : ui::presets::getFactoryPresets())
    {
        Preset preset;
        preset.name = entry.name.toStdString();
        preset.description = entry.description.toStdString();
        preset.category = Preset::factoryCategory;
        presets.push_back (std::move (preset));
    }

    std::vector<juce::File> files (presets.size());
    ui::presets::scanUserPresets (ui::presets::getUserPresetFolder(), presets, files);
    library.setPresets (std::move (presets), std::move (files));

    if (hadCurrent)
        currentIndex = findPresetPosition (library, current);

    if (currentIndex < 0 || currentIndex >= (int) library.getFilteredPresets().size())
        currentIndex = findIndex (initPresetName);

    // Set once: a rescan can run inside the loader (a load that finds its file gone), and a
    // callback must not be replaced while it runs.
    if (! library.loader)
        library.loader = [this] (const Preset& preset, juce::AudioProcessor& target) { return apply (preset, target); };
    if (! library.onChanged)
        library.onChanged = [this] { refreshSelector(); };

    refreshSelector();
}

void PresetController::load (const ui::presets::Preset& preset)
{
    const auto name = nameOf (preset);
    auto& state = processor.getValueTreeState();

    if (preset.category == Preset::factoryCategory)
    {
        if (const auto* entry = ui::presets::findFactoryPreset (name))
        {
            processor.getUndoManager().beginNewTransaction ("Preset: " + name);
            call (hooks.beginEdit);
            {
                // The audio keeps the old state until the last value is set.
                const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
                const LinkAndMode kept (state);

                setEveryParameterToDefault (processor);

                for (const auto& value : entry->values)
                    if (auto* parameter = state.getParameter (value.parameterId))
                        setNotifyingHost (*parameter, juce::jlimit (0.0f, 1.0f, value.normalizedValue));

                kept.restore();
            }

            call (hooks.afterLoad);
            call (hooks.endEdit);
        }
    }
    else
    {
        // A preset whose file went away since the scan is not applied from the old reading;
        // the list is brought up to date instead.
        if (const auto file = library.getPresetFile (&preset); file != juce::File() && ! file.existsAsFile())
        {
            setup();
            return;
        }

        const auto tree = ui::presets::decodePresetTree (preset);

        if (! tree.isValid())
            return;

        processor.getUndoManager().beginNewTransaction ("Preset: " + name);
        call (hooks.beginEdit);
        {
            // Link and M/S mode go back inside the same gated step.
            const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
            const LinkAndMode kept (state);

            // The one whole-state apply, with the repairs a host state restore gets.
            processor.getCore().applyParameterTree (tree);

            kept.restore();
        }

        call (hooks.afterLoad);
        call (hooks.endEdit);
    }

    // The entry that was loaded becomes current, not the first one carrying its name.
    currentIndex = positionOfPreset (library, preset);
    refreshSelector();
}

void PresetController::step (int delta)
{
    const auto presets = library.getFilteredPresets();
    const auto count = (int) presets.size();

    if (count == 0)
        return;

    const auto target = currentIndex < 0 ? 0 : currentIndex + delta;
    const auto position = ((target % count) + count) % count;
    load (*presets[(size_t) position]);
}

int PresetController::findIndex (const juce::String& name) const
{
    const auto wanted = name.toStdString();
    const auto presets = library.getFilteredPresets();

    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i]->name == wanted)
            return (int) i;

    return -1;
}

void PresetController::refreshSelector()
{
    const auto presets = library.getFilteredPresets();
    std::vector<ui_velmar::controls::PresetSelector::Entry> entries;
    entries.reserve (presets.size());

    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto& preset = *presets[i];
        ui_velmar::controls::PresetSelector::Entry entry;
        entry.id = (int) i;
        entry.name = nameOf (preset);
        entry.description = juce::String::fromUTF8 (preset.description.data(), (int) preset.description.size());
        entry.source = preset.category == Preset::factoryCategory ? 1 : preset.category == 3 ? 4
                                                                                             : 2;
        entry.isCurrent = entry.id == currentIndex;
        entry.favourite = preset.favourite;
        entries.push_back (std::move (entry));
    }

    const auto inRange = currentIndex >= 0 && currentIndex < (int) entries.size();
    const auto shownName = inRange ? entries[(size_t) currentIndex].name : juce::String ("-");
    const auto count = (int) entries.size();

    auto* selector = hooks.selector ? hooks.selector() : nullptr;

    if (selector == nullptr)
        return;

    selector->setPresets (std::move (entries));
    // No current preset is shown as none in the strip and in the browser alike.
    selector->setCurrentPreset (inRange ? currentIndex : -1, count, shownName);
    if (hooks.showCurrentName)
        hooks.showCurrentName (shownName);
}

void PresetController::resetToInit()
{
    processor.getUndoManager().beginNewTransaction ("Initialize");
    call (hooks.beginEdit);

    // Unlike a preset load, this includes link, M/S mode and bypass. One gated step.
    {
        const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
        setEveryParameterToDefault (processor);
    }

    call (hooks.afterLoad);

    currentIndex = findIndex (initPresetName);
    refreshSelector();
    call (hooks.endEdit);
}

bool PresetController::apply (const ui::presets::Preset& preset, juce::AudioProcessor&)
{
    load (preset);
    return true;
}

void PresetController::loadAt (int id)
{
    const auto presets = library.getFilteredPresets();

    if (id >= 0 && id < (int) presets.size())
        load (*presets[(size_t) id]);
}

void PresetController::scanUserPresets (std::vector<ui::presets::Preset>& presets)
{
    std::vector<juce::File> files;
    ui::presets::scanUserPresets (ui::presets::getUserPresetFolder(), presets, files);
}

// --- File actions ---

// The browser's file actions work on the entry it shows as selected, which need not be the
// preset that is loaded: the user sees that entry's name when clicking.
int PresetController::selectedPosition() const
{
    auto* selector = hooks.selector ? hooks.selector() : nullptr;

    if (selector == nullptr)
        return -1;

    const auto* entry = selector->selectedEntry();
    return entry != nullptr ? entry->id : -1;
}

// After a write into the folder the list is read again, and the browser shows the preset written
// under name, even when a factory preset has its name. It becomes current when it holds what is
// loaded; otherwise the current preset stays the one it was. A failed write changes neither.
void PresetController::rescanSelecting (bool written, const juce::File& folder, const juce::String& name, bool makeCurrent)
{
    setup();

    if (! written)
        return;

    const auto position = findPresetPosition (library,
                                              { name.toStdString(), Preset::userCategory, ui::presets::presetFileFor (folder, name) });

    if (makeCurrent)
    {
        currentIndex = position;
        refreshSelector();
    }

    auto* selector = hooks.selector ? hooks.selector() : nullptr;

    if (selector != nullptr && position >= 0)
        selector->selectPreset (position);
}

void PresetController::saveAs()
{
    promptName ("Save Preset As", "My Preset", [this] (const juce::String& name) { saveStateAsPreset (name); });
}

void PresetController::duplicate()
{
    const auto position = selectedPosition();
    const auto* selected = presetAt (library, position);

    if (selected == nullptr)
        return;

    // A copy of the loaded preset holds the current parameters, edits included; a copy of another
    // preset holds that preset's stored values (read now, as the list showed it).
    if (position == currentIndex)
    {
        promptName ("Duplicate Preset", toJuce (selected->name) + " Copy", [this] (const juce::String& name) {
            saveStateAsPreset (name);
        });
        return;
    }

    const auto tree = storedParameterTree (processor, *selected);

    if (! tree.isValid())
        return;

    promptName ("Duplicate Preset", toJuce (selected->name) + " Copy", [this, tree] (const juce::String& name) {
        const auto folder = ui::presets::getUserPresetFolder();
        const auto saved = ui::presets::savePresetTreeFile (folder, tree, name, {}, services->fileOpener());
        rescanSelecting (saved, folder, name, false);
    });
}

void PresetController::saveStateAsPreset (const juce::String& name)
{
    const auto folder = ui::presets::getUserPresetFolder();
    const auto saved = ui::presets::savePresetFile (folder,
                                                    processor.getValueTreeState(),
                                                    name,
                                                    {},
                                                    services->fileOpener());
    rescanSelecting (saved, folder, name, true);
}

void PresetController::rename()
{
    const auto position = selectedPosition();
    const auto* selected = presetAt (library, position);

    if (selected == nullptr || selected->category != Preset::userCategory)
        return;

    // The preset's own file, whatever its name: an imported file may be named freely.
    const auto oldName = toJuce (selected->name);
    const auto file = library.getPresetFile (selected);
    const auto wasCurrent = position == currentIndex;

    promptName ("Rename Preset", oldName, [this, oldName, file, wasCurrent] (const juce::String& newName) {
        if (newName == oldName)
            return;

        const auto folder = ui::presets::getUserPresetFolder();
        const auto renamed = ui::presets::renamePresetFile (folder, file, newName, services->fileOpener());
        rescanSelecting (renamed, folder, newName, wasCurrent);
    });
}

void PresetController::remove()
{
    const auto position = selectedPosition();
    const auto* selected = presetAt (library, position);

    if (selected == nullptr || selected->category != Preset::userCategory)
        return;

    const auto wasCurrent = position == currentIndex;
    const auto deleted = ui::presets::deletePresetFile (library.getPresetFile (selected));
    setup();

    // The parameters stay as they are; only a current preset that is really gone stops being
    // current (the rescan finds any other current preset again).
    if (deleted && wasCurrent)
    {
        currentIndex = -1;
        refreshSelector();
    }
}

void PresetController::importFile()
{
    fileChooser.reset();
    fileChooser = services->launchFileChooser (
        "Import preset", {}, false, [safe = SafeController (this)] (const juce::FileChooser* chooser, const juce::File& chosen) {
            if (safe == nullptr || chooser == nullptr || chooser != safe->fileChooser.get())
                return;

            if (chosen.getFullPathName().isEmpty() || ! chosen.existsAsFile())
                return;

            // The content is examined by the scan, which lists the file only when it is a preset.
            ui::presets::importPresetFile (chosen, ui::presets::getUserPresetFolder(), safe->services->fileOpener());
            safe->setup();
            safe->refreshSelector();
        });
}

void PresetController::exportFile()
{
    const auto position = selectedPosition();
    const auto* selected = presetAt (library, position);

    if (selected == nullptr)
        return;

    // The loaded preset is exported with the parameters as they are when the dialog closes; any
    // other preset with its stored values, read now.
    juce::ValueTree stored;

    if (position != currentIndex)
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

    fileChooser.reset();
    fileChooser = services->launchFileChooser (
        "Export preset", proposed, true, [safe = SafeController (this), name, description, stored] (const juce::FileChooser* chooser, const juce::File& chosen) {
            if (safe == nullptr || chooser == nullptr || chooser != safe->fileChooser.get())
                return;

            if (chosen.getFullPathName().isEmpty())
                return;

            // A file exported into the preset folder is a preset of the list from now on.
            const auto tree = stored.isValid() ? stored : safe->processor.getValueTreeState().copyState();

            if (ui::presets::exportPresetTreeFile (chosen, tree, name, description, safe->services->fileOpener()))
                safe->setup();
        });
}

void PresetController::promptName (const juce::String& title,
                                   const juce::String& defaultName,
                                   std::function<void (const juce::String&)> callback)
{
    namePrompt.reset();
    namePrompt = services->showNamePrompt (
        title, defaultName, [safe = SafeController (this), callback = std::move (callback)] (const juce::Component* prompt, int result, const juce::String& text) {
            // A late answer from a window whose controller is gone changes nothing.
            if (safe == nullptr)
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

void PresetController::renameFile (const juce::String& oldName, const juce::String& newName)
{
    const auto position = findPresetPosition (library, { oldName.toStdString(), Preset::userCategory, {} });

    if (const auto* preset = presetAt (library, position))
        ui::presets::renamePresetFile (ui::presets::getUserPresetFolder(),
                                       library.getPresetFile (preset),
                                       newName,
                                       services->fileOpener());
}

void PresetController::deleteFile (const juce::String& name)
{
    const auto position = findPresetPosition (library, { name.toStdString(), Preset::userCategory, {} });

    if (const auto* preset = presetAt (library, position))
        ui::presets::deletePresetFile (library.getPresetFile (preset));
}

void PresetController::saveFile (const juce::String& name, const juce::String& description)
{
    ui::presets::savePresetFile (ui::presets::getUserPresetFolder(),
                                 processor.getValueTreeState(),
                                 name,
                                 description,
                                 services->fileOpener());
}
} // namespace harrowvane::brackenmoor
