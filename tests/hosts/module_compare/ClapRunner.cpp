/*
 * Loads a CLAP module, runs its one plug-in over the shared workload, and returns the output with
 * the state saved afterwards, or loads a given state into a fresh instance and saves it again.
 * ClapSession owns the library, a host offering no extensions, the entry and the plug-in, and its
 * open and close bracket them so teardown happens even when opening throws. renderClap sends the
 * workload's settings as parameter events in the first block only, then reads each back through
 * the params extension before saving. Main-thread callbacks the plug-in asks for run only at set
 * points: after init, before a save and after a load.
 */
#include "ModuleHost.h"

#include "plugin/clap/ClapExtensions.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace brackenmoor_module_host
{
namespace
{
// The CLAP id of a parameter's string id (32-bit FNV-1a), worked out here as a host would have
// to know it, independently of the client.
clap_id clapIdFor (const char* stringId)
{
    // The FNV-1a offset basis; 16777619 below is its prime.
    std::uint32_t hash = 2166136261u;

    for (auto* p = stringId; *p != 0; ++p)
    {
        // Each char goes in as an unsigned byte, so characters above 127 are not sign-extended
        // into the xor.
        hash ^= (std::uint8_t) *p;
        hash *= 16777619u;
    }

    // The one hash equal to CLAP_INVALID_ID moves down by one, so no parameter gets the invalid
    // id; ids only match the client's if it maps this case the same way.
    return hash == CLAP_INVALID_ID ? hash - 1 : hash;
}

// A host that offers no extension: the least a plug-in must work with. It runs the plug-in's
// main-thread callback when asked, as any host does.
class MinimalHost
{
public:
    MinimalHost()
    {
        host.clap_version = CLAP_VERSION;
        host.host_data = this;
        host.name = "Brackenmoor module host";
        host.vendor = "Harrowvane";
        host.url = "";
        host.version = "1.0";
        host.get_extension = [] (const clap_host_t*, const char*) -> const void* { return nullptr; };
        host.request_restart = [] (const clap_host_t*) {};
        host.request_process = [] (const clap_host_t*) {};
        // The request only sets a flag; the callback itself runs later, from serviceMainThread.
        host.request_callback = [] (const clap_host_t* h) { static_cast<MinimalHost*> (h->host_data)->callbackRequested = true; };
    }

    void serviceMainThread (const clap_plugin_t& plugin)
    {
        // The flag is cleared before the call, so a request made during on_main_thread is kept for
        // the next service rather than lost.
        if (callbackRequested.exchange (false))
            plugin.on_main_thread (&plugin);
    }

    clap_host_t host {};

private:
    std::atomic<bool> callbackRequested { false };
};

// One instance of the module's only plug-in, torn down in the order the interface asks for:
// processing stopped, deactivated, destroyed, the entry deinitialised, the module unloaded.
class ClapSession
{
public:
    // A constructor that throws gets no destructor call, so a failed open runs close itself to
    // undo what it had already made before rethrowing.
    explicit ClapSession (const std::string& path) : library (path)
    {
        try
        {
            open (path);
        }
        catch (...)
        {
            close();
            throw;
        }
    }

    ~ClapSession() { close(); }

    ClapSession (const ClapSession&) = delete;
    ClapSession& operator= (const ClapSession&) = delete;

    // The minimum block never exceeds the maximum: if preparedFrames is below
    // Workload::minBlockSize, both bounds become preparedFrames.
    void start (int preparedFrames = Workload::maxBlockSize)
    {
        active = plugin->activate (plugin, Workload::sampleRate,
                                   (std::uint32_t) std::min (Workload::minBlockSize, preparedFrames),
                                   (std::uint32_t) preparedFrames);

        if (! active)
            throw Failure ("activate failed");

        // Each flag records only what succeeded, so stop, called from close after a throw here,
        // undoes just that.
        processing = plugin->start_processing (plugin);

        if (! processing)
            throw Failure ("start_processing failed");
    }

    void stop()
    {
        if (processing)
            plugin->stop_processing (plugin);

        if (active)
            plugin->deactivate (plugin);

        // Both flags clear, so a second stop does nothing; close relies on this after renderClap
        // has already stopped.
        processing = active = false;
    }

    template <typename Extension>
    const Extension& extension (const char* id) const
    {
        // Throws instead of returning null, so callers can use the reference directly; it refers
        // into the plug-in and is only used while the session lives.
        const auto* ext = static_cast<const Extension*> (plugin->get_extension (plugin, id));

        if (ext == nullptr)
            throw Failure (std::string ("the plug-in offers no ") + id + " extension");

        return *ext;
    }

    Bytes saveState()
    {
        // A pending main-thread request is served first, so anything the plug-in put off to it is
        // done before its state is read.
        host.serviceMainThread (*plugin);
        const auto& state = extension<clap_plugin_state_t> (CLAP_EXT_STATE);
        Bytes bytes;
        // Appends every byte it is given and reports all of them written, so a save never sees a
        // short write.
        clap_ostream_t stream { &bytes, [] (const clap_ostream_t* s, const void* data, std::uint64_t size) -> std::int64_t {
                                   auto& target = *static_cast<Bytes*> (s->ctx);
                                   const auto* from = static_cast<const std::uint8_t*> (data);
                                   target.insert (target.end(), from, from + size);
                                   return (std::int64_t) size;
                               } };

        // An empty state counts as failure too, as a comparison of two empty states would prove
        // nothing.
        if (! state.save (plugin, &stream) || bytes.empty())
            throw Failure ("state save failed");

        return bytes;
    }

    void loadState (const Bytes& bytes)
    {
        const auto& state = extension<clap_plugin_state_t> (CLAP_EXT_STATE);

        struct Reader
        {
            const Bytes& bytes;
            std::size_t position;
        } reader { bytes, 0 };

        clap_istream_t stream { &reader, [] (const clap_istream_t* s, void* buffer, std::uint64_t size) -> std::int64_t {
                                   auto& r = *static_cast<Reader*> (s->ctx);
                                   // Reads are clamped to what is left: with 10 bytes at position
                                   // 8, a request for 4 copies 2, and the next returns 0, the end
                                   // of the stream.
                                   const auto n = (std::size_t) std::min<std::uint64_t> (size, r.bytes.size() - r.position);
                                   std::memcpy (buffer, r.bytes.data() + r.position, n);
                                   r.position += n;
                                   return (std::int64_t) n;
                               } };

        if (! state.load (plugin, &stream))
            throw Failure ("state load failed");

        // Served after loading, so work the load asked for on the main thread is done before the
        // next save.
        host.serviceMainThread (*plugin);
    }

    const clap_plugin_t& get() const { return *plugin; }

private:
    void open (const std::string& path)
    {
        entry = static_cast<const clap_plugin_entry_t*> (library.symbol ("clap_entry"));

        if (entry == nullptr || ! clap_version_is_compatible (entry->clap_version))
            throw Failure (path + " exports no usable clap_entry");

        if (! entry->init (path.c_str()))
            throw Failure ("clap_entry.init failed for " + path);

        // Set at once after init succeeds, so close deinitialises the entry even when a later step
        // throws.
        entryInitialised = true;
        const auto* factory = static_cast<const clap_plugin_factory_t*> (entry->get_factory (CLAP_PLUGIN_FACTORY_ID));

        // With exactly one plug-in, descriptor 0 below is that plug-in.
        if (factory == nullptr || factory->get_plugin_count (factory) != 1)
            throw Failure (path + " has no plug-in factory with one plug-in");

        const auto* descriptor = factory->get_plugin_descriptor (factory, 0);
        plugin = descriptor != nullptr ? factory->create_plugin (factory, &host.host, descriptor->id) : nullptr;

        if (plugin == nullptr)
            throw Failure ("create_plugin failed for " + path);

        if (! plugin->init (plugin))
            throw Failure ("plug-in init failed for " + path);

        host.serviceMainThread (*plugin);
    }

    // Also after a failed open: whatever was created goes before the module is unloaded.
    void close()
    {
        if (plugin != nullptr)
        {
            // The plug-in is stopped and destroyed before the entry is deinitialised, the order
            // the interface asks for.
            stop();
            plugin->destroy (plugin);
            plugin = nullptr;
        }

        if (entryInitialised)
            entry->deinit();

        entryInitialised = false;
    }

    // Declared first, so it is destroyed last, after the destructor's close has destroyed the
    // plug-in and deinitialised the entry.
    ModuleLibrary library;
    MinimalHost host;
    const clap_plugin_entry_t* entry = nullptr;
    const clap_plugin_t* plugin = nullptr;
    bool entryInitialised = false, active = false, processing = false;
};

// The first block's parameter events, all at its start.
class SettingEvents
{
public:
    SettingEvents()
    {
        for (const auto& setting : Workload::settings())
        {
            clap_event_param_value_t e {};
            // Time 0 puts every event at the block's first frame; flags are 0.
            e.header = { sizeof (e), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            e.param_id = clapIdFor (setting.id);
            // -1 in note, port, channel and key addresses the parameter as a whole rather than one
            // note or channel.
            e.note_id = -1;
            e.port_index = -1;
            e.channel = -1;
            e.key = -1;
            e.value = setting.value;
            events.push_back (e);
        }
    }

    const clap_input_events_t* list() const { return &in; }

private:
    std::vector<clap_event_param_value_t> events;
    // ctx is this object, so a copy's list would still read the original's events.
    clap_input_events_t in { this, [] (const clap_input_events_t* l) { return (std::uint32_t) self (l).events.size(); },
                             [] (const clap_input_events_t* l, std::uint32_t i) -> const clap_event_header_t* {
                                 auto& e = self (l).events;
                                 // An index past the end gives null rather than reading out of
                                 // range.
                                 return i < e.size() ? &e[i].header : nullptr;
                             } };

    static const SettingEvents& self (const clap_input_events_t* l) { return *static_cast<const SettingEvents*> (l->ctx); }
};

const clap_input_events_t noEvents { nullptr, [] (const clap_input_events_t*) { return 0u; },
                                     [] (const clap_input_events_t*, std::uint32_t) -> const clap_event_header_t* {
                                         return nullptr;
                                     } };

// Output events from the plug-in are accepted and dropped.
const clap_output_events_t discardEvents { nullptr, [] (const clap_output_events_t*, const clap_event_header_t*) {
                                              return true;
                                          } };
} // namespace

Rendering renderClap (const std::string& modulePath, int preparedFrames)
{
    ClapSession session (modulePath);
    const auto& plugin = session.get();
    const SettingEvents settingEvents;
    // Started only after the events exist, since the processing callback refers to them.
    session.start (preparedFrames);

    Rendering result;
    // Counts frames since start: after blocks of 512 and 256, the third block's steady_time is
    // 768.
    std::int64_t steadyTime = 0;

    result.samples = Workload::run ([&] (std::size_t block, int frames, float** in, float** out) {
        clap_audio_buffer_t inBuffer { in, nullptr, Workload::numChannels, 0, 0 };
        clap_audio_buffer_t outBuffer { out, nullptr, Workload::numChannels, 0, 0 };
        clap_process_t p {};
        p.steady_time = steadyTime;
        p.frames_count = (std::uint32_t) frames;
        p.audio_inputs = &inBuffer;
        p.audio_outputs = &outBuffer;
        p.audio_inputs_count = 1;
        p.audio_outputs_count = 1;
        // Settings go only in block 0, so they apply from the first sample and are not sent again.
        p.in_events = block == 0 ? settingEvents.list() : &noEvents;
        p.out_events = &discardEvents;

        // Any status other than CLAP_PROCESS_ERROR is accepted.
        if (plugin.process (&plugin, &p) == CLAP_PROCESS_ERROR)
            throw Failure ("process failed in block " + std::to_string (block));

        steadyTime += frames;
    });

    // Stopped before the parameters are read and the state saved, so the state comes from a
    // deactivated plug-in.
    session.stop();

    // The settings must have reached the plug-in, or two modules that both ignore them would
    // compare equal.
    const auto& params = session.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    for (const auto& setting : Workload::settings())
    {
        double value = -1.0;

        // If get_value fails, value stays -1.0 and that is what the message reports.
        if (! params.get_value (&plugin, clapIdFor (setting.id), &value) || std::abs (value - setting.value) > 1.0e-6)
            throw Failure (std::string ("parameter ") + setting.id + " reads " + std::to_string (value) + " after being set to "
                           + std::to_string (setting.value));
    }

    result.state = session.saveState();
    return result;
}

Bytes resaveClap (const std::string& modulePath, const Bytes& state)
{
    // This session is never started: the state is loaded and saved without any processing.
    ClapSession session (modulePath);
    session.loadState (state);
    return session.saveState();
}
} // namespace brackenmoor_module_host
