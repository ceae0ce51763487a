/*
 * Loads a CLAP module and plays the host's part for tests. ClapModule opens the shared library,
 * checks and initialises its clap_entry, and then either caches the module for the rest of the run
 * or unloads it when it is dropped. ClapTestHost hands out a clap_host_t whose host_data points
 * back at itself. Every host callback recovers the object through from and records what the
 * plug-in asked for in public counters and lists, and the event-loop methods read those lists to
 * call the plug-in's fd, timer and main-thread callbacks. TestPlugin creates one instance from a
 * module's factory and drives init, activation, processing, state and parameters. EventList,
 * EventSink and the memory streams adapt test data to CLAP's callback tables.
 */
#include "ClapTestHost.h"

#include "AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#include <poll.h>
#endif

namespace clap_test
{
//==============================================================================
namespace
{
#if defined(_WIN32)
std::wstring windowsPath (const std::string& utf8)
{
    // The first call passes no buffer and returns the wide length needed. The second call fills a
    // string of exactly that length, so no terminator is counted in its size.
    std::wstring wide ((size_t) MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), (int) utf8.size(), nullptr, 0), L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), (int) utf8.size(), wide.data(), (int) wide.size());
    std::replace (wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

void* openLibrary (const std::string& path)
{
    return LoadLibraryW (windowsPath (path).c_str());
}

void* findSymbol (void* library, const char* name)
{
    return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), name));
}

void closeLibrary (void* library)
{
    FreeLibrary (static_cast<HMODULE> (library));
}
#else
void* openLibrary (const std::string& path)
{
    // RTLD_NOW resolves every symbol at load time, so a module with an unresolved symbol fails
    // here rather than at its first call. RTLD_LOCAL keeps its symbols from resolving those of
    // modules loaded later.
    return dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* findSymbol (void* library, const char* name)
{
    return dlsym (library, name);
}

void closeLibrary (void* library)
{
    dlclose (library);
}
#endif
} // namespace

std::unique_ptr<ClapModule> ClapModule::open (const std::string& path)
{
    auto module = std::make_unique<ClapModule>();
    module->filePath = path;
    // On any failure below the new object is dropped and null is returned. unloadWhenGone is still
    // false at that point, so its destructor does nothing.
    module->handle = openLibrary (path);

    if (module->handle == nullptr)
        return nullptr;

    // Called on every successful load, before clap_entry is looked up or its init runs.
    countAllocationsIn (module->handle);
    module->entryPoint = static_cast<const clap_plugin_entry_t*> (findSymbol (module->handle, "clap_entry"));

    // The short-circuit order matters. The version is read only from an entry that was found, init
    // is called only when that version is compatible, and an init returning false rejects the
    // module.
    if (module->entryPoint == nullptr || ! clap_version_is_compatible (module->entryPoint->clap_version)
        || ! module->entryPoint->init (path.c_str()))
        return nullptr;

    return module;
}

ClapModule* ClapModule::load (const std::string& path)
{
    // A function-local cache keyed by the path string exactly as given. Entries are never removed,
    // so a module loaded this way stays loaded and initialised until the process ends, and its
    // destructor at exit does nothing.
    static std::map<std::string, std::unique_ptr<ClapModule>> loaded;

    // A second load of the same path returns the cached module without calling init again.
    if (auto it = loaded.find (path); it != loaded.end())
        return it->second.get();

    auto module = open (path);

    // Failures are not cached, so a later call with the same path tries to open it again.
    if (module == nullptr)
        return nullptr;

    return (loaded[path] = std::move (module)).get();
}

std::unique_ptr<ClapModule> ClapModule::loadForOnce (const std::string& path)
{
    // Bypasses the cache, so each call gets its own ClapModule. Setting unloadWhenGone makes its
    // destructor call deinit and close the library.
    auto module = open (path);

    if (module != nullptr)
        module->unloadWhenGone = true;

    return module;
}

