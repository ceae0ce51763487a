#include "plugin/clap/ClapStateStreams.h"

#include <algorithm>
#include <cstring>

namespace harrowvane::brackenmoor::clap
{
bool ClapStateStreams::readAll (const clap_istream_t& stream, juce::MemoryBlock& into)
{
    into.reset();

    if (stream.read == nullptr)
        return false;

    constexpr std::size_t chunk = 65536;
    std::size_t used = 0;

    for (;;)
    {
        if (used + chunk > maxStateBytes)
            return false;

        // Doubling: growing by a chunk at a time costs a copy of everything read so far each time
        // on allocators that cannot grow in place, quadratic in the state's size.
        if (into.getSize() < used + chunk)
            into.setSize (std::min (std::max (2 * into.getSize(), used + chunk), maxStateBytes));

        const auto got = stream.read (&stream, static_cast<char*> (into.getData()) + used, chunk);

        if (got < 0 || (std::uint64_t) got > chunk)
            return false;

        if (got == 0)
            break;

        used += (std::size_t) got;
    }

    into.setSize (used);
    return true;
}

bool ClapStateStreams::writeAll (const clap_ostream_t& stream, const void* data, std::size_t size)
{
    if (stream.write == nullptr)
        return false;

    auto* bytes = static_cast<const char*> (data);
    std::size_t done = 0;

    while (done < size)
    {
        const auto wrote = stream.write (&stream, bytes + done, size - done);

        // A host that accepts nothing would otherwise keep this loop going for ever.
        if (wrote <= 0 || (std::uint64_t) wrote > size - done)
            return false;

        done += (std::size_t) wrote;
    }

    return true;
}
} // namespace harrowvane::brackenmoor::clap
