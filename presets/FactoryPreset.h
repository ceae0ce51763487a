#pragma once

#include "core/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace harrowvane::ui::presets
{
/** One value a factory preset sets. Made from a parameter's table index, so an entry for a
    parameter that does not exist does not compile. */
struct FactoryPresetValue
{
    FactoryPresetValue (brackenmoor::ParameterIndex parameter, float value) noexcept
        : parameterId (brackenmoor::parameterId (parameter)), normalizedValue (value)
    {
    }

    const char* parameterId; // the parameter's id, the table's own string
    float normalizedValue;   // 0..1
};

/** A built-in preset: a name (its identity), a one-line description and the values it sets on
    top of the defaults. */
struct FactoryPreset
{
    juce::String name;
    juce::String description;
    std::vector<FactoryPresetValue> values;
};

/** The seven built-in presets, built once on first use (thread-safe), never changed. */
const std::vector<FactoryPreset>& getFactoryPresets();

/** The first entry whose name equals name exactly (case-sensitive), or null. */
const FactoryPreset* findFactoryPreset (const juce::String& name);

/** Builds the table from natural units through the parameter maps. */
std::vector<FactoryPreset> buildFactoryPresets();
} // namespace harrowvane::ui::presets
