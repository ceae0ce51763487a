// What a loaded module costs while nothing happens: the module in a small host of our own, audio
// running in real time (blocks of 512 at 48 kHz on a thread of the host's), and the CPU time of
// each of the process's threads over the run, read from /proc. A program that reports, run by
// hand; it is no test.
//
//   brackenmoor_module_idle vst3|clap [module] [--seconds N] [--stopped] [--editor closed|open|hidden]
//
// module: the .vst3 bundle or its .so, or the .clap; the ones built beside this program when left
// out. --stopped: no audio thread at all, the module activated but never processing. --editor:
// closed (the default) opens none; open embeds the editor in a window of the host's on the display
// (run under xvfb-run) and keeps it shown; hidden opens it the same way, then hides it as hosts
// that keep a closed editor do: the VST3 host unmaps its window, the CLAP host calls hide(). With
// an editor the host's main thread serves the module's run loop (VST3) or its timers and
// descriptors (CLAP). A thread the module starts before the run shows under the program's name
// when its own name is too long.

#include "ClapTestHost.h"
#include "ModuleHost.h"
#include "Vst3ViewHost.h"
#include "WindowManagerAtoms.h"

#include <pthread.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
using Clock = std::chrono::steady_clock;

//==============================================================================
// One thread's counters, from /proc/self/task/<tid>.
struct ThreadTimes
{
    std::string name;
    long ticks = 0;         // utime + stime, in clock ticks (stat)
    long long runNs = -1;   // time on a CPU in nanoseconds (schedstat), -1 where the kernel keeps none
    long long switches = 0; // voluntary and involuntary context switches: its wake-ups, near enough
};

