#pragma once

#include "plugin/clap/ClapAbi.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <vector>

namespace harrowvane::brackenmoor::clap
{
// Maps the processor's parameters to the ids a CLAP host stores in its projects and automation.
// An id is a hash of the parameter's string id, so it stays the same when parameters are
// added, removed or reordered in later versions.
class ClapParameterIds
{
public:
    ClapParameterIds() = default;

    // Builds the map for the processor's parameters in their order. Allocates: main thread only.
    void build (const juce::Array<juce::AudioProcessorParameter*>& parameters);

    int size() const noexcept { return (int) idsByIndex.size(); }

    clap_id idForIndex (int index) const noexcept;

    // -1 when no parameter has this id. Allocation-free, safe on the audio thread.
    int indexForId (clap_id id) const noexcept;

    // True when two string ids hashed to the same value and one had to be moved on.
    bool hadCollisions() const noexcept { return collisions; }

    // 32-bit FNV-1a of the UTF-8 string id; never CLAP_INVALID_ID.
    static clap_id hashStringId (const juce::String& stringId) noexcept;

    // The parameter's own string id, or a positional stand-in for parameters without one.
    static juce::String stringIdOf (const juce::AudioProcessorParameter& parameter, int index);

private:
    struct Entry
    {
        clap_id id;
        int index;
    };

    std::vector<clap_id> idsByIndex;
    std::vector<Entry> sortedById;
    bool collisions = false;
};
} // namespace harrowvane::brackenmoor::clap
