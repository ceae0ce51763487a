/*
 * Gives each parameter a 32-bit id hashed from its string id and keeps two views of one map:
 * idsByIndex answers index-to-id by position, and sortedById answers id-to-index by binary search.
 * build must run before either lookup, and it clears both vectors and the collision flag, so a
 * repeated call starts over.
 */
#include "plugin/clap/ClapParameterIds.h"

#include <algorithm>

namespace harrowvane::brackenmoor::clap
{
clap_id ClapParameterIds::hashStringId (const juce::String& stringId) noexcept
{
    // FNV-1a starts from its offset basis, XORs in each UTF-8 byte, then multiplies by the prime,
    // wrapping modulo 2^32.
    std::uint32_t hash = 2166136261u;

    for (auto* p = stringId.toRawUTF8(); *p != 0; ++p)
    {
        hash ^= (std::uint8_t) *p;
        hash *= 16777619u;
    }

    // The all-ones value is CLAP's invalid id, so that one result is moved down by one; two
    // strings can then share an id, which build resolves.
    return hash == CLAP_INVALID_ID ? hash - 1 : hash;
}

juce::String ClapParameterIds::stringIdOf (const juce::AudioProcessorParameter& parameter, int index)
{
    // Only hosted parameters carry a string id; any other parameter gets "#" plus its position, so
    // its id changes if it moves.
    if (auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
        return hosted->getParameterID();

    return "#" + juce::String (index);
}

void ClapParameterIds::build (const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    idsByIndex.clear();
    sortedById.clear();
    collisions = false;

    for (int i = 0; i < parameters.size(); ++i)
    {
        auto id = hashStringId (stringIdOf (*parameters[i], i));

        // A collision cannot be allowed to alias two parameters; moving the later one on keeps
        // the map deterministic for a given parameter order.
        while (std::find (idsByIndex.begin(), idsByIndex.end(), id) != idsByIndex.end() || id == CLAP_INVALID_ID)
        {
            collisions = true;
            // Probing wraps: a taken 0xFFFFFFFE steps to the invalid id, which the loop skips, and
            // lands on 0.
            ++id;
        }

        idsByIndex.push_back (id);
        sortedById.push_back ({ id, i });
    }

    // Sorting only after every id is final lets indexForId use lower_bound; ids are unique, so
    // ties never arise.
    std::sort (sortedById.begin(), sortedById.end(), [] (const Entry& a, const Entry& b) { return a.id < b.id; });
}

clap_id ClapParameterIds::idForIndex (int index) const noexcept
{
    // Any index outside the vector, negative included, gives CLAP_INVALID_ID instead of a read
    // past the end.
    return juce::isPositiveAndBelow (index, (int) idsByIndex.size()) ? idsByIndex[(size_t) index] : CLAP_INVALID_ID;
}

int ClapParameterIds::indexForId (clap_id id) const noexcept
{
    const auto it = std::lower_bound (sortedById.begin(), sortedById.end(), id,
                                      [] (const Entry& e, clap_id value) { return e.id < value; });

    // lower_bound finds the first entry not below id; only an exact match counts, otherwise -1.
    return it != sortedById.end() && it->id == id ? it->index : -1;
}
} // namespace harrowvane::brackenmoor::clap
