/*
 * Maps presets to and from positions in the library's filtered list, so that a preset can be found
 * again after the list is rebuilt: identityAt captures the name, category and file at a position,
 * findPresetPosition searches for that identity, and positionOfPreset tries the record's own
 * address before searching by name.
 */
#include "editor/PresetPositions.h"

namespace harrowvane::brackenmoor
{
bool identityAt (const ui::presets::PresetLibrary& library, int position, PresetIdentity& identity)
{
    const auto presets = library.getFilteredPresets();

    if (position < 0 || position >= (int) presets.size())
        return false;

    const auto* preset = presets[(size_t) position];
    identity = { preset->name, preset->category, library.getPresetFile (preset) };
    return true;
}

int findPresetPosition (const ui::presets::PresetLibrary& library, const PresetIdentity& identity)
{
    const auto presets = library.getFilteredPresets();
    // A default File means no file was recorded, as for a name-only lookup, so both file-matching
    // passes are skipped.
    const auto hasFile = identity.file != juce::File();

    // Every pass requires the same category, byName and byFile add the name and file checks, and
    // the first match in list order wins.
    auto find = [&] (bool byName, bool byFile) {
        for (size_t i = 0; i < presets.size(); ++i)
        {
            const auto* preset = presets[i];

            if (preset->category != identity.category)
                continue;
            if (byName && preset->name != identity.name)
                continue;
            if (byFile && library.getPresetFile (preset) != identity.file)
                continue;

            return (int) i;
        }

        return -1;
    };

    if (hasFile)
    {
        if (const auto position = find (true, true); position >= 0)
            return position;
        if (const auto position = find (false, true); position >= 0)
            return position;
    }

    return find (true, false);
}

int positionOfPreset (const ui::presets::PresetLibrary& library, const ui::presets::Preset& preset)
{
    const auto presets = library.getFilteredPresets();

    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i] == &preset)
            return (int) i;

    return findPresetPosition (library, { preset.name, preset.category, {} });
}
} // namespace harrowvane::brackenmoor
