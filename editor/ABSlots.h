#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>

namespace harrowvane::brackenmoor
{
/** Two complete settings to compare, slot A (0) and slot B (1), one of them active. The live
    parameters are the active setting; they are stored into the active slot only when the user
    switches away. Belongs to the editor window: not saved anywhere. Message thread only. */
class ABSlots
{
public:
    /** Both slots hold a deep copy of state; A is active. */
    void reset (const juce::ValueTree& state);

    int getActive() const { return active; }

    /** The settings a slot holds (slot clamped to 0..1); the active slot's as of the last switch. */
    const juce::ValueTree& get (int slot) const { return slots[(size_t) clampSlot (slot)]; }

    /** Switches to slot (clamped to 0..1): live goes into the slot being left, slot becomes active,
        and a deep copy of its settings is returned for the caller to apply. An invalid tree, and
        nothing changed, when slot is already active. */
    juce::ValueTree switchTo (int slot, const juce::ValueTree& live);

    static int clampSlot (int slot) { return slot < 0 ? 0 : (slot > 1 ? 1 : slot); }

private:
    std::array<juce::ValueTree, 2> slots;
    int active = 0;
};
} // namespace harrowvane::brackenmoor
