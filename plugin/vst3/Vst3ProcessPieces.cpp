// The guard the framework's VST3 client runs around its audio processing (see Vst3Client.cmake,
// which adds the call at build time).

// The interface headers shadow a member in one of their helpers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <cstddef>

namespace harrowvane::brackenmoor::vst3
{
using ProcessPiece = void (*) (void* context, Steinberg::Vst::ProcessData& piece);

namespace
{
// Far above the one stereo bus each way this plug-in has; a host's layout beyond these is one the
// client could not map anyway.
constexpr int maxBuses = 8;
constexpr int maxChannels = 32;

template <typename Sample>
Sample**& channelsOf (Steinberg::Vst::AudioBusBuffers& bus);

template <>
float**& channelsOf<float> (Steinberg::Vst::AudioBusBuffers& bus)
{
    return bus.channelBuffers32;
}

template <>
double**& channelsOf<double> (Steinberg::Vst::AudioBusBuffers& bus)
{
    return bus.channelBuffers64;
}

/** True when the host's buses are a list this guard can walk: a sane count, channel counts and
    pointers where there are channels. */
bool isWalkable (const Steinberg::Vst::AudioBusBuffers* buses, Steinberg::int32 count) noexcept
{
    if (count < 0 || count > maxBuses || (count > 0 && buses == nullptr))
        return false;

    int total = 0;

    for (Steinberg::int32 i = 0; i < count; ++i)
    {
        if (buses[i].numChannels < 0 || buses[i].numChannels > maxChannels)
            return false;

        total += buses[i].numChannels;
    }

    return total <= maxChannels;
}

/** One direction's buses moved on by some frames: a copy of the host's bus list whose channel
    pointers point into the host's own buffers, later by offset. */
template <typename Sample>
class OffsetBuses
{
public:
    OffsetBuses (Steinberg::Vst::AudioBusBuffers* source, Steinberg::int32 count) noexcept
        : hostBuses (source), numBuses (count)
    {
    }

    Steinberg::Vst::AudioBusBuffers* at (int offset) noexcept
    {
        if (numBuses == 0)
            return hostBuses;

        std::size_t next = 0;

        for (Steinberg::int32 i = 0; i < numBuses; ++i)
        {
            auto& bus = buses[(std::size_t) i];
            bus = hostBuses[i];
            auto** hostChannels = channelsOf<Sample> (hostBuses[i]);

            if (hostChannels == nullptr)
                continue;

            auto** moved = channels.data() + next;

            for (Steinberg::int32 c = 0; c < bus.numChannels; ++c)
                moved[c] = hostChannels[c] != nullptr ? hostChannels[c] + offset : nullptr;

            channelsOf<Sample> (bus) = moved;
            next += (std::size_t) bus.numChannels;
        }

        return buses.data();
    }

private:
    Steinberg::Vst::AudioBusBuffers* hostBuses;
    Steinberg::int32 numBuses;
    std::array<Steinberg::Vst::AudioBusBuffers, maxBuses> buses {};
    std::array<Sample*, maxChannels> channels {};
};

/** Silence in every host output channel it can reach, for blocks that cannot be processed. */
template <typename Sample>
void clearOutputs (Steinberg::Vst::ProcessData& data) noexcept
{
    if (! isWalkable (data.outputs, data.numOutputs) || data.numSamples <= 0)
        return;

    for (Steinberg::int32 i = 0; i < data.numOutputs; ++i)
        if (auto** channels = channelsOf<Sample> (data.outputs[i]))
            for (Steinberg::int32 c = 0; c < data.outputs[i].numChannels; ++c)
                if (channels[c] != nullptr)
                    std::fill (channels[c], channels[c] + data.numSamples, Sample {});
}

template <typename Sample>
void processPieces (Steinberg::Vst::ProcessData& data, int pieceSize, ProcessPiece process, void* context)
{
    if (! isWalkable (data.inputs, data.numInputs) || ! isWalkable (data.outputs, data.numOutputs) || pieceSize < 1)
    {
        clearOutputs<Sample> (data);
        return;
    }

    OffsetBuses<Sample> inputs (data.inputs, data.numInputs);
    OffsetBuses<Sample> outputs (data.outputs, data.numOutputs);

    for (int start = 0; start < data.numSamples;)
    {
        auto piece = data;
        piece.numSamples = std::min (pieceSize, data.numSamples - start);
        piece.inputs = inputs.at (start);
        piece.outputs = outputs.at (start);
        process (context, piece);
        start += piece.numSamples;
    }
}
} // namespace

// The client copies the host's block into scratch buffers sized to the prepared maximum, all of
// it: a longer block would be read and written far outside them. So such a block goes to the
// client in pieces of the prepared size, each on the host's own buffers further on; a block the
// client was prepared for goes through as it came.
void processInPieces (Steinberg::Vst::ProcessData& data, int preparedSize, bool doublePrecision, ProcessPiece process,
                      void* context)
{
    if (data.numSamples >= 0 && data.numSamples <= preparedSize)
    {
        process (context, data);
        return;
    }

    if (data.numSamples < 0)
        return; // no frames; the client has applied the block's parameter changes already

    if (doublePrecision)
        processPieces<double> (data, preparedSize, process, context);
    else
        processPieces<float> (data, preparedSize, process, context);
}
} // namespace harrowvane::brackenmoor::vst3
