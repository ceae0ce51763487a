#pragma once

#include "core/ParameterTreeApply.h"
#include "presets/Preset.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace harrowvane::ui::presets
{
/** The parameter tree a user preset stores: its state text decoded, parsed within the preset
    input limits and turned into a tree. An invalid tree when any step fails or the tree is not
    a "BrackenmoorParams" tree (letter case aside). */
juce::ValueTree decodePresetTree (const Preset& preset);

/** Applies a user preset's parameter tree the way a host state restore applies one
    (applyParameterTree, inside the processor's gate): the tree retyped to the state's own type,
    non-finite values at their defaults, the first of duplicate entries, missing parameters at
    their defaults, all in one step. Nothing changes and false is returned when the preset's tree
    cannot be decoded; a decoded tree that names no parameter leaves every parameter at its
    default (false as well). */
bool applyPresetTree (juce::AudioProcessorValueTreeState& state,
                      const juce::ValueTree& defaultState,
                      const Preset& preset,
                      brackenmoor::ParameterApplyGate& gate);
} // namespace harrowvane::ui::presets
