#include "plugin/clap/ClapPluginInstance.h"
#include "core/BoundedTreeReader.h"

#include "plugin/clap/ClapStateStreams.h"
#include "platform/PluginClient.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace harrowvane::brackenmoor::clap
{
namespace
{
// Events closer together than this are applied together at the first one's position,
// so dense automation cannot cut a block into hundreds of tiny ones.
constexpr std::uint32_t minimumChunk = 32;

// Longer host blocks are cut into pieces of this size; it also bounds what the processor
// allocates in prepareToPlay when a host announces an absurd maximum.
constexpr std::uint32_t largestPreparedBlock = 65536;

// Below the framework's preallocated channel table (32), so wrapping the host's channels
// in an AudioBuffer never allocates.
constexpr int maxChannels = 16;

void copyUtf8 (const juce::String& text, char* buffer, std::uint32_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return;

    const auto* utf8 = text.toRawUTF8();
    auto length = std::strlen (utf8);

    if (length >= capacity)
    {
        length = capacity - 1;

        // Never cut a multi-byte character in half.
        while (length > 0 && (static_cast<unsigned char> (utf8[length]) & 0xc0) == 0x80)
            --length;
    }

    std::memcpy (buffer, utf8, length);
    buffer[length] = 0;
}

bool isParamValueEvent (const clap_event_header_t& e) noexcept
{
    return e.space_id == CLAP_CORE_EVENT_SPACE_ID && e.type == CLAP_EVENT_PARAM_VALUE
        && e.size >= sizeof (clap_event_param_value_t);
}
} // namespace

//==============================================================================
ClapPluginInstance::ClapPluginInstance (const clap_host_t& h, const clap_plugin_descriptor_t& descriptor)
    : host (h)
{
    plugin.desc = &descriptor;
    plugin.plugin_data = this;
    plugin.init = [] (const clap_plugin_t* p) { return from (p).init(); };
    plugin.destroy = [] (const clap_plugin_t* p) { delete &from (p); };
    plugin.activate = [] (const clap_plugin_t* p, double rate, std::uint32_t minFrames, std::uint32_t maxFrames) { return from (p).activate (rate, minFrames, maxFrames); };
    plugin.deactivate = [] (const clap_plugin_t* p) { from (p).deactivate(); };
    plugin.start_processing = [] (const clap_plugin_t* p) { return from (p).startProcessing(); };
    plugin.stop_processing = [] (const clap_plugin_t* p) { from (p).stopProcessing(); };
    plugin.reset = [] (const clap_plugin_t* p) { from (p).reset(); };
    plugin.process = [] (const clap_plugin_t* p, const clap_process_t* process) { return process != nullptr ? from (p).process (*process) : (clap_process_status) CLAP_PROCESS_ERROR; };
    plugin.get_extension = [] (const clap_plugin_t* p, const char* id) { return from (p).getExtension (id); };
    plugin.on_main_thread = [] (const clap_plugin_t* p) { from (p).onMainThread(); };
}

ClapPluginInstance::~ClapPluginInstance()
{
    editorHost.reset();

    if (processor != nullptr)
    {
        if (active)
            processor->releaseResources();

        processor->removeListener (this);
        processor.reset();
    }

    eventLoop.reset();
    juceInitialiser.reset();
}

ClapPluginInstance& ClapPluginInstance::from (const clap_plugin_t* p) noexcept
{
    return *static_cast<ClapPluginInstance*> (p->plugin_data);
}

template <typename Extension>
const Extension* ClapPluginInstance::hostExtension (const char* id) const
{
    return host.get_extension != nullptr ? static_cast<const Extension*> (host.get_extension (&host, id)) : nullptr;
}

//==============================================================================
bool ClapPluginInstance::init()
{
    if (processor != nullptr)
        return true;

    // The framework's message manager belongs to the host's main thread, the thread that
    // calls init; the initialiser counts instances so the last one shuts the framework down.
    juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    PluginClient::setKind (PluginClientKind::clap);

    processor.reset (createPluginFilter());

    if (processor == nullptr)
        return false;

    processor->setProcessingPrecision (juce::AudioProcessor::singlePrecision);
    parameters = processor->getParameters();
    ids.build (parameters);
    jassert (! ids.hadCollisions());

    hostParams = hostExtension<clap_host_params_t> (CLAP_EXT_PARAMS);
    hostLatency = hostExtension<clap_host_latency_t> (CLAP_EXT_LATENCY);
    hostState = hostExtension<clap_host_state_t> (CLAP_EXT_STATE);
    hostGui = hostExtension<clap_host_gui_t> (CLAP_EXT_GUI);
    hostTimers = hostExtension<clap_host_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    hostFds = hostExtension<clap_host_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);
    hostTrackInfo = hostExtension<clap_host_track_info_t> (CLAP_EXT_TRACK_INFO);

    if (hostTrackInfo == nullptr)
        hostTrackInfo = hostExtension<clap_host_track_info_t> (CLAP_EXT_TRACK_INFO_COMPAT);

    eventLoop = std::make_unique<ClapEventLoopBridge> (host, hostFds, hostTimers);
    processor->addListener (this);
    updateTrackProperties();
    return true;
}

