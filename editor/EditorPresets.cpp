#include "editor/BrackenmoorEditor.h"

#include "editor/EqCurveView.h"
#include "editor/PresetPositions.h"
#include "presets/FactoryPreset.h"
#include "presets/PresetTree.h"
#include "presets/UserPresetFolder.h"
#include "presets/UserPresetScan.h"

namespace harrowvane::brackenmoor
{
namespace
{
using ui::presets::Preset;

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

juce::String nameOf (const Preset& preset)
{
    return juce::String::fromUTF8 (preset.name.data(), (int) preset.name.size());
}
} // namespace

void BrackenmoorEditor::setupPresets()
{
    // The current preset is found again by what it is: after the folder changed, its old
    // number may belong to another preset.
    PresetIdentity current;
    const auto hadCurrent = identityAt (presetLibrary, currentPresetIndex, current);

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
    presetLibrary.setPresets (std::move (presets), std::move (files));

    if (hadCurrent)
        currentPresetIndex = findPresetPosition (presetLibrary, current);

    if (currentPresetIndex < 0 || currentPresetIndex >= (int) presetLibrary.getFilteredPresets().size())
        currentPresetIndex = findPresetIndex (initPresetName);

    // Set once: a rescan can run inside the loader (a load that finds its file gone), and a
    // callback must not be replaced while it runs.
    if (! presetLibrary.loader)
        presetLibrary.loader = [this] (const Preset& preset, juce::AudioProcessor& target) { return applyPreset (preset, target); };
    if (! presetLibrary.onChanged)
        presetLibrary.onChanged = [this] { onPresetsChanged(); };

    refreshPresetSelector();
}

void BrackenmoorEditor::loadPreset (const ui::presets::Preset& preset)
{
    const auto name = nameOf (preset);
    auto& state = processor.getValueTreeState();

    if (preset.category == Preset::factoryCategory)
    {
        if (const auto* entry = ui::presets::findFactoryPreset (name))
        {
            processor.getUndoManager().beginNewTransaction ("Preset: " + name);
            beginHistoryGesture();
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

            for (auto& view : curveViews)
                if (view != nullptr)
                    view->updateCurve();

            endHistoryGesture();
        }
    }
    else
    {
        // A preset whose file went away since the scan is not applied from the old reading;
        // the list is brought up to date instead.
        if (const auto file = presetLibrary.getPresetFile (&preset); file != juce::File() && ! file.existsAsFile())
        {
            setupPresets();
            return;
        }

        const auto tree = ui::presets::decodePresetTree (preset);

        if (! tree.isValid())
            return;

        processor.getUndoManager().beginNewTransaction ("Preset: " + name);
        beginHistoryGesture();
        {
            // Link and M/S mode go back inside the same gated step.
            const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
            const LinkAndMode kept (state);

            // The one whole-state apply, with the repairs a host state restore gets.
            processor.getCore().applyParameterTree (tree);

            kept.restore();
        }

        for (auto& view : curveViews)
            if (view != nullptr)
                view->updateCurve();

        endHistoryGesture();
    }

    // The entry that was loaded becomes current, not the first one carrying its name.
    currentPresetIndex = positionOfPreset (presetLibrary, preset);
    refreshPresetSelector();
}

void BrackenmoorEditor::stepPreset (int delta)
{
    const auto presets = presetLibrary.getFilteredPresets();
    const auto count = (int) presets.size();

    if (count == 0)
        return;

    const auto target = currentPresetIndex < 0 ? 0 : currentPresetIndex + delta;
    const auto position = ((target % count) + count) % count;
    loadPreset (*presets[(size_t) position]);
}

int BrackenmoorEditor::findPresetIndex (const juce::String& name) const
{
    const auto wanted = name.toStdString();
    const auto presets = presetLibrary.getFilteredPresets();

    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i]->name == wanted)
            return (int) i;

    return -1;
}

void BrackenmoorEditor::refreshPresetSelector()
{
    const auto presets = presetLibrary.getFilteredPresets();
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
        entry.isCurrent = entry.id == currentPresetIndex;
        entry.favourite = preset.favourite;
        entries.push_back (std::move (entry));
    }

    const auto inRange = currentPresetIndex >= 0 && currentPresetIndex < (int) entries.size();
    const auto shownName = inRange ? entries[(size_t) currentPresetIndex].name : juce::String ("-");
    const auto count = (int) entries.size();

    if (scaffold == nullptr)
        return;

    auto& selector = scaffold->getPresetSelector();
    selector.setPresets (std::move (entries));
    // No current preset is shown as none in the strip and in the browser alike.
    selector.setCurrentPreset (inRange ? currentPresetIndex : -1, count, shownName);
    scaffold->setCurrentPresetName (shownName);
}

void BrackenmoorEditor::resetToInit()
{
    processor.getUndoManager().beginNewTransaction ("Initialize");
    beginHistoryGesture();

    // Unlike a preset load, this includes link, M/S mode and bypass. One gated step.
    {
        const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
        setEveryParameterToDefault (processor);
    }

    for (auto& view : curveViews)
        if (view != nullptr)
            view->updateCurve();

    currentPresetIndex = findPresetIndex (initPresetName);
    refreshPresetSelector();
    endHistoryGesture();
}

bool BrackenmoorEditor::applyPreset (const ui::presets::Preset& preset, juce::AudioProcessor&)
{
    loadPreset (preset);
    return true;
}

void BrackenmoorEditor::onPresetsChanged()
{
    refreshPresetSelector();
}

void BrackenmoorEditor::onInitPreset()
{
    resetToInit();
}

void BrackenmoorEditor::onPreviousPreset()
{
    stepPreset (-1);
}

void BrackenmoorEditor::onNextPreset()
{
    stepPreset (1);
}

void BrackenmoorEditor::onLoadPreset (int id)
{
    const auto presets = presetLibrary.getFilteredPresets();

    if (id >= 0 && id < (int) presets.size())
        loadPreset (*presets[(size_t) id]);
}

void BrackenmoorEditor::scanUserPresets (std::vector<ui::presets::Preset>& presets)
{
    std::vector<juce::File> files;
    ui::presets::scanUserPresets (ui::presets::getUserPresetFolder(), presets, files);
}
} // namespace harrowvane::brackenmoor
