#pragma once

#include "ui_kit/presets/PresetSelector.h"

namespace harrowvane::testing
{
// A preset list entry with only the fields every selector test needs; tests that show the
// preset's details fill in the rest.
inline ui_velmar::controls::PresetSelector::Entry makePresetEntry (int id, const juce::String& name, int source = 1)
{
    ui_velmar::controls::PresetSelector::Entry e;
    e.id = id;
    e.name = name;
    e.source = source;
    return e;
}
} // namespace harrowvane::testing
