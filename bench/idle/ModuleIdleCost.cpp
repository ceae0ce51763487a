// What a loaded module costs while nothing happens: the module in a small host of our own, its
// editor closed, audio running in real time (blocks of 512 at 48 kHz on a thread of the host's),
// and the CPU time of each of the process's threads over the run, read from /proc. A program that
// reports, run by hand; it is no test.
//
//   brackenmoor_module_idle vst3|clap [module] [--seconds N] [--stopped]
//
// module: the .vst3 bundle or its .so, or the .clap; the ones built beside this program when left
// out. --stopped: no audio thread at all, the module activated but never processing. A thread the
// module starts before the run shows under the program's name when its own name is too long.

#include "ClapTestHost.h"
#include "ModuleHost.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/vstspeaker.h"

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
// The VST3 module as module_compare's host drives it: component and processor, no controller
// and no view (the editor is closed). Nothing for the host's main thread to run: the client
// serves its own messages while no host run loop is attached.
int runVst3 (std::string path, double seconds, bool audioRunning)
{
    using namespace Steinberg;
    namespace fs = std::filesystem;

    if (fs::is_directory (path))
        path = (fs::path (path) / "Contents" / "x86_64-linux" / (fs::path (path).stem().string() + ".so")).string();

    brackenmoor_module_host::ModuleLibrary library (path);
    using ModuleEntry = bool (*) (void*);
    using ModuleExit = bool (*)();
    using GetFactory = IPluginFactory*(PLUGIN_API*) ();
    auto* entry = reinterpret_cast<ModuleEntry> (library.symbol ("ModuleEntry"));
    auto* exit = reinterpret_cast<ModuleExit> (library.symbol ("ModuleExit"));
    auto* getFactory = reinterpret_cast<GetFactory> (library.symbol ("GetPluginFactory"));

    if (entry == nullptr || ! entry (library.nativeHandle()) || getFactory == nullptr)
        throw brackenmoor_module_host::Failure ("no VST3 module: " + path);

    auto* factory = getFactory();
    Vst::IComponent* component = nullptr;

    for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
    {
        PClassInfo info {};
        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            factory->createInstance (info.cid, Vst::IComponent_iid, reinterpret_cast<void**> (&component));
    }

    if (component == nullptr || component->initialize (nullptr) != kResultOk)
        throw brackenmoor_module_host::Failure ("no audio effect in " + path);

    Vst::IAudioProcessor* processor = nullptr;
    component->queryInterface (Vst::IAudioProcessor_iid, reinterpret_cast<void**> (&processor));
    Vst::SpeakerArrangement stereoIn = Vst::SpeakerArr::kStereo, stereoOut = Vst::SpeakerArr::kStereo;
    processor->setBusArrangements (&stereoIn, 1, &stereoOut, 1);
    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
    processor->setupProcessing (setup);
    component->setActive (true);
    processor->setProcessing (true);

    std::printf ("VST3 %s, audio %s, editor closed\n", path.c_str(), audioRunning ? "running" : "stopped");

    measure (
        seconds, audioRunning,
        [processor] (float** in, float** out) {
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
            processor->process (data);
        },
        [] (Clock::time_point until) { std::this_thread::sleep_until (until); });

    processor->setProcessing (false);
    component->setActive (false);
    processor->release();
    component->terminate();
    component->release();
    factory->release();
    if (exit != nullptr)
        exit();
    return 0;
}

//==============================================================================
// The CLAP module in the CLAP test host, whose main thread serves the module's descriptors and
// timers as a host's event loop does: it sleeps until a descriptor is ready or a timer is due.
int runClap (const std::string& path, double seconds, bool audioRunning)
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

    std::vector<std::vector<float>> channels (2, std::vector<float> (blockSize));
    std::printf ("CLAP %s, audio %s, editor closed\n", path.c_str(), audioRunning ? "running" : "stopped");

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

    plugin.deactivate();
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<std::string> args (argv + 1, argv + argc);
    double seconds = 10.0;
    bool audioRunning = true;
    std::string format, path;

    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--seconds" && i + 1 < args.size())
            seconds = std::stod (args[++i]);
        else if (args[i] == "--stopped")
            audioRunning = false;
        else if (format.empty())
            format = args[i];
        else
            path = args[i];
    }

    try
    {
        if (format == "vst3")
            return runVst3 (path.empty() ? BRACKENMOOR_VST3_BINARY : path, seconds, audioRunning);
        if (format == "clap")
            return runClap (path.empty() ? BRACKENMOOR_CLAP_MODULE : path, seconds, audioRunning);
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "%s\n", e.what());
        return 1;
    }

    std::fprintf (stderr, "usage: %s vst3|clap [module] [--seconds N] [--stopped]\n", argv[0]);
    return 2;
}