bool ClapPluginInstance::activate (double sampleRate, std::uint32_t, std::uint32_t maxFrames)
{
    if (processor == nullptr || ! std::isfinite (sampleRate) || sampleRate <= 0.0 || maxFrames == 0)
        return false;

    maxBlockSize = (int) std::min (maxFrames, largestPreparedBlock);
    processor->setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
    processor->prepareToPlay (sampleRate, maxBlockSize);
    active = true;
    return true;
}

void ClapPluginInstance::deactivate()
{
    if (processor != nullptr && active)
        processor->releaseResources();

    active = false;
}

bool ClapPluginInstance::startProcessing()
{
    processing = true;
    return true;
}

void ClapPluginInstance::stopProcessing()
{
    processing = false;
}

void ClapPluginInstance::reset()
{
    if (processor != nullptr)
        processor->reset();
}

void ClapPluginInstance::onMainThread()
{
    if (eventLoop != nullptr)
        eventLoop->onMainThread();

    if (latencyChanged.exchange (false) && hostLatency != nullptr)
    {
        // The host takes a new latency only while the plug-in is inactive.
        if (active)
            host.request_restart (&host);
        else
            hostLatency->changed (&host);
    }

    if (parameterInfoChanged.exchange (false) && hostParams != nullptr)
        hostParams->rescan (&host, CLAP_PARAM_RESCAN_TEXT | CLAP_PARAM_RESCAN_INFO);

    if (stateChanged.exchange (false) && hostState != nullptr)
        hostState->mark_dirty (&host);
}

//==============================================================================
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
    const auto* events = p.in_events;
    const std::uint32_t numEvents = events != nullptr && events->size != nullptr && events->get != nullptr
        ? events->size (events)
        : 0;
    std::uint32_t next = 0;
    std::uint32_t pos = 0;

    for (;;)
    {
        if (next < numEvents)
        {
            const auto* first = events->get (events, next);

            if (first == nullptr || first->time <= pos)
            {
                const auto groupEnd = pos + minimumChunk;

                while (next < numEvents)
                {
                    const auto* e = events->get (events, next);

                    if (e != nullptr && e->time >= groupEnd)
                        break;

                    if (e != nullptr)
                        applyEvent (*e);

                    ++next;
                }
            }
        }

        auto until = (std::uint32_t) frames;

        if (next < numEvents)
            if (const auto* e = events->get (events, next); e != nullptr)
                until = std::min (until, std::max (e->time, pos));

        if (until > pos)
            processChunk (channels, numChannels, (int) pos, (int) (until - pos));

        pos = until;

        if (pos >= (std::uint32_t) frames)
            break;
    }

    // Events stamped past the end of the block still set their values.
    while (next < numEvents)
    {
        if (const auto* e = events->get (events, next))
            applyEvent (*e);

        ++next;
    }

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

//==============================================================================
juce::AudioProcessorParameter* ClapPluginInstance::parameterForId (clap_id id) const noexcept
{
    const auto index = ids.indexForId (id);
    return index >= 0 ? parameters[index] : nullptr;
}

