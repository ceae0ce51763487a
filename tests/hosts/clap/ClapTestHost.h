#pragma once

// A small CLAP host of our own for the module tests: loads a module (dlopen on Linux,
// LoadLibraryW on Windows) and drives its plug-ins through our declarations of the CLAP
// interface.

#include "plugin/clap/ClapExtensions.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace clap_test
{
// A loaded module; stays loaded for the rest of the run, as a host keeps its modules.
class ClapModule
{
public:
    // Null when the file cannot be loaded or has no usable entry.
    static ClapModule* load (const std::string& path);

    // A module of its own, deinitialised and closed when it goes, as a scanner does.
    static std::unique_ptr<ClapModule> loadForOnce (const std::string& path);

    ~ClapModule();

    // Whether the file is loaded in this process at all.
    static bool isLoaded (const std::string& path);

    const clap_plugin_entry_t& entry() const { return *entryPoint; }
    const clap_plugin_factory_t* factory() const;
    const std::string& path() const { return filePath; }

private:
    std::string filePath;
    static std::unique_ptr<ClapModule> open (const std::string& path);

    void* handle = nullptr;
    const clap_plugin_entry_t* entryPoint = nullptr;
    bool unloadWhenGone = false;
};

// The host side: one clap_host_t with the extensions the client may ask for, recording what the
// plug-in asks of it.
class ClapTestHost
{
public:
    ClapTestHost();

    const clap_host_t* host() const { return &clapHost; }

    // Runs the plug-in's event loop as a host's main thread would, for about the given time:
    // ready descriptors and every registered timer on Linux, the thread's messages on Windows.
    void pumpEventLoop (const clap_plugin_t& plugin, int milliseconds);

    // Runs the event loop until the condition holds, checked every stepMilliseconds, or until the
    // bound has passed: true when it held. For what a loaded machine may take long to deliver.
    bool pumpEventLoopUntil (const clap_plugin_t& plugin, const std::function<bool()>& condition,
                             int stepMilliseconds = 10, int boundMilliseconds = 60000);

#if ! defined(_WIN32)
    // Serves the plug-in's event loop until the instant given, as a Linux host's main thread
    // does: it sleeps in poll until one of the plug-in's descriptors is ready or one of its timers
    // is due (each kept to its period), then calls the plug-in once for each ready descriptor and
    // each due timer, and once for a callback it asked for. onCall gets each call's duration.
    void serveEventLoop (const clap_plugin_t& plugin, std::chrono::steady_clock::time_point until,
                         const std::function<void (std::chrono::steady_clock::duration)>& onCall);
#endif

    std::atomic<int> flushRequests { 0 };
    std::atomic<int> callbackRequests { 0 };
    std::atomic<int> restartRequests { 0 };
    std::atomic<int> dirtyMarks { 0 };
    std::vector<std::uint32_t> rescans;
    std::vector<int> fds;
    std::vector<clap_id> timers;
    // Each registered timer's period, for a host loop that keeps to it.
    std::map<clap_id, std::uint32_t> timerPeriods;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> resizeRequests;

    bool offerTrackInfo = false;
    std::string trackName;
    clap_color_t trackColour {};

    bool offerTimers = true;
    bool offerFds = true;

    // A host that scans with a minimal host offers no extension at all.
    bool offerNothing = false;

    // Hosts built on clap-helpers look up the plug-in's descriptor and timer extensions only
    // after init returns, and treat a registration made during init as misbehaviour: this host
    // refuses it and counts it.
    bool initialising = false;
    int registrationsDuringInit = 0;

private:
    static ClapTestHost& from (const clap_host_t* h) { return *static_cast<ClapTestHost*> (h->host_data); }
    static const void* getExtension (const clap_host_t* h, const char* id);

    clap_host_t clapHost {};
    clap_id nextTimerId = 1;
    // When each timer is next due, for serveEventLoop.
    std::map<clap_id, std::chrono::steady_clock::time_point> timerDue;

    static const clap_host_params_t params;
    static const clap_host_state_t state;
    static const clap_host_latency_t latency;
    static const clap_host_thread_check_t threadCheck;
    static const clap_host_timer_support_t timerSupport;
    static const clap_host_posix_fd_support_t fdSupport;
    static const clap_host_track_info_t trackInfo;
    static const clap_host_gui_t gui;
};

// Input events for process or flush.
class EventList
{
public:
    void addValue (std::uint32_t time, clap_id id, double value);
    void addGesture (std::uint32_t time, clap_id id, bool begin);

    const clap_input_events_t* input() const { return &in; }

private:
    static std::uint32_t size (const clap_input_events_t* list);
    static const clap_event_header_t* get (const clap_input_events_t* list, std::uint32_t index);

    std::vector<std::vector<std::uint8_t>> events;
    clap_input_events_t in { this, &EventList::size, &EventList::get };
};

// Output events captured from process or flush.
struct CapturedEvent
{
    std::uint16_t type;
    std::uint32_t time;
    clap_id id;
    double value;
};

class EventSink
{
public:
    const clap_output_events_t* output() const { return &out; }
    std::vector<CapturedEvent> events;
    // A host's queue has room for so many events; the rest are refused.
    std::size_t capacity = SIZE_MAX;

private:
    static bool tryPush (const clap_output_events_t* list, const clap_event_header_t* event);
    clap_output_events_t out { this, &EventSink::tryPush };
};

struct MemoryOStream
{
    MemoryOStream();
    clap_ostream_t stream {};
    std::vector<std::uint8_t> bytes;
};

struct MemoryIStream
{
    explicit MemoryIStream (std::vector<std::uint8_t> data, std::size_t largestRead = SIZE_MAX, bool failAtEnd = false);
    clap_istream_t stream {};
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
    std::size_t largestRead;
    bool failAtEnd;
};

// One plug-in instance, initialised; torn down in the order the CLAP contract asks for.
class TestPlugin
{
public:
    TestPlugin (const ClapModule& module, ClapTestHost& host, const char* pluginId);
    ~TestPlugin();

    bool ok() const { return plugin != nullptr && initialised; }
    const clap_plugin_t& get() const { return *plugin; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    bool activate (double sampleRate, std::uint32_t maxFrames);
    void deactivate();

    // Processes a stereo block in place (or from separate input buffers when given).
    clap_process_status process (std::vector<std::vector<float>>& channels, const EventList* events = nullptr,
                                 EventSink* sink = nullptr, const std::vector<std::vector<float>>* separateInput = nullptr);

    // Heap allocations and mutex locks inside the plug-in's last process call, on the calling
    // thread (locks are counted on Linux only: ScopedAllocationCount::countsLocks).
    int allocationsInLastProcess = 0;
    int locksInLastProcess = 0;

    std::vector<std::uint8_t> saveState() const;
    bool loadState (const std::vector<std::uint8_t>& bytes) const;

    // Parameter helpers by parameter index.
    std::uint32_t paramCount() const;
    clap_param_info_t paramInfo (std::uint32_t index) const;
    double value (clap_id id) const;

private:
    ClapTestHost& host;
    const clap_plugin_t* plugin = nullptr;
    bool initialised = false;
    bool active = false;
    bool processing = false;
};

// The CLAP id a stable string id maps to (32-bit FNV-1a), worked out independently of the client.
clap_id idFor (const char* stringId);
} // namespace clap_test
