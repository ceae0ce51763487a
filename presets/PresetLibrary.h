#pragma once

#include "presets/Preset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

namespace harrowvane::ui::presets
{
/** The preset list model: owns the records, offers a filtered view of them and loads one into a
    processor. Beside each record it keeps the file the record was read from (an empty File for
    factory presets and presets made from the processor's state), so file actions reach the very
    file a user preset came from, whatever its name. */
class PresetLibrary
{
public:
    PresetLibrary() = default;
    PresetLibrary (const PresetLibrary&) = delete;
    PresetLibrary& operator= (const PresetLibrary&) = delete;

    /** Called after every change of the list, the search text, the filter mode or a favourite. */
    std::function<void()> onChanged;

    /** When set, replaces the default load. */
    std::function<bool (const Preset&, juce::AudioProcessor&)> loader;

    /** Replaces the list; nothing happens when it equals the current one field by field.
        files[i] is the file of presets[i]; missing entries mean no file. */
    void setPresets (std::vector<Preset>&& newPresets, std::vector<juce::File> files = {});
    void setPresets (const std::vector<Preset>& newPresets, std::vector<juce::File> files = {});

    void setSearchText (const juce::String& text);
    void setFilterMode (int mode);

    /** Borrowed pointers, valid until the next replacement of the list. */
    std::vector<Preset*> getFilteredPresets() const;

    /** Inverts the flag of an owned preset; false for null or a record the library does not own. */
    bool toggleFavourite (Preset* preset);

    /** The file an owned preset was read from; an empty File when it has none or is not owned. */
    juce::File getPresetFile (const Preset* preset) const;

    bool load (const Preset& preset, juce::AudioProcessor& processor);
    void addUserPresetFromState (const juce::String& name, juce::AudioProcessor& processor);

    const juce::String& getSearchText() const noexcept { return searchText; }
    int getFilterMode() const noexcept { return filterMode; }

private:
    bool equalsCurrentList (const std::vector<Preset>& other) const;
    void notifyChanged();

    std::vector<std::unique_ptr<Preset>> presets;
    std::vector<juce::File> presetFiles; // always the same length as presets
    juce::String searchText;
    int filterMode = 0;
};
} // namespace harrowvane::ui::presets
