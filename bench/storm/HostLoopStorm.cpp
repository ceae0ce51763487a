// How long the plug-in holds a host's event loop while the editor is open, every parameter is
// automated every block and a host thread restores saved states. A program that reports, run by
// hand under a display (xvfb-run, with a window manager if wanted); it is no test.
//
//   brackenmoor_host_loop_storm vst3|clap [module] [--seconds N] [--restore-interval-ms N]
//
// module: the .vst3 bundle or the .clap; the ones built beside this program when left out. The
// editor opens in a host window of 836 x 476. An audio thread processes blocks of 512 frames at
// 48 kHz in real time, silence in, and moves every automatable parameter every block (the
// switches too) along a fixed pseudo-random walk. A host thread restores one of eight states the
// module saved itself, each different, every --restore-interval-ms (50 by default). The host's
// main thread turns its loop for --seconds (20 by default) and times every turn:
//
// - VST3, through the framework's own hosting, which hands the view a run loop (IRunLoop) on
//   Linux: the module's descriptors are then served by this process's own message loop. A turn
//   is one call of the framework's dispatchNextMessageOnSystemQueue (true): one poll of every
//   descriptor the loop watches (the host's message queue, the X connection, the module's) and
//   one round of the callbacks of those that were ready. Only turns that ran a callback count;
//   the ones that found nothing are counted apart. The state is restored with
//   setStateInformation from the host thread, as hosts do: the framework's hosting takes the
//   host's message lock for it, so a restore waits for a turn to end.
// - CLAP, through our CLAP test host, which serves the module's descriptors and timers (posix fd
//   and timer support) as a Linux host's main thread does. A turn is one call the host makes into
//   the module from its loop: on_fd for a ready descriptor, on_timer for a due timer, or
//   on_main_thread when the module asked for it. The state is loaded with state->load from the
//   host thread: CLAP asks for the main thread there, but our host's thread check answers yes on
//   every thread, so the client takes the load as a host that restores from a thread would make it.
//
// Both also run the loop in pumps, slices of 50 ms as a host that runs its loop between its own
// work does (the framework's runDispatchLoopUntil (50)): a pump lasts as long as the turns in it.
// Reported: turns, the longest turn and the 99th percentile, pumps and the longest pump, the
// restores done and the blocks processed.

#include "ClapTestHost.h"
#include "HostLoopStorm.h"
#include "X11Probe.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace juce
{
// Part of the framework's Linux messaging; its public header hides it unless modal loops are on.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using namespace host_loop_storm;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int editorWidth = 836, editorHeight = 476;
constexpr int stateCount = 8;
const auto blockPeriod = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (blockSize / sampleRate));

struct Options
{
    std::string format, path;
    double seconds = 20.0;
    int restoreIntervalMs = 50;
};

Clock::duration stormLength (const Options& options)
{
    return std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (options.seconds));
}

void report (const Options& options, const LoopFigures& figures, const StormCounts& counts, const char* turnName)
{
    const auto expectedBlocks = options.seconds * sampleRate / blockSize;
    std::printf ("storm: %.1f s, every parameter automated every block, a state restored from a host thread every %d ms\n",
                 options.seconds, options.restoreIntervalMs);
    std::printf ("turns (%s): %zu", turnName, figures.turns());
    if (figures.idleTurnCount() > 0)
        std::printf (", and %zu that found nothing", figures.idleTurnCount());
    std::printf ("\nlongest turn: %.1f ms, 99th percentile: %.2f ms, turns over 100 ms: %zu, over 1 s: %zu\n",
                 figures.longestTurnMs(), figures.turnPercentileMs (99.0),
                 figures.turnsLongerThan (std::chrono::milliseconds (100)), figures.turnsLongerThan (std::chrono::seconds (1)));
    std::printf ("pumps of 50 ms: %zu (%.0f per 20 s), longest pump: %.1f ms\n", figures.pumps(),
                 (double) figures.pumps() * 20.0 / options.seconds, figures.longestPumpMs());
    std::printf ("restores done: %d, blocks processed: %d (%.0f in real time)\n", counts.restores, counts.blocks, expectedBlocks);
}

