#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace harrowvane::brackenmoor
{
/** Replaces the whole parameter state with a stored parameter tree; host state restore and
    preset loading share it.

    Every parameter first goes back to its default (a copy of defaultState). When parameterTree
    is usable - valid, of defaultState's type ignoring letter case, with at least one child that
    carries an "id" - a deep copy of it, retyped to defaultState's exact type, with non-finite
    values repaired and duplicate entries removed, replaces the state. A parameter the tree does
    not name stays at its default. On any exception the state is the defaults again.

    Each replacement empties the state's undo history. Returns whether the tree was applied. */
bool applyParameterTree (juce::AudioProcessorValueTreeState& state,
                         const juce::ValueTree& defaultState,
                         const juce::ValueTree& parameterTree);
} // namespace harrowvane::brackenmoor