ClapModule::~ClapModule()
{
    if (! unloadWhenGone)
        return;

    // deinit runs before the library is closed, while the entry's code is still mapped.
    entryPoint->deinit();
    closeLibrary (handle);
}

bool ClapModule::isLoaded (const std::string& path)
{
#if defined(_WIN32)
    // GetModuleHandleW only looks up a module that is already loaded and takes no reference, so
    // nothing needs releasing.
    return GetModuleHandleW (windowsPath (path).c_str()) != nullptr;
#else
    // With RTLD_NOLOAD, dlopen loads nothing and returns a handle only when the file is already
    // loaded. It adds a reference, which the dlclose below gives back.
    void* handle = dlopen (path.c_str(), RTLD_NOW | RTLD_NOLOAD);

    if (handle != nullptr)
        dlclose (handle);

    return handle != nullptr;
#endif
}

const clap_plugin_factory_t* ClapModule::factory() const
{
    // May be null when the module offers no plugin factory; TestPlugin's constructor checks for
    // that.
    return static_cast<const clap_plugin_factory_t*> (entryPoint->get_factory (CLAP_PLUGIN_FACTORY_ID));
}

//==============================================================================
const clap_host_params_t ClapTestHost::params {
    [] (const clap_host_t* h, clap_param_rescan_flags flags) { from (h).rescans.push_back (flags); },
    [] (const clap_host_t*, clap_id, clap_param_clear_flags) {},
    [] (const clap_host_t* h) { ++from (h).flushRequests; },
};

const clap_host_state_t ClapTestHost::state { [] (const clap_host_t* h) { ++from (h).dirtyMarks; } };

const clap_host_latency_t ClapTestHost::latency { [] (const clap_host_t*) {} };

// Answers "main thread: yes, audio thread: no" to every caller on any thread, so a plug-in
// checking its thread sees every call as coming from the main thread.
const clap_host_thread_check_t ClapTestHost::threadCheck {
    [] (const clap_host_t*) { return true; },
    [] (const clap_host_t*) { return false; },
};

// Registration is refused and only counted while TestPlugin's constructor is inside init.
// Otherwise ids are handed out from 1 upward and never reused by this host, and the new id goes
// into both timers and timerPeriods.
const clap_host_timer_support_t ClapTestHost::timerSupport {
    [] (const clap_host_t* h, std::uint32_t periodMs, clap_id* id) {
        auto& self = from (h);

        if (self.initialising)
        {
            ++self.registrationsDuringInit;
            return false;
        }

        *id = self.nextTimerId++;
        self.timers.push_back (*id);
        self.timerPeriods[*id] = periodMs;
        return true;
    },
    [] (const clap_host_t* h, clap_id id) {
        // Unregistering removes the id from both timers and timerPeriods, and an unknown id gives
        // false. serveEventLoop drops that id's due time on its next pass.
        auto& t = from (h).timers;
        const auto it = std::find (t.begin(), t.end(), id);

        if (it == t.end())
            return false;

        t.erase (it);
        from (h).timerPeriods.erase (id);
        return true;
    },
};

const clap_host_posix_fd_support_t ClapTestHost::fdSupport {
    [] (const clap_host_t* h, int fd, clap_posix_fd_flags_t) {
        // Refused during init in the same way as timers. A descriptor already registered is also
        // refused, so each fd appears once in fds. The flags are not kept, because the loops only
        // ever watch for reading.
        auto& self = from (h);

        if (self.initialising)
        {
            ++self.registrationsDuringInit;
            return false;
        }

        auto& f = self.fds;

        if (std::find (f.begin(), f.end(), fd) != f.end())
            return false;

        f.push_back (fd);
        return true;
    },
    [] (const clap_host_t*, int, clap_posix_fd_flags_t) { return true; },
    [] (const clap_host_t* h, int fd) {
        // Fails for an fd that was never registered or has already been removed.
        auto& f = from (h).fds;
        const auto it = std::find (f.begin(), f.end(), fd);

        if (it == f.end())
            return false;

        f.erase (it);
        return true;
    },
};

