#pragma once

#include "plugin/clap/ClapAbi.h"

#include <juce_core/juce_core.h>

#include <cstddef>

namespace harrowvane::brackenmoor::clap
{
// Moving the processor's state block through the host's streams.
struct ClapStateStreams
{
    // Reads the stream to its end. False on a read error or when the stream holds more than
    // maxStateBytes. Main thread.
    static bool readAll (const clap_istream_t& stream, juce::MemoryBlock& into);

    // Writes all bytes, retrying short writes. False on a write error.
    static bool writeAll (const clap_ostream_t& stream, const void* data, std::size_t size);

    static constexpr std::size_t maxStateBytes = 128u * 1024u * 1024u;
};
} // namespace harrowvane::brackenmoor::clap
