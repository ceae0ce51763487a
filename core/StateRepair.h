#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace harrowvane::brackenmoor
{
/** Sets every parameter entry ("id" naming a parameter) whose "value" is not finite back to that
    parameter's default, in the whole tree. A "value" held as text counts by the number it reads
    as, because trees that came through XML hold their numbers as text. */
void repairNonFiniteValues (juce::ValueTree& tree);

/** Removes repeated parameter entries so that the first entry of each parameter id wins, in the
    whole tree. Repeated ids that name no parameter stay. */
void removeDuplicateParameters (juce::ValueTree& tree);
} // namespace harrowvane::brackenmoor