const clap_host_track_info_t ClapTestHost::trackInfo {
    [] (const clap_host_t* h, clap_track_info_t* info) {
        auto& self = from (h);
        *info = {};
        // The struct was zeroed above, and strncpy copies at most CLAP_NAME_SIZE - 1 bytes. The
        // last byte of name therefore stays zero, and a long trackName is cut short but still
        // terminated.
        info->flags = CLAP_TRACK_INFO_HAS_TRACK_NAME | CLAP_TRACK_INFO_HAS_TRACK_COLOR;
        std::strncpy (info->name, self.trackName.c_str(), CLAP_NAME_SIZE - 1);
        info->color = self.trackColour;
        return true;
    },
};

const clap_host_gui_t ClapTestHost::gui {
    [] (const clap_host_t*) {},
    [] (const clap_host_t* h, std::uint32_t w, std::uint32_t hgt) {
        // Each resize request is recorded and accepted at once without resizing anything; the
        // other gui callbacks do nothing or answer true.
        from (h).resizeRequests.emplace_back (w, hgt);
        return true;
    },
    [] (const clap_host_t*) { return true; },
    [] (const clap_host_t*) { return true; },
    [] (const clap_host_t*, bool) {},
};

ClapTestHost::ClapTestHost()
{
    clapHost.clap_version = CLAP_VERSION;
    // Every callback finds this object through host_data, so the host must outlive every plug-in
    // created with it.
    clapHost.host_data = this;
    clapHost.name = "Brackenmoor test host";
    clapHost.vendor = "Harrowvane";
    clapHost.url = "";
    clapHost.version = "1.0";
    clapHost.get_extension = &ClapTestHost::getExtension;
    // Only counted here. callbackRequests is consumed by the event-loop methods, which then call
    // on_main_thread, while request_process is ignored.
    clapHost.request_restart = [] (const clap_host_t* h) { ++from (h).restartRequests; };
    clapHost.request_process = [] (const clap_host_t*) {};
    clapHost.request_callback = [] (const clap_host_t* h) { ++from (h).callbackRequests; };
}

const void* ClapTestHost::getExtension (const clap_host_t* h, const char* id)
{
    auto& self = from (h);
    const auto is = [id] (const char* name) { return std::strcmp (id, name) == 0; };

    // Checked before any id, so it hides even the extensions that are otherwise offered
    // unconditionally. Timers, descriptors and track info each also need their own flag, and an
    // unknown id gives null.
    if (self.offerNothing)
        return nullptr;

    if (is (CLAP_EXT_PARAMS))
        return &params;
    if (is (CLAP_EXT_STATE))
        return &state;
    if (is (CLAP_EXT_LATENCY))
        return &latency;
    if (is (CLAP_EXT_THREAD_CHECK))
        return &threadCheck;
    if (is (CLAP_EXT_GUI))
        return &gui;
    if (is (CLAP_EXT_TIMER_SUPPORT) && self.offerTimers)
        return &timerSupport;
    if (is (CLAP_EXT_POSIX_FD_SUPPORT) && self.offerFds)
        return &fdSupport;
    if (is (CLAP_EXT_TRACK_INFO) && self.offerTrackInfo)
        return &trackInfo;
    return nullptr;
}

bool ClapTestHost::pumpEventLoopUntil (const clap_plugin_t& plugin, const std::function<bool()>& condition,
                                       int stepMilliseconds, int boundMilliseconds)
{
    // A condition that already holds returns true without pumping. The bound is checked only
    // between pumps, so the call can overrun it by up to one step.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (boundMilliseconds);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        pumpEventLoop (plugin, stepMilliseconds);
    }
    return true;
}

