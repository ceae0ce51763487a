// The check the framework's VST3 client runs on a host's state before it parses it (see
// Vst3Client.cmake, which adds the call at build time).

#include "plugin/common/ClientStateTrailer.h"

// The interface headers shadow a member in one of their helpers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include <pluginterfaces/base/ibstream.h>
#pragma GCC diagnostic pop

#include <vector>

namespace harrowvane::brackenmoor::vst3
{
namespace
{
// Far above any state this plug-in writes; the client itself gives up on sizes near this.
constexpr std::size_t maxStateBytes = 128u * 1024u * 1024u;
} // namespace

// Reads the stream from its start the way the client does, to its end, checks the bytes the
// client will see and leaves the stream at its start again. False refuses the state.
bool isSoundStateStream (Steinberg::IBStream& stream)
{
    if (stream.seek (0, Steinberg::IBStream::kIBSeekSet, nullptr) != Steinberg::kResultTrue)
        return true; // the client refuses such a stream itself

    std::vector<char> bytes;
    constexpr Steinberg::int32 chunk = 65536;

    for (;;)
    {
        if (bytes.size() + chunk > maxStateBytes)
            return false;

        const auto used = bytes.size();
        bytes.resize (used + chunk);
        Steinberg::int32 got = 0;
        const auto status = stream.read (bytes.data() + used, chunk, &got);
        bytes.resize (used + (std::size_t) (got > 0 && got <= chunk ? got : 0));

        if (status != Steinberg::kResultOk || got <= 0)
            break;
    }

    const auto sound = ClientStateTrailer::processorBlockSize (bytes.data(), bytes.size()).has_value();
    return stream.seek (0, Steinberg::IBStream::kIBSeekSet, nullptr) == Steinberg::kResultTrue && sound;
}
} // namespace harrowvane::brackenmoor::vst3