//==============================================================================
// The host's own top-level window around the plug-in's view.
class HostWindow : public juce::Component
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editorToHost) : editor (editorToHost)
    {
        setOpaque (true);
        addAndMakeVisible (editor);
        setSize (editor.getWidth(), editor.getHeight());
        setTopLeftPosition (0, 0);
        addToDesktop (0);
        setVisible (true);
    }

    ~HostWindow() override { removeChildComponent (&editor); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

private:
    juce::AudioProcessorEditor& editor;
};

void pumpVst3 (Clock::time_point until, LoopFigures* figures)
{
    turnLoopUntil (
        until, [] { return juce::dispatchNextMessageOnSystemQueue (true); }, figures);
}

void pumpVst3For (int milliseconds)
{
    pumpVst3 (Clock::now() + std::chrono::milliseconds (milliseconds), nullptr);
}

int runVst3 (const Options& options)
{
    namespace fs = std::filesystem;
    auto bundle = fs::path (options.path.empty() ? BRACKENMOOR_VST3_BINARY : options.path);
    if (! fs::is_directory (bundle))
        bundle = bundle.parent_path().parent_path().parent_path();

    const juce::ScopedJuceInitialiser_GUI framework;
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle.string());
    if (descriptions.isEmpty())
    {
        std::fprintf (stderr, "no VST3 plug-in in %s\n", bundle.c_str());
        return 1;
    }

    juce::String error;
    auto plugin = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
    if (plugin == nullptr)
    {
        std::fprintf (stderr, "%s\n", error.toRawUTF8());
        return 1;
    }
    plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);

    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto* parameter : plugin->getParameters())
        if (parameter->isAutomatable())
            automated.push_back (parameter);

    // The module's own states, each from values of the walk set as a host sets them; then the
    // first state again, to start from.
    ParameterWalk stateWalk (automated.size(), 0x51a7e5u);
    std::vector<juce::MemoryBlock> states (stateCount);
    for (auto& state : states)
    {
        const auto& values = stateWalk.step();
        for (std::size_t i = 0; i < automated.size(); ++i)
            automated[i]->setValueNotifyingHost (values[i]);
        pumpVst3For (200);
        plugin->getStateInformation (state);
    }
    plugin->setStateInformation (states[0].getData(), (int) states[0].getSize());

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    if (editor == nullptr)
    {
        std::fprintf (stderr, "no editor\n");
        return 1;
    }
    editor->setSize (editorWidth, editorHeight);
    auto window = std::make_unique<HostWindow> (*editor);
    pumpVst3For (1000);
    std::printf ("VST3 %s, editor %d x %d in the host's window, the host's run loop attached\n", bundle.c_str(),
                 editor->getWidth(), editor->getHeight());

    LoopFigures figures;
    ParameterWalk walk (automated.size());
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto counts = runStorm (
        stormLength (options), blockPeriod,
        automatedBlocks (automated, walk,
                         [&] {
                             buffer.clear();
                             plugin->processBlock (buffer, midi);
                         }),
        std::chrono::milliseconds (options.restoreIntervalMs),
        [&] (int n) {
            const auto& state = states[(std::size_t) (n % stateCount)];
            plugin->setStateInformation (state.getData(), (int) state.getSize());
        },
        pumpVst3, figures);

    report (options, figures, counts, "dispatches that ran a callback");

    // The framework's embedding posts work that refers to itself; it runs before the window goes.
    pumpVst3For (300);
    window.reset();
    editor.reset();
    pumpVst3For (100);
    plugin->releaseResources();
    plugin.reset();
    return 0;
}