bool ClapPluginInstance::getParamInfo (std::uint32_t index, clap_param_info_t& info) const
{
    if (index >= (std::uint32_t) parameters.size())
        return false;

    auto* param = parameters[(int) index];
    info = {};
    info.id = ids.idForIndex ((int) index);

    // A host truncates a stepped parameter's value to an integer. Only switches are stepped
    // on 0..1; a stepped table parameter (frequencies, bandwidths) would collapse to 0.
    if (param->isBoolean())
        info.flags |= CLAP_PARAM_IS_STEPPED;

    if (param->isAutomatable())
        info.flags |= CLAP_PARAM_IS_AUTOMATABLE;

    if (param == processor->getBypassParameter())
        info.flags |= CLAP_PARAM_IS_BYPASS;

    info.cookie = nullptr;
    copyUtf8 (param->getName ((int) CLAP_NAME_SIZE - 1), info.name, CLAP_NAME_SIZE);
    info.module[0] = 0;
    info.min_value = 0.0;
    info.max_value = 1.0;
    info.default_value = (double) param->getDefaultValue();
    return true;
}

bool ClapPluginInstance::valueToText (clap_id id, double value, char* buffer, std::uint32_t capacity) const
{
    auto* param = parameterForId (id);

    if (param == nullptr || buffer == nullptr || capacity == 0 || ! std::isfinite (value))
        return false;

    const auto normalised = (float) juce::jlimit (0.0, 1.0, value);
    auto text = param->getText (normalised, (int) capacity - 1);

    if (const auto label = param->getLabel(); label.isNotEmpty())
        text << " " << label;

    copyUtf8 (text, buffer, capacity);
    return true;
}

bool ClapPluginInstance::textToValue (clap_id id, const char* text, double& value) const
{
    auto* param = parameterForId (id);

    if (param == nullptr || text == nullptr)
        return false;

    const auto parsed = (double) param->getValueForText (juce::String::fromUTF8 (text));

    if (! std::isfinite (parsed))
        return false;

    value = juce::jlimit (0.0, 1.0, parsed);
    return true;
}

void ClapPluginInstance::applyEvent (const clap_event_header_t& event)
{
    if (! isParamValueEvent (event))
        return;

    const auto& e = reinterpret_cast<const clap_event_param_value_t&> (event);
    const auto index = ids.indexForId (e.param_id);

    if (index < 0 || ! std::isfinite (e.value))
        return;

    hostChangeIndex.store (index);
    parameters[index]->setValueNotifyingHost ((float) juce::jlimit (0.0, 1.0, e.value));
    hostChangeIndex.store (-1);
}

void ClapPluginInstance::applyEvents (const clap_input_events_t* in)
{
    if (in == nullptr || in->size == nullptr || in->get == nullptr)
        return;

    const auto n = in->size (in);

    for (std::uint32_t i = 0; i < n; ++i)
        if (const auto* e = in->get (in, i))
            applyEvent (*e);
}

void ClapPluginInstance::flush (const clap_input_events_t* in, const clap_output_events_t* out)
{
    if (processor == nullptr)
        return;

    applyEvents (in);
    sendQueuedEvents (out);
}

void ClapPluginInstance::sendQueuedEvents (const clap_output_events_t* out)
{
    if (out == nullptr || out->try_push == nullptr)
        return;

    ParameterEventQueue::Event edit;

    while (edits.pop (edit))
    {
        const auto id = ids.idForIndex (edit.parameterIndex);

        if (id == CLAP_INVALID_ID)
            continue;

        if (edit.kind == ParameterEventQueue::Kind::value)
        {
            clap_event_param_value_t e {};
            e.header = { sizeof (e), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            e.param_id = id;
            e.cookie = nullptr;
            e.note_id = -1;
            e.port_index = -1;
            e.channel = -1;
            e.key = -1;
            e.value = edit.value;
            out->try_push (out, &e.header);
        }
        else
        {
            clap_event_param_gesture_t e {};
            const auto type = edit.kind == ParameterEventQueue::Kind::gestureBegin ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                                                                   : CLAP_EVENT_PARAM_GESTURE_END;
            e.header = { sizeof (e), 0, CLAP_CORE_EVENT_SPACE_ID, (std::uint16_t) type, 0 };
            e.param_id = id;
            out->try_push (out, &e.header);
        }
    }
}

void ClapPluginInstance::queueEdit (const ParameterEventQueue::Event& event)
{
    edits.push (event);

    // While processing, the next process call carries the events; otherwise the host has to
    // be asked for a flush. Never asked from the audio thread, which only runs while processing.
    if (! processing && hostParams != nullptr && hostParams->request_flush != nullptr)
        hostParams->request_flush (&host);
}

void ClapPluginInstance::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    if (restoringState || index == hostChangeIndex.load())
        return;

    queueEdit ({ ParameterEventQueue::Kind::value, index, (double) newValue });
}

