/*
 * Implements one plug-in instance's lifecycle: the constructor fills the clap_plugin_t table with
 * lambdas that find the instance through plugin_data, init builds the processor and caches host
 * extensions, and activate and deactivate bracket prepareToPlay and releaseResources. The flags
 * latencyChanged, parameterInfoChanged and stateChanged are set by the listener callbacks on any
 * thread and cleared here by onMainThread, which reports each to the host. getExtension hands out
 * the static tables by name.
 */
#include "plugin/clap/ClapPluginInstance.h"

#include "platform/PluginClient.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace harrowvane::brackenmoor::clap
{
namespace
{
// Longer host blocks are cut into pieces of this size; it also bounds what the processor
// allocates in prepareToPlay when a host announces an absurd maximum.
constexpr std::uint32_t largestPreparedBlock = 65536;
} // namespace

ClapPluginInstance::ClapPluginInstance (const clap_host_t& h, const clap_plugin_descriptor_t& descriptor)
    : host (h)
{
    plugin.desc = &descriptor;
    // plugin_data points back at this so every callback can reach the instance; the object must
    // not move while the host holds the table.
    plugin.plugin_data = this;
    plugin.init = [] (const clap_plugin_t* p) { return from (p).init(); };
    // destroy deletes the instance, running the destructor below; the table is gone afterwards.
    plugin.destroy = [] (const clap_plugin_t* p) { delete &from (p); };
    plugin.activate = [] (const clap_plugin_t* p, double rate, std::uint32_t minFrames, std::uint32_t maxFrames) { return from (p).activate (rate, minFrames, maxFrames); };
    plugin.deactivate = [] (const clap_plugin_t* p) { from (p).deactivate(); };
    plugin.start_processing = [] (const clap_plugin_t* p) { return from (p).startProcessing(); };
    plugin.stop_processing = [] (const clap_plugin_t* p) { from (p).stopProcessing(); };
    plugin.reset = [] (const clap_plugin_t* p) { from (p).reset(); };
    // A null process pointer is answered with an error instead of being dereferenced.
    plugin.process = [] (const clap_plugin_t* p, const clap_process_t* process) { return process != nullptr ? from (p).process (*process) : (clap_process_status) CLAP_PROCESS_ERROR; };
    plugin.get_extension = [] (const clap_plugin_t* p, const char* id) { return from (p).getExtension (id); };
    plugin.on_main_thread = [] (const clap_plugin_t* p) { from (p).onMainThread(); };
}

ClapPluginInstance::~ClapPluginInstance()
{
    // The editor goes first, while the processor it shows still exists.
    editorHost.reset();

    if (processor != nullptr)
    {
        // A host that destroys without deactivating still gets prepareToPlay balanced here.
        if (active)
            processor->releaseResources();

        // Removing the listener before the processor is destroyed stops callbacks into a
        // half-destroyed instance.
        processor->removeListener (this);
        processor.reset();
    }

#if ! defined(_WIN32)
    eventLoop.reset();
#endif
    // The initialiser goes last, after everything that used the framework.
    juceInitialiser.reset();
}

ClapPluginInstance& ClapPluginInstance::from (const clap_plugin_t* p) noexcept
{
    return *static_cast<ClapPluginInstance*> (p->plugin_data);
}

template <typename Extension>
const Extension* ClapPluginInstance::hostExtension (const char* id) const
{
    // Without get_extension every cached host pointer stays null and its feature is skipped.
    return host.get_extension != nullptr ? static_cast<const Extension*> (host.get_extension (&host, id)) : nullptr;
}

//==============================================================================
bool ClapPluginInstance::init()
{
    // A second init does nothing and reports success.
    if (processor != nullptr)
        return true;

    // The framework's message manager belongs to the host's main thread, the thread that
    // calls init; the initialiser counts instances so the last one shuts the framework down.
    juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    PluginClient::setKind (PluginClientKind::clap);

    processor.reset (createPluginFilter());

    if (processor == nullptr)
        return false;

    // Single precision matches the float channel pointers processChunk works on.
    processor->setProcessingPrecision (juce::AudioProcessor::singlePrecision);
    parameters = processor->getParameters();
    ids.build (parameters);
    // jassert fires only in debug builds; in release a collision is resolved by build's probing.
    jassert (! ids.hadCollisions());

    hostParams = hostExtension<clap_host_params_t> (CLAP_EXT_PARAMS);
    hostLatency = hostExtension<clap_host_latency_t> (CLAP_EXT_LATENCY);
    hostState = hostExtension<clap_host_state_t> (CLAP_EXT_STATE);
    hostGui = hostExtension<clap_host_gui_t> (CLAP_EXT_GUI);
#if ! defined(_WIN32)
    hostTimers = hostExtension<clap_host_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    hostFds = hostExtension<clap_host_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);
#endif
    hostTrackInfo = hostExtension<clap_host_track_info_t> (CLAP_EXT_TRACK_INFO);

    // The compatibility id is asked for only when the main id gives nothing.
    if (hostTrackInfo == nullptr)
        hostTrackInfo = hostExtension<clap_host_track_info_t> (CLAP_EXT_TRACK_INFO_COMPAT);

#if ! defined(_WIN32)
    eventLoop = std::make_unique<ClapEventLoopBridge> (host, hostFds, hostTimers);
#endif
    processor->addListener (this);
    updateTrackProperties();

#if ! defined(_WIN32)
    // The loop's descriptors and timer go to the host from the main thread after init.
    if (host.request_callback != nullptr)
        host.request_callback (&host);
#endif

    return true;
}

bool ClapPluginInstance::activate (double sampleRate, std::uint32_t, std::uint32_t maxFrames)
{
    if (processor == nullptr || ! std::isfinite (sampleRate) || sampleRate <= 0.0 || maxFrames == 0)
        return false;

    // A host maximum of 1,000,000 frames becomes 65536; 512 stays 512. minFrames is not used.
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

    // active is cleared even without a processor, so a stray deactivate leaves it false.
    active = false;
}

bool ClapPluginInstance::startProcessing()
{
    // Only a flag: it tells requestFlushUnlessProcessing that the next process call will carry
    // queued edits.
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
#if ! defined(_WIN32)
    if (eventLoop != nullptr)
        eventLoop->onMainThread();
#endif

    // exchange reads and clears in one step; a flag set again after it waits for the next callback
    // rather than being lost.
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
const void* ClapPluginInstance::getExtension (const char* id) const
{
    // A null id matches nothing instead of reaching strcmp.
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
#if ! defined(_WIN32)
    if (is (CLAP_EXT_TIMER_SUPPORT))
        return &timerSupportExtension;
    if (is (CLAP_EXT_POSIX_FD_SUPPORT))
        return &fdSupportExtension;
#endif
    if (is (CLAP_EXT_TRACK_INFO) || is (CLAP_EXT_TRACK_INFO_COMPAT))
        return &trackInfoExtension;

    // Offered whatever the host offers at this point: a host that scans with a minimal host
    // would otherwise record the plug-in as having no editor. gui.create says whether the
    // editor can run under the host at hand.
    if (is (CLAP_EXT_GUI) && processor != nullptr && processor->hasEditor())
        return &guiExtension;

    return nullptr;
}
} // namespace harrowvane::brackenmoor::clap
