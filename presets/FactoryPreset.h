#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace harrowvane::ui::presets
{
/** One value a factory preset sets. */
struct FactoryPresetValue
{
    const char* parameterId; // a parameter id, pointing at a string constant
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
