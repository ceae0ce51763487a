/*
 * Keeps two settings trees for A/B comparison; switching stores the live tree into the slot being
 * left and returns a copy of the target.
 */
#include "editor/ABSlots.h"

namespace harrowvane::brackenmoor
{
void ABSlots::reset (const juce::ValueTree& state)
{
    slots[0] = state.createCopy();
    slots[1] = state.createCopy();
    active = 0;
}

juce::ValueTree ABSlots::switchTo (int slot, const juce::ValueTree& live)
{
    slot = clampSlot (slot);
    if (slot == active)
        return {};

    slots[(size_t) active] = live;
    active = slot;
    return slots[(size_t) slot].createCopy();
}
} // namespace harrowvane::brackenmoor
