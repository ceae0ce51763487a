#pragma once

#include "plugin/clap/ClapAbi.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

namespace harrowvane::brackenmoor::clap
{
// Moving the processor's state block through the host's streams, and recognising a block that
// the framework's VST3 client saved: that client appends its own trailer (a zero, a small
// value tree holding its host bypass, the tree's size and the marker "JUCEPrivateData").
struct ClapStateStreams
{
    // Reads the stream to its end. False on a read error or when the stream holds more than
    // maxStateBytes. Main thread.
    static bool readAll (const clap_istream_t& stream, juce::MemoryBlock& into);

    // Writes all bytes, retrying short writes. False on a write error.
    static bool writeAll (const clap_ostream_t& stream, const void* data, std::size_t size);

    // The size of the processor's own block: the whole size when there is no trailer, the
    // size before the trailer when there is one, nothing when the trailer's recorded size
    // cannot fit in the data.
    static std::optional<std::size_t> processorBlockSize (const void* data, std::size_t size);

    static constexpr std::size_t maxStateBytes = 128u * 1024u * 1024u;
    static constexpr const char* trailerMarker = "JUCEPrivateData";
};
} // namespace harrowvane::brackenmoor::clap