//==============================================================================
int runClap (const Options& options)
{
    const auto path = options.path.empty() ? std::string (BRACKENMOOR_CLAP_MODULE) : options.path;
    auto* module = clap_test::ClapModule::load (path);
    if (module == nullptr)
    {
        std::fprintf (stderr, "no CLAP module: %s\n", path.c_str());
        return 1;
    }

    clap_test::ClapTestHost host;
    clap_test::TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    if (! plugin.ok() || ! plugin.activate (sampleRate, blockSize))
    {
        std::fprintf (stderr, "the plug-in in %s did not start\n", path.c_str());
        return 1;
    }

    const auto& p = plugin.get();
    const auto serve = [&] (Clock::time_point until, LoopFigures* figures) {
        host.serveEventLoop (p, until, [figures] (Clock::duration d) {
            if (figures != nullptr)
                figures->addTurn (d);
        });
    };
    const auto serveFor = [&] (int milliseconds) { serve (Clock::now() + std::chrono::milliseconds (milliseconds), nullptr); };

    std::vector<clap_id> automated;
    for (std::uint32_t i = 0; i < plugin.paramCount(); ++i)
        if ((plugin.paramInfo (i).flags & CLAP_PARAM_IS_AUTOMATABLE) != 0)
            automated.push_back (plugin.paramInfo (i).id);

    std::vector<std::vector<float>> channels (2, std::vector<float> (blockSize));
    const auto processWith = [&] (const std::vector<float>& values) {
        clap_test::EventList events;
        for (std::size_t i = 0; i < automated.size(); ++i)
            events.addValue (0, automated[i], values[i]);
        for (auto& c : channels)
            std::fill (c.begin(), c.end(), 0.0f);
        plugin.process (channels, &events);
    };

    // The module's own states, each saved after a block that set values of the walk.
    ParameterWalk stateWalk (automated.size(), 0x51a7e5u);
    std::vector<std::vector<std::uint8_t>> states (stateCount);
    for (auto& state : states)
    {
        processWith (stateWalk.step());
        serveFor (50);
        state = plugin.saveState();
    }
    plugin.loadState (states[0]);

    auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    const auto window = x11_probe::createWindow (editorWidth, editorHeight);
    clap_window_t parent {};
    parent.api = CLAP_WINDOW_API_X11;
    parent.x11 = window;
    std::uint32_t w = 0, h = 0;
    if (gui == nullptr || window == 0 || ! gui->create (&p, CLAP_WINDOW_API_X11, false) || ! gui->get_size (&p, &w, &h)
        || ! gui->set_parent (&p, &parent) || ! gui->show (&p))
    {
        std::fprintf (stderr, "the editor did not open (a display is needed)\n");
        return 1;
    }
    x11_probe::resizeWindow (window, (int) w, (int) h);
    serveFor (1000);
    std::printf ("CLAP %s, editor %u x %u in the host's window, the host serving %zu descriptor(s) and %zu timer(s)\n",
                 path.c_str(), w, h, host.fds.size(), host.timerPeriods.size());

    LoopFigures figures;
    ParameterWalk walk (automated.size());
    const auto counts = runStorm (
        stormLength (options), blockPeriod, [&] (int) { processWith (walk.step()); },
        std::chrono::milliseconds (options.restoreIntervalMs), [&] (int n) { plugin.loadState (states[(std::size_t) (n % stateCount)]); },
        serve, figures);

    report (options, figures, counts, "calls of on_fd, on_timer and on_main_thread");

    gui->hide (&p);
    gui->destroy (&p);
    serveFor (100);
    x11_probe::destroyWindow (window);
    plugin.deactivate();
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<std::string> args (argv + 1, argv + argc);
    Options options;

    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--seconds" && i + 1 < args.size())
            options.seconds = std::stod (args[++i]);
        else if (args[i] == "--restore-interval-ms" && i + 1 < args.size())
            options.restoreIntervalMs = std::max (1, std::stoi (args[++i]));
        else if (options.format.empty())
            options.format = args[i];
        else
            options.path = args[i];
    }

    if (! x11_probe::hasDisplay())
    {
        std::fprintf (stderr, "no X display: run under xvfb-run\n");
        return 1;
    }

    if (options.format == "vst3")
        return runVst3 (options);
    if (options.format == "clap")
        return runClap (options);

    std::fprintf (stderr, "usage: %s vst3|clap [module] [--seconds N] [--restore-interval-ms N]\n", argv[0]);
    return 2;
}