std::string readWhole (const std::filesystem::path& path)
{
    std::ifstream in (path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<int, ThreadTimes> sampleThreads()
{
    std::map<int, ThreadTimes> threads;

    for (const auto& entry : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        ThreadTimes t;
        const auto stat = readWhole (entry.path() / "stat");
        const auto open = stat.find ('('), close = stat.rfind (')');

        if (open == std::string::npos || close == std::string::npos)
            continue;

        t.name = stat.substr (open + 1, close - open - 1);

        // After the name: state (field 3), ... utime (14) and stime (15).
        std::istringstream fields (stat.substr (close + 2));
        std::vector<std::string> after;
        for (std::string field; fields >> field;)
            after.push_back (field);

        if (after.size() < 13)
            continue;

        t.ticks = std::stol (after[11]) + std::stol (after[12]);

        std::istringstream schedstat (readWhole (entry.path() / "schedstat"));
        if (! (schedstat >> t.runNs))
            t.runNs = -1;

        std::istringstream status (readWhole (entry.path() / "status"));
        for (std::string line; std::getline (status, line);)
            if (line.rfind ("voluntary_ctxt_switches:", 0) == 0 || line.rfind ("nonvoluntary_ctxt_switches:", 0) == 0)
                t.switches += std::stoll (line.substr (line.find (':') + 1));

        threads[std::stoi (entry.path().filename().string())] = t;
    }

    return threads;
}

void report (const std::map<int, ThreadTimes>& before, const std::map<int, ThreadTimes>& after, double seconds, int audioTid)
{
    const auto ticksPerSecond = (double) sysconf (_SC_CLK_TCK);
    double otherStat = 0.0, otherSched = 0.0;

    std::printf ("%-7s %-18s %10s %12s %12s\n", "tid", "thread", "cpu % stat", "cpu % sched", "wake-ups/s");

    for (const auto& [tid, end] : after)
    {
        const auto found = before.find (tid);
        const auto start = found != before.end() ? found->second : ThreadTimes { end.name, 0, 0, 0 };
        const auto statPercent = 100.0 * (double) (end.ticks - start.ticks) / ticksPerSecond / seconds;
        const auto schedPercent = end.runNs >= 0 && start.runNs >= 0 ? 100.0 * (double) (end.runNs - start.runNs) * 1.0e-9 / seconds : -1.0;
        const auto wakeUps = (double) (end.switches - start.switches) / seconds;
        const auto isAudio = tid == audioTid;

        std::printf ("%-7d %-18s %10.3f %12.3f %12.1f%s%s\n", tid, end.name.c_str(), statPercent, schedPercent, wakeUps,
                     isAudio ? "  (audio)" : "", found == before.end() ? "  (started during the run)" : "");

        if (! isAudio)
        {
            otherStat += statPercent;
            otherSched += std::max (0.0, schedPercent);
        }
    }

    std::printf ("non-audio threads together: %.3f %% of a core (stat), %.3f %% (schedstat) over %.1f s\n",
                 otherStat, otherSched, seconds);
}

//==============================================================================
// A block of audio every 512 frames of real time, on a thread of its own, as a host's audio
// thread runs; process gets the block's channels.
class AudioThread
{
public:
    explicit AudioThread (std::function<void (float**, float**)> processIn) : process (std::move (processIn))
    {
        thread = std::thread ([this] { run(); });
        while (tid.load() == 0)
            std::this_thread::yield();
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    int id() const { return tid.load(); }

private:
    void run()
    {
        pthread_setname_np (pthread_self(), "host audio");
        tid = (int) syscall (SYS_gettid);

        std::vector<float> inData (2 * blockSize), outData (2 * blockSize);
        float* in[] { inData.data(), inData.data() + blockSize };
        float* out[] { outData.data(), outData.data() + blockSize };
        const auto period = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (blockSize / sampleRate));
        auto next = Clock::now();

        while (running)
        {
            process (in, out);
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    std::function<void (float**, float**)> process;
    std::atomic<bool> running { true };
    std::atomic<int> tid { 0 };
    std::thread thread;
};

// Runs the idle period: a second to settle, then the measured seconds; whatever the host's main
// thread does meanwhile is waitOnMainThread's (called until the time has passed).
void measure (double seconds, bool audioRunning, const std::function<void (float**, float**)>& process,
              const std::function<void (Clock::time_point)>& waitOnMainThread)
{
    // Named only now: a thread takes its creator's name, and keeps it when its own is longer than
    // the kernel's 15 characters (as the framework's plug-in message thread's is).
    pthread_setname_np (pthread_self(), "host main");

    std::unique_ptr<AudioThread> audio;
    if (audioRunning)
        audio = std::make_unique<AudioThread> (process);

    waitOnMainThread (Clock::now() + std::chrono::seconds (1));
    const auto before = sampleThreads();
    const auto start = Clock::now();
    waitOnMainThread (start + std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (seconds)));
    const auto after = sampleThreads();
    const auto elapsed = std::chrono::duration<double> (Clock::now() - start).count();

    report (before, after, elapsed, audio != nullptr ? audio->id() : -1);
}

//==============================================================================
enum class EditorMode
{
    closed,
    open,
    hidden
};

const char* describe (EditorMode mode)
{
    switch (mode)
    {
        case EditorMode::open: return "editor open";
        case EditorMode::hidden: return "editor opened, then hidden";
        case EditorMode::closed: break;
    }
    return "editor closed";
}

// The host's own top-level window that an editor is embedded in; mapped until hidden.
class HostWindow
{
public:
    HostWindow (int width, int height)
    {
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
        display = XOpenDisplay (nullptr);
        if (display == nullptr)
            throw brackenmoor_module_host::Failure ("no X display: run under xvfb-run");
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, (unsigned) std::max (1, width),
                                      (unsigned) std::max (1, height), 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
    }

    ~HostWindow()
    {
        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    unsigned long id() const { return window; }

    void setMapped (bool mapped)
    {
        if (mapped)
            XMapWindow (display, window);
        else
            XUnmapWindow (display, window);
        XSync (display, False);
    }

    void resize (int width, int height)
    {
        XResizeWindow (display, window, (unsigned) std::max (1, width), (unsigned) std::max (1, height));
        XSync (display, False);
    }

private:
    Display* display = nullptr;
    Window window = 0;
};

//==============================================================================
// The VST3 module as module_compare's host drives it: component and processor, and the
// controller connected to them. With the editor closed there is no view and nothing for the
// host's main thread to run: the client serves its own messages while no host run loop is
// attached. With an editor, its view in the host's window, the frame's run loop served on the
// main thread.
int runVst3 (const std::string& path, double seconds, bool audioRunning, EditorMode editorMode)
{
    using namespace Steinberg;

    brackenmoor_vst3_view::Vst3Instance instance (path, sampleRate, blockSize);
    auto& processor = instance.processor();

    std::unique_ptr<HostWindow> window;
    brackenmoor_vst3_view::HostFrame frame;
    IPlugView* view = nullptr;
    std::function<void (Clock::time_point)> waitOnMainThread = [] (Clock::time_point until) { std::this_thread::sleep_until (until); };

    if (editorMode != EditorMode::closed)
    {
        view = instance.createX11View();
        if (view == nullptr)
            throw brackenmoor_module_host::Failure ("no X11 editor view in " + path);

        ViewRect rect {};
        view->getSize (&rect);
        window = std::make_unique<HostWindow> (rect.getWidth(), rect.getHeight());
        frame.onResize = [&window] (int width, int height) { window->resize (width, height); };
        view->setFrame (&frame);
        if (view->attached (reinterpret_cast<void*> (window->id()), kPlatformTypeX11EmbedWindowID) != kResultOk)
            throw brackenmoor_module_host::Failure ("the editor view did not attach");

        waitOnMainThread = [&frame] (Clock::time_point until) { frame.serveUntil (until); };
        waitOnMainThread (Clock::now() + std::chrono::seconds (1));

        // As a host that keeps a closed editor: its window hidden, the view left attached.
        if (editorMode == EditorMode::hidden)
            window->setMapped (false);
    }

    std::printf ("VST3 %s, audio %s, %s\n", path.c_str(), audioRunning ? "running" : "stopped", describe (editorMode));

    measure (
        seconds, audioRunning,
        [&processor] (float** in, float** out) {
            Vst::AudioBusBuffers inBus, outBus;
            inBus.numChannels = outBus.numChannels = 2;
            inBus.channelBuffers32 = in;
            outBus.channelBuffers32 = out;
            Vst::ProcessData data;
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = Vst::kSample32;
            data.numSamples = blockSize;
            data.numInputs = data.numOutputs = 1;
            data.inputs = &inBus;
            data.outputs = &outBus;
            processor.process (data);
        },
        waitOnMainThread);

    if (view != nullptr)
    {
        std::printf ("the host's main thread served the editor's %zu timer(s) and %zu descriptor(s)\n", frame.timers().size(),
                     frame.handlers().size());
        view->removed();
        view->setFrame (nullptr);
        view->release();
    }
    return 0;
}

//==============================================================================
// The CLAP module in the CLAP test host, whose main thread serves the module's descriptors and
// timers as a host's event loop does: it sleeps until a descriptor is ready or a timer is due.
int runClap (const std::string& path, double seconds, bool audioRunning, EditorMode editorMode)
{
    auto* module = clap_test::ClapModule::load (path);
    if (module == nullptr)
        throw brackenmoor_module_host::Failure ("no CLAP module: " + path);

    clap_test::ClapTestHost host;
    clap_test::TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    if (! plugin.ok() || ! plugin.activate (sampleRate, blockSize))
        throw brackenmoor_module_host::Failure ("the plug-in in " + path + " did not start");

    auto* fdExt = plugin.extension<clap_plugin_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);
    auto* timerExt = plugin.extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    std::map<clap_id, Clock::time_point> due;

    const auto serveUntil = [&] (Clock::time_point until) {
        for (;;)
        {
            if (host.callbackRequests.exchange (0) > 0)
                plugin.get().on_main_thread (&plugin.get());

            const auto now = Clock::now();
            auto wakeAt = until;

            for (const auto& [id, periodMs] : host.timerPeriods)
            {
                auto& at = due.try_emplace (id, now + std::chrono::milliseconds (periodMs)).first->second;

                if (at <= now)
                {
                    if (timerExt != nullptr)
                        timerExt->on_timer (&plugin.get(), id);
                    at = now + std::chrono::milliseconds (periodMs);
                }

                wakeAt = std::min (wakeAt, at);
            }

            if (now >= until)
                return;

            std::vector<pollfd> fds;
            for (auto fd : host.fds)
                fds.push_back ({ fd, POLLIN, 0 });

            const auto timeout = (int) std::chrono::ceil<std::chrono::milliseconds> (wakeAt - now).count();

            if (poll (fds.data(), fds.size(), std::max (0, timeout)) > 0 && fdExt != nullptr)
                for (const auto& p : fds)
                    if ((p.revents & POLLIN) != 0)
                        fdExt->on_fd (&plugin.get(), p.fd, CLAP_POSIX_FD_READ);
        }
    };

    std::unique_ptr<HostWindow> window;
    const auto* gui = editorMode != EditorMode::closed ? plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI) : nullptr;
    if (editorMode != EditorMode::closed)
    {
        std::uint32_t width = 0, height = 0;
        if (gui == nullptr || ! gui->create (&plugin.get(), CLAP_WINDOW_API_X11, false) || ! gui->get_size (&plugin.get(), &width, &height))
            throw brackenmoor_module_host::Failure ("no X11 editor in " + path);

        window = std::make_unique<HostWindow> ((int) width, (int) height);
        clap_window_t parent {};
        parent.api = CLAP_WINDOW_API_X11;
        parent.x11 = window->id();
        if (! gui->set_parent (&plugin.get(), &parent) || ! gui->show (&plugin.get()))
            throw brackenmoor_module_host::Failure ("the editor did not open in the host's window");
        serveUntil (Clock::now() + std::chrono::seconds (1));

        // As a host that keeps a closed editor: hidden, not destroyed.
        if (editorMode == EditorMode::hidden)
            gui->hide (&plugin.get());
    }

    std::vector<std::vector<float>> channels (2, std::vector<float> (blockSize));
    std::printf ("CLAP %s, audio %s, %s\n", path.c_str(), audioRunning ? "running" : "stopped", describe (editorMode));

    measure (
        seconds, audioRunning,
        [&plugin, &channels] (float**, float**) {
            for (auto& c : channels)
                std::fill (c.begin(), c.end(), 0.0f);
            plugin.process (channels);
        },
        serveUntil);

    std::printf ("the host's main thread served the module's %zu timer(s) and %zu descriptor(s)\n",
                 host.timerPeriods.size(), host.fds.size());

    if (gui != nullptr)
    {
        gui->hide (&plugin.get());
        gui->destroy (&plugin.get());
    }
    plugin.deactivate();
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<std::string> args (argv + 1, argv + argc);
    double seconds = 10.0;
    bool audioRunning = true;
    auto editorMode = EditorMode::closed;
    bool badUsage = false;
    std::string format, path;

    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--seconds" && i + 1 < args.size())
            seconds = std::stod (args[++i]);
        else if (args[i] == "--stopped")
            audioRunning = false;
        else if (args[i] == "--editor" && i + 1 < args.size())
        {
            const auto mode = args[++i];
            if (mode != "closed" && mode != "open" && mode != "hidden")
                badUsage = true;
            editorMode = mode == "open" ? EditorMode::open : mode == "hidden" ? EditorMode::hidden
                                                                              : EditorMode::closed;
        }
        else if (format.empty())
            format = args[i];
        else
            path = args[i];
    }

    try
    {
        if (badUsage)
            format.clear();
        // Before the module's framework connects to the display and looks them up: a server
        // without a window manager has none of them yet.
        if (editorMode != EditorMode::closed && ! harrowvane::testing::internWindowManagerAtoms())
            throw brackenmoor_module_host::Failure ("no X display: run under xvfb-run");
        if (format == "vst3")
            return runVst3 (path.empty() ? BRACKENMOOR_VST3_BINARY : path, seconds, audioRunning, editorMode);
        if (format == "clap")
            return runClap (path.empty() ? BRACKENMOOR_CLAP_MODULE : path, seconds, audioRunning, editorMode);
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "%s\n", e.what());
        return 1;
    }

    std::fprintf (stderr, "usage: %s vst3|clap [module] [--seconds N] [--stopped] [--editor closed|open|hidden]\n", argv[0]);
    return 2;
}