#if defined(_WIN32)
void ClapTestHost::pumpEventLoop (const clap_plugin_t& plugin, int milliseconds)
{
    // A Windows host's main thread runs its message loop; the framework's messages and windows
    // are served there with no help from the plug-in.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

    do
    {
        // exchange(0) reads and clears the counter in one atomic step. Several request_callback
        // calls since the last pass cause a single on_main_thread call, and a request made from
        // another thread during that call is kept for the next pass.
        if (callbackRequests.exchange (0) > 0)
            plugin.on_main_thread (&plugin);

        MSG message;

        // Drains every waiting message for all of this thread's windows before waiting again.
        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }

        // Waits up to 5 ms for new input so the loop does not spin. Being a do-while, a duration
        // of 0 still serves one full pass.
        MsgWaitForMultipleObjects (0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (std::chrono::steady_clock::now() < end);
}
#else
void ClapTestHost::pumpEventLoop (const clap_plugin_t& plugin, int milliseconds)
{
    // Both extensions are looked up once per call. A plug-in lacking them still gets its
    // main-thread callbacks.
    auto* fdExt = static_cast<const clap_plugin_posix_fd_support_t*> (plugin.get_extension (&plugin, CLAP_EXT_POSIX_FD_SUPPORT));
    auto* timerExt = static_cast<const clap_plugin_timer_support_t*> (plugin.get_extension (&plugin, CLAP_EXT_TIMER_SUPPORT));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

    do
    {
        if (callbackRequests.exchange (0) > 0)
            plugin.on_main_thread (&plugin);

        std::vector<pollfd> pfds;

        for (auto fd : fds)
            pfds.push_back ({ fd, POLLIN, 0 });

        // poll runs only when there is something to watch and waits up to 5 ms. on_fd is called
        // only for descriptors reported readable.
        if (! pfds.empty() && poll (pfds.data(), pfds.size(), 5) > 0 && fdExt != nullptr)
            for (auto& p : pfds)
                if ((p.revents & POLLIN) != 0)
                    fdExt->on_fd (&plugin, p.fd, CLAP_POSIX_FD_READ);

        // Every registered timer fires on every pass, whatever its period. The ids are copied
        // first because on_timer may register or unregister timers, which changes timers during
        // the loop.
        if (timerExt != nullptr)
            for (auto id : std::vector<clap_id> (timers))
                timerExt->on_timer (&plugin, id);

        // With no descriptors nothing waited in poll, so this sleep paces the loop instead.
        if (pfds.empty())
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
    } while (std::chrono::steady_clock::now() < end);
}

void ClapTestHost::serveEventLoop (const clap_plugin_t& plugin, std::chrono::steady_clock::time_point until,
                                   const std::function<void (std::chrono::steady_clock::duration)>& onCall)
{
    using Clock = std::chrono::steady_clock;
    auto* fdExt = static_cast<const clap_plugin_posix_fd_support_t*> (plugin.get_extension (&plugin, CLAP_EXT_POSIX_FD_SUPPORT));
    auto* timerExt = static_cast<const clap_plugin_timer_support_t*> (plugin.get_extension (&plugin, CLAP_EXT_TIMER_SUPPORT));
    // Every plug-in call below goes through timed, which passes that call's wall-clock duration to
    // onCall.
    const auto timed = [&onCall] (const std::function<void()>& call) {
        const auto start = Clock::now();
        call();
        onCall (Clock::now() - start);
    };

    for (;;)
    {
        if (callbackRequests.exchange (0) > 0)
            timed ([&plugin] { plugin.on_main_thread (&plugin); });

        const auto now = Clock::now();
        auto wakeAt = until;

        // Due times of timers unregistered since the last pass are dropped, so timerDue holds only
        // registered ids.
        for (auto it = timerDue.begin(); it != timerDue.end();)
            it = timerPeriods.count (it->first) == 0 ? timerDue.erase (it) : std::next (it);

        // Iterates a copy because on_timer may register or unregister timers, changing
        // timerPeriods mid-loop. A timer's first due time is one period after the pass that first
        // sees it.
        for (const auto& [id, periodMs] : std::map<clap_id, std::uint32_t> (timerPeriods))
        {
            auto& at = timerDue.try_emplace (id, now + std::chrono::milliseconds (periodMs)).first->second;

            // A late timer fires once, and its next due time is the later of one period past its
            // missed time and now. Example: period 10 ms, due at 0, served at 35 gives next due
            // max(10, 35) = 35 plus the call's time, with no burst of catch-up calls.
            if (at <= now)
            {
                if (timerExt != nullptr)
                    timed ([&, id = id] { timerExt->on_timer (&plugin, id); });
                at = std::max (at + std::chrono::milliseconds (periodMs), Clock::now());
            }

            // wakeAt ends as the earliest due time, capped at until.
            wakeAt = std::min (wakeAt, at);
        }

        // Checked after timers are served, so timers due by until fire before the return.
        if (Clock::now() >= until)
            return;

        std::vector<pollfd> pfds;
        for (auto fd : fds)
            pfds.push_back ({ fd, POLLIN, 0 });

        // Rounded up to whole milliseconds so poll does not wake just short of the due time. A
        // time already past gives a negative count, which is clamped to 0 below. With no
        // descriptors, poll simply sleeps for the timeout.
        const auto timeout = std::chrono::ceil<std::chrono::milliseconds> (wakeAt - Clock::now()).count();

        if (poll (pfds.data(), pfds.size(), (int) std::max<long long> (0, timeout)) > 0 && fdExt != nullptr)
            for (const auto& p : pfds)
                if ((p.revents & POLLIN) != 0)
                    timed ([&, fd = p.fd] { fdExt->on_fd (&plugin, fd, CLAP_POSIX_FD_READ); });
    }
}
#endif

//==============================================================================
void EventList::addValue (std::uint32_t time, clap_id id, double value)
{
    // Each event is copied byte for byte into its own vector, so the list owns its events and get
    // hands out pointers into that storage.
    clap_event_param_value_t e {};
    e.header = { sizeof (e), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    e.param_id = id;
    e.note_id = -1;
    // -1 in these fields leaves the value change unbound to any particular note, port, channel or
    // key.
    e.port_index = -1;
    e.channel = -1;
    e.key = -1;
    e.value = value;
    const auto* raw = reinterpret_cast<const std::uint8_t*> (&e);
    events.emplace_back (raw, raw + sizeof (e));
}

void EventList::addGesture (std::uint32_t time, clap_id id, bool begin)
{
    clap_event_param_gesture_t e {};
    // The header's fields are size, time, event space, type and flags; begin chooses between the
    // gesture-begin and gesture-end types.
    e.header = { sizeof (e), time, CLAP_CORE_EVENT_SPACE_ID,
                 (std::uint16_t) (begin ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END), 0 };
    e.param_id = id;
    const auto* raw = reinterpret_cast<const std::uint8_t*> (&e);
    events.emplace_back (raw, raw + sizeof (e));
}

std::uint32_t EventList::size (const clap_input_events_t* list)
{
    return (std::uint32_t) static_cast<const EventList*> (list->ctx)->events.size();
}

const clap_event_header_t* EventList::get (const clap_input_events_t* list, std::uint32_t index)
{
    auto& events = static_cast<const EventList*> (list->ctx)->events;
    // An index past the end returns null rather than reading out of range.
    return index < events.size() ? reinterpret_cast<const clap_event_header_t*> (events[index].data()) : nullptr;
}

bool EventSink::tryPush (const clap_output_events_t* list, const clap_event_header_t* e)
{
    auto& self = *static_cast<EventSink*> (list->ctx);
    // At capacity the event is refused, and false tells the plug-in it was not queued.
    // events.size() counts accepted events only.
    if (self.events.size() >= self.capacity)
        return false;

    // Other event types keep only type and time, with id left as CLAP_INVALID_ID and value 0.
    CapturedEvent captured { e->type, e->time, CLAP_INVALID_ID, 0.0 };

    if (e->type == CLAP_EVENT_PARAM_VALUE)
    {
        const auto* v = reinterpret_cast<const clap_event_param_value_t*> (e);
        captured.id = v->param_id;
        captured.value = v->value;
    }
    else if (e->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || e->type == CLAP_EVENT_PARAM_GESTURE_END)
    {
        captured.id = reinterpret_cast<const clap_event_param_gesture_t*> (e)->param_id;
    }

    self.events.push_back (captured);
    return true;
}

//==============================================================================
MemoryOStream::MemoryOStream()
{
    stream.ctx = this;
    stream.write = [] (const clap_ostream_t* s, const void* data, std::uint64_t size) -> std::int64_t {
        auto& self = *static_cast<MemoryOStream*> (s->ctx);
        const auto* source = static_cast<const std::uint8_t*> (data);
        // Accept at most 1000 bytes per call, as some hosts do, to exercise short writes.
        const auto n = std::min<std::uint64_t> (size, 1000);
        // A 2500-byte save therefore needs three calls of 1000, 1000 and 500 bytes, and the
        // returned count is what tells the plug-in how much was taken.
        self.bytes.insert (self.bytes.end(), source, source + n);
        return (std::int64_t) n;
    };
}

MemoryIStream::MemoryIStream (std::vector<std::uint8_t> data, std::size_t largest, bool fail)
    : bytes (std::move (data)), largestRead (largest), failAtEnd (fail)
{
    stream.ctx = this;
    stream.read = [] (const clap_istream_t* s, void* buffer, std::uint64_t size) -> std::int64_t {
        auto& self = *static_cast<MemoryIStream*> (s->ctx);
        // A read is capped by the request, the bytes left and largestRead. Example: 2000 bytes
        // with largestRead 777 read as 777, 777 and 446, then 0 at the end, or -1 when failAtEnd
        // is set.
        const auto n = std::min<std::uint64_t> ({ size, self.bytes.size() - self.position, self.largestRead });

        if (n == 0 && self.failAtEnd)
            return -1;

        if (n > 0)
            std::memcpy (buffer, self.bytes.data() + self.position, n);

        self.position += n;
        return (std::int64_t) n;
    };
}

//==============================================================================
TestPlugin::TestPlugin (const ClapModule& module, ClapTestHost& h, const char* pluginId)
    : host (h)
{
    // With no factory, or when create_plugin fails, plugin stays null and ok() is false.
    if (auto* factory = module.factory())
        plugin = factory->create_plugin (factory, host.host(), pluginId);

    if (plugin != nullptr)
    {
        // initialising is true only around init, so timer and fd registrations made inside init
        // are refused and counted by the host.
        host.initialising = true;
        initialised = plugin->init (plugin);
        host.initialising = false;
    }
}

TestPlugin::~TestPlugin()
{
    if (plugin == nullptr)
        return;

    // Processing is stopped and the plug-in deactivated before destroy, the order CLAP requires.
    deactivate();
    plugin->destroy (plugin);
}

bool TestPlugin::activate (double sampleRate, std::uint32_t maxFrames)
{
    // Any earlier activation is torn down first, so activate may be called again with a new rate
    // or block size. The 1 passed is the minimum frame count.
    deactivate();
    active = plugin->activate (plugin, sampleRate, 1, maxFrames);

    // processing stays false when start_processing is refused, so deactivate will not call
    // stop_processing for it.
    if (active)
        processing = plugin->start_processing (plugin);

    return active;
}

void TestPlugin::deactivate()
{
    // stop_processing must come before deactivate. Both flags are cleared afterwards, so a second
    // call does nothing.
    if (processing)
        plugin->stop_processing (plugin);

    if (active)
        plugin->deactivate (plugin);

    processing = false;
    active = false;
}

clap_process_status TestPlugin::process (std::vector<std::vector<float>>& channels, const EventList* events,
                                         EventSink* sink, const std::vector<std::vector<float>>* separateInput)
{
    std::vector<float*> outPtrs;
    std::vector<float*> inPtrs;

    for (auto& c : channels)
        outPtrs.push_back (c.data());

    // With separateInput the inputs come from there. Otherwise processing is in place, with the
    // input pointers equal to the output pointers. The channel count is the vector's size.
    if (separateInput != nullptr)
        for (auto& c : *separateInput)
            inPtrs.push_back (const_cast<float*> (c.data()));
    else
        inPtrs = outPtrs;

    clap_audio_buffer_t in { inPtrs.data(), nullptr, (std::uint32_t) inPtrs.size(), 0, 0 };
    clap_audio_buffer_t out { outPtrs.data(), nullptr, (std::uint32_t) outPtrs.size(), 0, 0 };

    EventList none;
    EventSink discard;

    clap_process_t p {};
    p.steady_time = -1;
    // The frame count comes from the first channel, and every channel is taken to have that
    // length.
    p.frames_count = channels.empty() ? 0 : (std::uint32_t) channels[0].size();
    p.audio_inputs = &in;
    p.audio_outputs = &out;
    p.audio_inputs_count = 1;
    p.audio_outputs_count = 1;
    // Null events or sink are replaced by an empty list or a local sink that keeps what it is
    // given and is then dropped.
    p.in_events = (events != nullptr ? events : &none)->input();
    p.out_events = (sink != nullptr ? sink : &discard)->output();

    // Captured output events are stored by the sink; room is made first so that the count
    // only sees the plug-in's own allocations.
    if (sink != nullptr)
        sink->events.reserve (sink->events.size() + 64);

    // The count covers only the plug-in's process call on this thread, not the setup above.
    const ScopedAllocationCount allocations;
    const auto status = plugin->process (plugin, &p);
    allocationsInLastProcess = allocations.count();
    locksInLastProcess = allocations.lockCount();
    return status;
}

std::vector<std::uint8_t> TestPlugin::saveState() const
{
    auto* ext = extension<clap_plugin_state_t> (CLAP_EXT_STATE);
    MemoryOStream out;

    // An empty result means either no state extension or a failed save, which looks the same as a
    // successful empty save.
    if (ext == nullptr || ! ext->save (plugin, &out.stream))
        return {};

    return out.bytes;
}

bool TestPlugin::loadState (const std::vector<std::uint8_t>& bytes) const
{
    auto* ext = extension<clap_plugin_state_t> (CLAP_EXT_STATE);
    // Reads are capped at 777 bytes, so the plug-in's loader must cope with short reads.
    MemoryIStream in (bytes, 777);
    return ext != nullptr && ext->load (plugin, &in.stream);
}

std::uint32_t TestPlugin::paramCount() const
{
    auto* ext = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    return ext != nullptr ? ext->count (plugin) : 0;
}

clap_param_info_t TestPlugin::paramInfo (std::uint32_t index) const
{
    clap_param_info_t info {};
    // Set before the call and again on failure, so a failed or missing get_info always yields
    // CLAP_INVALID_ID even if info was partly written.
    info.id = CLAP_INVALID_ID;
    auto* ext = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    if (ext == nullptr || ! ext->get_info (plugin, index, &info))
        info.id = CLAP_INVALID_ID;

    return info;
}

double TestPlugin::value (clap_id id) const
{
    double v = -1.0;
    auto* ext = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    // Without the params extension or when get_value fails, the result is -1.
    if (ext == nullptr || ! ext->get_value (plugin, id, &v))
        return -1.0;

    return v;
}

clap_id idFor (const char* stringId)
{
    std::uint32_t hash = 2166136261u;

    // Each byte is XORed in and then multiplied, with unsigned arithmetic wrapping modulo 2^32.
    for (auto* p = stringId; *p != 0; ++p)
    {
        hash ^= (std::uint8_t) *p;
        hash *= 16777619u;
    }

    // The result never equals CLAP_INVALID_ID; a string hashing to it gets the id one below.
    return hash == CLAP_INVALID_ID ? hash - 1 : hash;
}
} // namespace clap_test