void ClapPluginInstance::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    queueEdit ({ ParameterEventQueue::Kind::gestureBegin, index, 0.0 });
}

void ClapPluginInstance::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    queueEdit ({ ParameterEventQueue::Kind::gestureEnd, index, 0.0 });
}

void ClapPluginInstance::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    bool any = false;

    if (details.latencyChanged)
        any = latencyChanged = true;

    if (details.parameterInfoChanged)
        any = parameterInfoChanged = true;

    if (details.nonParameterStateChanged || details.programChanged)
        any = stateChanged = true;

    if (any && host.request_callback != nullptr)
        host.request_callback (&host);
}

//==============================================================================
bool ClapPluginInstance::saveState (const clap_ostream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryBlock block;
    processor->getStateInformation (block);
    return ClapStateStreams::writeAll (stream, block.getData(), block.getSize());
}

bool ClapPluginInstance::loadState (const clap_istream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryBlock block;

    if (! ClapStateStreams::readAll (stream, block) || block.isEmpty())
        return false;

    const auto size = ClapStateStreams::processorBlockSize (block.getData(), block.getSize());

    if (! size.has_value() || *size == 0 || *size > (std::size_t) std::numeric_limits<int>::max())
        return false;

    // The processor keeps its state as a streamed value tree and silently ignores anything else;
    // the host must hear that such bytes did not load.
    if (! harrowvane::brackenmoor::isBoundedTreeStream (block.getData(), *size))
        return false;

    restoringState = true;
    processor->setStateInformation (block.getData(), (int) *size);
    restoringState = false;

    if (hostParams != nullptr)
        hostParams->rescan (&host, CLAP_PARAM_RESCAN_VALUES);

    return true;
}

//==============================================================================
void ClapPluginInstance::updateTrackProperties()
{
    if (hostTrackInfo == nullptr || hostTrackInfo->get == nullptr || processor == nullptr)
        return;

    clap_track_info_t info {};

    if (! hostTrackInfo->get (&host, &info))
        return;

    juce::AudioProcessor::TrackProperties properties;

    if ((info.flags & CLAP_TRACK_INFO_HAS_TRACK_NAME) != 0)
        properties.name = juce::String::fromUTF8 (info.name, (int) strnlen (info.name, CLAP_NAME_SIZE));

    if ((info.flags & CLAP_TRACK_INFO_HAS_TRACK_COLOR) != 0)
        properties.colour = juce::Colour (info.color.red, info.color.green, info.color.blue, info.color.alpha);

    processor->updateTrackProperties (properties);
}

bool ClapPluginInstance::guiCreate (const char* api, bool isFloating)
{
    if (processor == nullptr || api == nullptr || std::strcmp (api, CLAP_WINDOW_API_X11) != 0 || isFloating)
        return false;

    if (eventLoop == nullptr || ! eventLoop->isDriven())
        return false;

    if (editorHost != nullptr)
        return true;

    editorHost = std::make_unique<ClapEditorHost> (*processor, host, hostGui);

    if (! editorHost->create())
    {
        editorHost.reset();
        return false;
    }

    return true;
}

void ClapPluginInstance::guiDestroy()
{
    editorHost.reset();
}

