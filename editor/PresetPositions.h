#pragma once

#include "presets/PresetLibrary.h"

#include <string>

namespace harrowvane::brackenmoor
{
/** What makes a preset the same one after the list is rebuilt: its name, its category and,
    for a user preset, its file. */
struct PresetIdentity
{
    std::string name;
    int category = ui::presets::Preset::userCategory;
    juce::File file;
};

/** The identity of the preset at position in the library's filtered list; false when there is none. */
bool identityAt (const ui::presets::PresetLibrary& library, int position, PresetIdentity& identity);

/** The position of a preset in the library's filtered list: the entry of the same category with
    the same name and file, else (the name may have been read differently) the same file, else
    the first of the same name. -1 when there is none. */
int findPresetPosition (const ui::presets::PresetLibrary& library, const PresetIdentity& identity);

/** The position of the record itself when the library owns it, else findPresetPosition of it. */
int positionOfPreset (const ui::presets::PresetLibrary& library, const ui::presets::Preset& preset);
} // namespace harrowvane::brackenmoor
