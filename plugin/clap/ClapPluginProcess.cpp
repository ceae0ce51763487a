#include "plugin/clap/ClapPluginInstance.h"

#include "plugin/clap/ClapEventWalker.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace harrowvane::brackenmoor::clap
{
namespace
{
// Events closer together than this are applied together at the first one's position,
// so dense automation cannot cut a block into hundreds of tiny ones.
constexpr std::uint32_t minimumChunk = 32;

// Below the framework's preallocated channel table (32), so wrapping the host's channels
// in an AudioBuffer never allocates.
constexpr int maxChannels = 16;
} // namespace

clap_process_status ClapPluginInstance::process (const clap_process_t& p)
{
    if (processor == nullptr || ! active)
        return CLAP_PROCESS_ERROR;

    sendQueuedEvents (p.out_events);

    const auto frames = (int) std::min<std::uint32_t> (p.frames_count, (std::uint32_t) std::numeric_limits<int>::max());

    if (p.audio_outputs_count == 0 || p.audio_outputs == nullptr)
    {
        applyEvents (p.in_events);
        return CLAP_PROCESS_CONTINUE;
    }

    auto& output = p.audio_outputs[0];

    if (output.data32 == nullptr)
        return CLAP_PROCESS_ERROR;

    const auto numChannels = (int) std::min<std::uint32_t> (output.channel_count, (std::uint32_t) maxChannels);
    float* channels[maxChannels] {};

    for (int ch = 0; ch < numChannels; ++ch)
    {
        channels[ch] = output.data32[ch];

        if (channels[ch] == nullptr)
            return CLAP_PROCESS_ERROR;
    }

    // The processor works in place, so the input is brought to the output first when the host
    // hands over two separate buffers.
    const clap_audio_buffer_t* input = p.audio_inputs_count > 0 ? p.audio_inputs : nullptr;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float* source = nullptr;

        if (input != nullptr && input->data32 != nullptr && (std::uint32_t) ch < input->channel_count)
            source = input->data32[ch];

        if (source == nullptr)
            std::fill (channels[ch], channels[ch] + frames, 0.0f);
        else if (source != channels[ch])
            std::memmove (channels[ch], source, (size_t) frames * sizeof (float));
    }

    output.constant_mask = 0;

    // Walk the block: apply the events due at the current position (with any that follow
    // within minimumChunk samples), then render up to the next event.
    ClapEventWalker walker (p.in_events);
    const auto apply = [this] (const clap_event_header_t& e) { applyEvent (e); };

    for (std::uint32_t pos = 0;;)
    {
        walker.applyDue (pos, minimumChunk, apply);
        const auto until = walker.pieceEnd (pos, (std::uint32_t) frames);

        if (until > pos)
            processChunk (channels, numChannels, (int) pos, (int) (until - pos));

        pos = until;

        if (pos >= (std::uint32_t) frames)
            break;
    }

    // Events stamped past the end of the block still set their values.
    walker.applyRest (apply);

    return CLAP_PROCESS_CONTINUE;
}

void ClapPluginInstance::processChunk (float* const* channels, int numChannels, int start, int length)
{
    while (length > 0)
    {
        const auto n = std::min (length, maxBlockSize);
        juce::AudioBuffer<float> buffer (channels, numChannels, start, n);

        if (processor->isSuspended())
            buffer.clear();
        else
            processor->processBlock (buffer, noMidi);

        noMidi.clear();
        start += n;
        length -= n;
    }
}
} // namespace harrowvane::brackenmoor::clap