//==============================================================================
const void* ClapPluginInstance::getExtension (const char* id) const
{
    if (id == nullptr)
        return nullptr;

    const auto is = [id] (const char* name) { return std::strcmp (id, name) == 0; };

    if (is (CLAP_EXT_PARAMS))
        return &paramsExtension;
    if (is (CLAP_EXT_AUDIO_PORTS))
        return &audioPortsExtension;
    if (is (CLAP_EXT_STATE))
        return &stateExtension;
    if (is (CLAP_EXT_LATENCY))
        return &latencyExtension;
    if (is (CLAP_EXT_TAIL))
        return &tailExtension;
    if (is (CLAP_EXT_RENDER))
        return &renderExtension;
    if (is (CLAP_EXT_NOTE_PORTS))
        return &notePortsExtension;
    if (is (CLAP_EXT_NOTE_NAME))
        return &noteNameExtension;
    if (is (CLAP_EXT_TIMER_SUPPORT))
        return &timerSupportExtension;
    if (is (CLAP_EXT_POSIX_FD_SUPPORT))
        return &fdSupportExtension;
    if (is (CLAP_EXT_TRACK_INFO) || is (CLAP_EXT_TRACK_INFO_COMPAT))
        return &trackInfoExtension;

    // Offered only when there is an editor to show and a host loop to run it on.
    if (is (CLAP_EXT_GUI) && processor != nullptr && processor->hasEditor()
        && eventLoop != nullptr && eventLoop->isDriven())
        return &guiExtension;

    return nullptr;
}

//==============================================================================
const clap_plugin_params_t ClapPluginInstance::paramsExtension {
    [] (const clap_plugin_t* p) -> std::uint32_t { return (std::uint32_t) from (p).parameters.size(); },
    [] (const clap_plugin_t* p, std::uint32_t index, clap_param_info_t* info) { return info != nullptr && from (p).getParamInfo (index, *info); },
    [] (const clap_plugin_t* p, clap_id id, double* value) {
        auto* param = from (p).parameterForId (id);

        if (param == nullptr || value == nullptr)
            return false;

        *value = (double) param->getValue();
        return true;
    },
    [] (const clap_plugin_t* p, clap_id id, double value, char* buffer, std::uint32_t capacity) { return from (p).valueToText (id, value, buffer, capacity); },
    [] (const clap_plugin_t* p, clap_id id, const char* text, double* value) { return value != nullptr && from (p).textToValue (id, text, *value); },
    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out) { from (p).flush (in, out); },
};

const clap_plugin_audio_ports_t ClapPluginInstance::audioPortsExtension {
    [] (const clap_plugin_t* p, bool isInput) -> std::uint32_t {
        auto& self = from (p);
        return self.processor != nullptr && self.processor->getBusCount (isInput) > 0 ? 1u : 0u;
    },
    [] (const clap_plugin_t* p, std::uint32_t index, bool isInput, clap_audio_port_info_t* info) {
        auto& self = from (p);

        if (info == nullptr || index != 0 || self.processor == nullptr)
            return false;

        auto* bus = self.processor->getBus (isInput, 0);

        if (bus == nullptr)
            return false;

        const auto channels = bus->getNumberOfChannels();
        *info = {};
        info->id = 0;
        copyUtf8 (bus->getName(), info->name, CLAP_NAME_SIZE);
        info->flags = CLAP_AUDIO_PORT_IS_MAIN;
        info->channel_count = (std::uint32_t) channels;
        info->port_type = channels == 2 ? CLAP_PORT_STEREO : (channels == 1 ? CLAP_PORT_MONO : nullptr);
        info->in_place_pair = 0;
        return true;
    },
};

const clap_plugin_state_t ClapPluginInstance::stateExtension {
    [] (const clap_plugin_t* p, const clap_ostream_t* stream) { return stream != nullptr && from (p).saveState (*stream); },
    [] (const clap_plugin_t* p, const clap_istream_t* stream) { return stream != nullptr && from (p).loadState (*stream); },
};

const clap_plugin_latency_t ClapPluginInstance::latencyExtension {
    [] (const clap_plugin_t* p) -> std::uint32_t {
        auto& self = from (p);
        return self.processor != nullptr ? (std::uint32_t) std::max (0, self.processor->getLatencySamples()) : 0u;
    },
};

const clap_plugin_tail_t ClapPluginInstance::tailExtension {
    [] (const clap_plugin_t* p) -> std::uint32_t {
        auto& self = from (p);

        if (self.processor == nullptr)
            return 0;

        const auto samples = self.processor->getTailLengthSeconds() * self.processor->getSampleRate();

        if (std::isinf (samples))
            return UINT32_MAX;

        return std::isfinite (samples) && samples > 0.0 ? (std::uint32_t) std::min (samples, (double) INT32_MAX) : 0u;
    },
};

const clap_plugin_render_t ClapPluginInstance::renderExtension {
    [] (const clap_plugin_t*) { return false; },
    [] (const clap_plugin_t* p, clap_plugin_render_mode mode) {
        auto& self = from (p);

        if (self.processor == nullptr || (mode != CLAP_RENDER_REALTIME && mode != CLAP_RENDER_OFFLINE))
            return false;

        self.processor->setNonRealtime (mode == CLAP_RENDER_OFFLINE);
        return true;
    },
};

const clap_plugin_note_ports_t ClapPluginInstance::notePortsExtension {
    [] (const clap_plugin_t*, bool) -> std::uint32_t { return 0; },
    [] (const clap_plugin_t*, std::uint32_t, bool, clap_note_port_info_t*) { return false; },
};

const clap_plugin_note_name_t ClapPluginInstance::noteNameExtension {
    [] (const clap_plugin_t*) -> std::uint32_t { return 0; },
    [] (const clap_plugin_t*, std::uint32_t, clap_note_name_t*) { return false; },
};

const clap_plugin_timer_support_t ClapPluginInstance::timerSupportExtension {
    [] (const clap_plugin_t* p, clap_id id) {
        if (auto& loop = from (p).eventLoop)
            loop->onTimer (id);
    },
};

const clap_plugin_posix_fd_support_t ClapPluginInstance::fdSupportExtension {
    [] (const clap_plugin_t* p, int fd, clap_posix_fd_flags_t) {
        if (auto& loop = from (p).eventLoop)
            loop->onFd (fd);
    },
};

const clap_plugin_track_info_t ClapPluginInstance::trackInfoExtension {
    [] (const clap_plugin_t* p) { from (p).updateTrackProperties(); },
};

const clap_plugin_gui_t ClapPluginInstance::guiExtension {
    [] (const clap_plugin_t*, const char* api, bool isFloating) { return api != nullptr && std::strcmp (api, CLAP_WINDOW_API_X11) == 0 && ! isFloating; },
    [] (const clap_plugin_t*, const char** api, bool* isFloating) {
        if (api == nullptr || isFloating == nullptr)
            return false;

        *api = CLAP_WINDOW_API_X11;
        *isFloating = false;
        return true;
    },
    [] (const clap_plugin_t* p, const char* api, bool isFloating) { return from (p).guiCreate (api, isFloating); },
    [] (const clap_plugin_t* p) { from (p).guiDestroy(); },
    // The framework follows the display's own scale on X11.
    [] (const clap_plugin_t*, double) { return false; },
    [] (const clap_plugin_t* p, std::uint32_t* w, std::uint32_t* h) {
        auto& e = from (p).editorHost;
        return e != nullptr && w != nullptr && h != nullptr && e->getSize (*w, *h);
    },
    [] (const clap_plugin_t* p) {
        auto& e = from (p).editorHost;
        return e != nullptr && e->canResize();
    },
    [] (const clap_plugin_t* p, clap_gui_resize_hints_t* hints) {
        auto& e = from (p).editorHost;
        return e != nullptr && hints != nullptr && e->getResizeHints (*hints);
    },
    [] (const clap_plugin_t* p, std::uint32_t* w, std::uint32_t* h) {
        auto& e = from (p).editorHost;
        return e != nullptr && w != nullptr && h != nullptr && e->adjustSize (*w, *h);
    },
    [] (const clap_plugin_t* p, std::uint32_t w, std::uint32_t h) {
        auto& e = from (p).editorHost;
        return e != nullptr && e->setSize (w, h);
    },
    [] (const clap_plugin_t* p, const clap_window_t* window) {
        auto& e = from (p).editorHost;
        return e != nullptr && window != nullptr && e->setParent (*window);
    },
    // Floating windows are not offered, so there is nothing to be transient for.
    [] (const clap_plugin_t*, const clap_window_t*) { return false; },
    [] (const clap_plugin_t*, const char*) {},
    [] (const clap_plugin_t* p) {
        auto& e = from (p).editorHost;
        return e != nullptr && e->show();
    },
    [] (const clap_plugin_t* p) {
        auto& e = from (p).editorHost;
        return e != nullptr && e->hide();
    },
};
} // namespace harrowvane::brackenmoor::clap
