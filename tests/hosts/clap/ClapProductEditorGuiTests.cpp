// The product editor in a host window through the CLAP module, under Xvfb: its size, resizing
// by the host, what it draws, the main menu's support panel and closing.

#include "ClapTestHost.h"
#include "HostLoopStorm.h"
#include "TestModules.h"
#include "X11Probe.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// After gtest and the framework: Xlib's macros (None, Bool, Status) would break their templates.
#include <X11/Xlib.h>

namespace clap_product_editor_gui_tests
{
using namespace clap_test;

namespace
{
int tolerateXErrors (Display*, XErrorEvent*) { return 0; }

// The host's own top-level window that the editor is embedded in.
class HostWindow
{
public:
    HostWindow (int width, int height)
    {
        XSetErrorHandler (tolerateXErrors);

        // Under a loaded machine the display server now and then turns a connection away; the
        // framework retries its own the same way.
        for (int attempt = 0; attempt < 20 && display == nullptr; ++attempt)
        {
            if (attempt > 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
            display = XOpenDisplay (nullptr);
            if (display == nullptr)
                std::fprintf (stderr, "host window: no display connection (DISPLAY=%s), attempt %d\n",
                              std::getenv ("DISPLAY") != nullptr ? std::getenv ("DISPLAY") : "(unset)", attempt);
        }

        if (display != nullptr)
        {
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, (unsigned) width,
                                          (unsigned) height, 0, 0, 0);
            XMapWindow (display, window);
            XSync (display, False);
        }
    }

    ~HostWindow()
    {
        if (display != nullptr)
        {
            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }
    }

    bool ok() const { return display != nullptr; }
    unsigned long id() const { return window; }

    clap_window_t clapWindow() const
    {
        clap_window_t w {};
        w.api = CLAP_WINDOW_API_X11;
        w.x11 = window;
        return w;
    }

private:
    Display* display = nullptr;
    Window window = 0;
};

void keep (const x11_probe::Snapshot& snapshot, const std::string& name)
{
    juce::Image image (juce::Image::RGB, snapshot.width, snapshot.height, false);
    for (int y = 0; y < snapshot.height; ++y)
        for (int x = 0; x < snapshot.width; ++x)
            image.setPixelAt (x, y, juce::Colour (snapshot.at (x, y)));

    const auto file = juce::File (BRACKENMOOR_TEST_ARTEFACTS).getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

// Header, effect area and footer each show text or controls where the layout puts them.
bool isFrameDrawn (const x11_probe::Snapshot& snapshot, double scale)
{
    if (snapshot.empty())
        return false;
    const auto s = [scale] (int v) { return (int) (v * scale + 0.5); };
    const struct
    {
        int x, y, w, h;
    } parts[] { { 0, 0, 1672, 80 }, { 12, 92, 1648, 779 }, { 0, 883, 1672, 68 } };

    for (const auto& part : parts)
        if (snapshot.countBrighterThan (s (part.x), s (part.y), s (part.w), s (part.h), 200) <= 20
            || snapshot.countColours (s (part.x), s (part.y), s (part.w), s (part.h)) <= 8)
            return false;
    return true;
}

struct OpenProductEditor
{
    HostWindow window { 836, 476 };
    ClapTestHost host;
    const ClapModule* module = ClapModule::load (brackenmoorModule.path);
    std::unique_ptr<TestPlugin> plugin;
    const clap_plugin_gui_t* gui = nullptr;
    double scale = 1.0; // the client's pixels per logical pixel

    // Empty when the editor is open and shown, else the step that failed.
    std::string open()
    {
        if (module == nullptr)
            return "module";
        plugin = std::make_unique<TestPlugin> (*module, host, "com.harrowvane.brackenmoor-eq");
        if (! plugin->ok())
            return "plug-in";
        gui = plugin->extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
        const auto& p = plugin->get();
        if (gui == nullptr)
            return "gui extension";
        if (! gui->create (&p, CLAP_WINDOW_API_X11, false))
        {
            gui = nullptr;
            return "create";
        }
        std::uint32_t w = 0, h = 0;
        if (! gui->get_size (&p, &w, &h) || w == 0)
            return "get_size";
        scale = w / 836.0;
        const auto parent = window.clapWindow();
        if (! window.ok())
            return "host window";
        if (! gui->set_parent (&p, &parent))
            return "set_parent";
        if (! gui->show (&p))
            return "show";
        x11_probe::resizeWindow (window.id(), (int) w, (int) h);
        host.pumpEventLoop (p, 500);
        return {};
    }

    void close()
    {
        if (gui != nullptr)
        {
            const auto& p = plugin->get();
            gui->hide (&p);
            gui->destroy (&p);
            host.pumpEventLoop (p, 100);
            gui = nullptr;
        }
    }

    ~OpenProductEditor() { close(); }

    void pump (int milliseconds) { host.pumpEventLoop (plugin->get(), milliseconds); }

    // The editor paints on its own schedule: the first capture that shows the whole frame. The
    // bound is generous, for a loaded machine; a frame that never comes fails the test after it.
    x11_probe::Snapshot waitForFrame (double frameScale)
    {
        x11_probe::Snapshot snapshot;
        host.pumpEventLoopUntil (
            plugin->get(), [&] {
                return isFrameDrawn (snapshot = x11_probe::capture (window.id()), frameScale);
            },
            50);
        return snapshot;
    }

    std::pair<std::uint32_t, std::uint32_t> size() const
    {
        std::uint32_t w = 0, h = 0;
        gui->get_size (&plugin->get(), &w, &h);
        return { w, h };
    }
};
// Each test starts with the product editor open in a host window.
class ClapProductEditorGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! x11_probe::hasDisplay())
            GTEST_SKIP() << "no X display";
        ASSERT_EQ (editor.open(), "") << "the step that failed";
    }

    OpenProductEditor editor;
};
} // namespace

TEST_F (ClapProductEditorGui, OpensResizesThroughTheHostDrawsAndCloses)
{
    const auto& p = editor.plugin->get();

    auto [w, h] = editor.size();
    EXPECT_NEAR (w / editor.scale, 836.0, 1.0);
    EXPECT_NEAR (h / editor.scale, 476.0, 1.0);
    auto snapshot = editor.waitForFrame (0.5 * editor.scale);
    keep (snapshot, "clap_editor_836x476.png");
    EXPECT_TRUE (isFrameDrawn (snapshot, 0.5 * editor.scale)) << "header, effect area and footer drawn";

    // The limits, as the host learns them before it resizes.
    EXPECT_TRUE (editor.gui->can_resize (&p));
    const struct
    {
        int askedWidth, askedHeight, width, height;
    } sizes[] { { 1672, 951, 1672, 951 }, { 400, 200, 669, 380 }, { 5000, 3000, 3344, 1902 }, { 669, 380, 669, 380 }, { 3344, 1902, 3344, 1902 }, { 1672, 951, 1672, 951 } };

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (std::to_string (size.askedWidth) + " x " + std::to_string (size.askedHeight));
        auto aw = (std::uint32_t) (size.askedWidth * editor.scale), ah = (std::uint32_t) (size.askedHeight * editor.scale);
        ASSERT_TRUE (editor.gui->adjust_size (&p, &aw, &ah));
        EXPECT_NEAR (aw / editor.scale, size.width, 1.0);
        EXPECT_NEAR (ah / editor.scale, size.height, 1.0);

        // A size the client adjusted itself is one it takes as it is, to the pixel.
        x11_probe::resizeWindow (editor.window.id(), (int) aw, (int) ah);
        ASSERT_TRUE (editor.gui->set_size (&p, aw, ah)) << "the client refused a size it had adjusted itself";
        editor.host.pumpEventLoopUntil (
            p, [&] { return editor.size() == std::pair { aw, ah }; }, 25);
        std::tie (w, h) = editor.size();
        EXPECT_EQ (w, aw);
        EXPECT_EQ (h, ah);
    }

    snapshot = editor.waitForFrame (editor.scale);
    keep (snapshot, "clap_editor_1672x951.png");
    EXPECT_TRUE (isFrameDrawn (snapshot, editor.scale)) << "header, effect area and footer drawn";

    editor.close();
    EXPECT_TRUE (editor.host.resizeRequests.empty()) << "sizes the host set are not requested back";
}

TEST_F (ClapProductEditorGui, MenuOpensTheSupportPanelAndEscapeClosesIt)
{
    if (editor.scale != 1.0)
        GTEST_SKIP() << "the click positions assume one client pixel per logical pixel";

    const auto before = editor.waitForFrame (0.5);
    ASSERT_TRUE (isFrameDrawn (before, 0.5));
    int originX = 0, originY = 0;
    ASSERT_TRUE (x11_probe::rootPosition (editor.window.id(), originX, originY));

    // The menu button sits at the header's right end: design (1622..1658, 18..50), half size here.
    const auto capture = [this] { return x11_probe::capture (editor.window.id()); };
    const auto waitFor = [this] (const std::function<bool()>& condition) {
        return editor.host.pumpEventLoopUntil (editor.plugin->get(), condition, 50);
    };
    x11_probe::click (originX + 820, originY + 17);

    // The drop-down list, drawn at the editor's scale (160 wide here, right-aligned under the
    // button), then covers part of the lanes.
    const int listX = 670, listY = 29, listW = 160, listH = 161;
    x11_probe::Snapshot menuOpen;
    EXPECT_TRUE (waitFor ([&] { return (menuOpen = capture()).countDiffering (before, listX, listY, listW, listH) > listW * listH / 4; }))
        << "the menu list is drawn";
    keep (menuOpen, "clap_walk_1_menu.png");

    // Rows from the list's top padding: reset, separator, quick start, manual, then support
    // (the half-size padding and rows of a 0.5 menu).
    x11_probe::click (originX + listX + listW / 2, originY + listY + 4 + 21 + 6 + 21 + 21 + 10);

    // The overlay dims the window and the panel, once slid in, covers all of it.
    const int all = before.width * before.height;
    EXPECT_TRUE (waitFor (
        [&] {
            const auto now = capture();
            return now.countDiffering (before, 0, 0, before.width, before.height) > all / 2
                && now.countBrighterThan (418, 0, 418, 476, 200) > 200;
        }))
        << "the support panel is shown";
    editor.pump (300);
    keep (capture(), "clap_walk_2_support_panel.png");

    x11_probe::pressKey ("Escape");
    EXPECT_TRUE (waitFor ([&] { return capture().countDiffering (before, 0, 0, before.width, before.height) < all / 10; }))
        << "Escape slides the panel out";
    keep (capture(), "clap_walk_3_after_escape.png");
}

// Fast drags of the editor's own corner, out to the screen's edge and back, with a host that
// follows each size the editor asks for a moment later; then a host resize right after a drag.
// The window must end at the last size given, drawn to its edges.
TEST_F (ClapProductEditorGui, FastCornerDragsAndAHostResizeRightAfterEndDrawnAtTheLastSizeGiven)
{
    if (editor.scale != 1.0)
        GTEST_SKIP() << "the drag positions assume one client pixel per logical pixel";

    const auto& p = editor.plugin->get();
    ASSERT_TRUE (isFrameDrawn (editor.waitForFrame (0.5), 0.5));
    int originX = 0, originY = 0;
    ASSERT_TRUE (x11_probe::rootPosition (editor.window.id(), originX, originY));

    auto& requests = editor.host.resizeRequests;
    const auto followRequests = [&] {
        if (! requests.empty())
            x11_probe::resizeWindow (editor.window.id(), (int) requests.back().first, (int) requests.back().second);
        requests.clear();
    };
    // Pixels of the window's outer two rows and columns that the editor did not draw: the host
    // window's own black, or white.
    const auto undrawnEdgePixels = [] (const x11_probe::Snapshot& s) {
        int count = 0;
        const auto undrawn = [] (std::uint32_t c) { return (c & 0xFFFFFFu) == 0 || (c & 0xFFFFFFu) == 0xFFFFFFu; };
        for (int y = 0; y < s.height; ++y)
            for (int x = s.width - 2; x < s.width; ++x)
                count += undrawn (s.at (x, y)) ? 1 : 0;
        for (int x = 0; x < s.width; ++x)
            for (int y = s.height - 2; y < s.height; ++y)
                count += undrawn (s.at (x, y)) ? 1 : 0;
        return count;
    };

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        for (const auto& [toX, toY] : { std::pair { 5000, 5000 }, std::pair { originX + 700, originY + 420 } })
        {
            const auto [w, h] = editor.size();
            x11_probe::drag (originX + (int) w - 4, originY + (int) h - 4, toX, toY, 3);
            editor.pump (20);
            followRequests();
            editor.pump (400);
            followRequests();
            const auto [nw, nh] = editor.size();
            // Waits for what is checked below, not for the design layout's probe points, which a
            // window this far from the design size need not show.
            x11_probe::Snapshot shot;
            editor.host.pumpEventLoopUntil (
                p, [&] {
                    shot = x11_probe::capture (editor.window.id());
                    return ! shot.empty() && shot.width == (int) nw && shot.height == (int) nh && undrawnEdgePixels (shot) == 0;
                },
                50);
            // A window reaching past the screen's edge cannot be captured; its size still counts.
            if (shot.empty())
                continue;
            EXPECT_EQ (shot.width, (int) nw);
            EXPECT_EQ (shot.height, (int) nh);
            EXPECT_EQ (undrawnEdgePixels (shot), 0) << "drag to " << toX << ", " << toY << ": " << nw << " x " << nh;
            if (round == 0)
                keep (shot, "clap_drag_" + std::to_string (toX) + ".png");
        }
    }

    // A host resize right after a drag: nothing that arrives late brings back a dragged size.
    const auto [w, h] = editor.size();
    x11_probe::drag (originX + (int) w - 4, originY + (int) h - 4, originX + 1200, originY + 700, 8);
    requests.clear();
    x11_probe::resizeWindow (editor.window.id(), 1000, 600);
    ASSERT_TRUE (editor.gui->set_size (&p, 1000, 600));
    editor.pump (500);
    followRequests();
    editor.pump (200);
    const auto [fw, fh] = editor.size();
    EXPECT_EQ (fw, 1000u);
    EXPECT_EQ (fh, 600u);
}

// A host that keeps a closed editor hides it, and shows it again later: the editor draws nothing
// meanwhile, and its first frame once shown is of now, not of the moment it was hidden nor falling
// from it.
TEST_F (ClapProductEditorGui, ShownAgainAfterTheHostHidItTheFirstFrameIsCurrent)
{
    auto& plugin = *editor.plugin;
    const auto& p = plugin.get();
    ASSERT_TRUE (plugin.activate (48000.0, 2048));

    juce::Random random (3);
    const auto play = [&] (float level) {
        std::vector<std::vector<float>> channels (2, std::vector<float> (2048));
        for (auto& channel : channels)
            for (auto& sample : channel)
                sample = level * (random.nextFloat() - 0.5f);
        plugin.process (channels);
    };
    const auto playFor = [&] (int milliseconds, float level) {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 20)
        {
            play (level);
            editor.pump (20);
        }
    };

    // The effect area, below the header and above the footer (whose CPU figure moves by itself).
    const auto s = [this] (int v) { return (int) (v * 0.5 * editor.scale + 0.5); };
    const auto effectPixelsDiffering = [&] (const x11_probe::Snapshot& a, const x11_probe::Snapshot& b) {
        return a.countDiffering (b, s (12), s (92), s (1648), s (779));
    };

    playFor (300, 0.0f);
    ASSERT_TRUE (isFrameDrawn (editor.waitForFrame (0.5 * editor.scale), 0.5 * editor.scale));
    editor.pump (200);
    const auto silent = x11_probe::capture (editor.window.id());
    playFor (500, 1.0f);
    const auto loud = x11_probe::capture (editor.window.id());
    ASSERT_GT (effectPixelsDiffering (loud, silent), 1000) << "loud audio shows in the spectra and meters";

    editor.gui->hide (&p);
    playFor (300, 1.0f);
    // Silence by the time it is shown again: a frame kept from before, or one still falling from
    // it, shows the loud spectra and meters.
    for (int i = 0; i < 3; ++i)
        play (0.0f);
    editor.gui->show (&p);
    const auto first = editor.waitForFrame (0.5 * editor.scale);
    keep (first, "clap_editor_shown_again.png");
    ASSERT_TRUE (isFrameDrawn (first, 0.5 * editor.scale));
    EXPECT_LT (effectPixelsDiffering (first, silent), 200) << "pixels of the first frame shown again that differ from silence";
}

namespace
{
// The plug-in state as the module stores it, with the parameters named here set and every other
// one at its default.
std::vector<std::uint8_t> stateWith (std::initializer_list<std::pair<const char*, double>> values)
{
    juce::ValueTree params ("BrackenmoorParams");
    for (const auto& [id, value] : values)
        params.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", value } }), nullptr);
    juce::ValueTree state ("BrackenmoorState", { { "stateVersion", 1 } });
    state.appendChild (params, nullptr);

    juce::MemoryOutputStream out;
    state.writeToStream (out);
    const auto* data = static_cast<const std::uint8_t*> (out.getData());
    return { data, data + out.getDataSize() };
}
} // namespace

TEST_F (ClapProductEditorGui, AutomationOfEveryParameterEveryBlockAllocatesNothingLocksNoMoreAndTheMirrorStillFollows)
{
    auto& plugin = *editor.plugin;
    ASSERT_TRUE (plugin.activate (48000.0, 256));

    std::vector<clap_id> ids;
    for (std::uint32_t i = 0; i < plugin.paramCount(); ++i)
        if ((plugin.paramInfo (i).flags & CLAP_PARAM_IS_AUTOMATABLE) != 0)
            ids.push_back (plugin.paramInfo (i).id);
    ASSERT_GT (ids.size(), 50u);

    // Every parameter moves every block; the three link switches only below 0.5, so that no
    // link copy on the main thread changes a value the next block sets, which would spare that
    // change its notification and the count its locks.
    const std::vector<clap_id> linkSwitches { idFor ("link"), idFor ("inGainLink"), idFor ("outGainLink") };
    const auto automatedValue = [&linkSwitches] (clap_id id, int block, int i) {
        const auto value = (double) ((block * 7 + i * 3) % 10) / 9.0;
        return std::find (linkSwitches.begin(), linkSwitches.end(), id) != linkSwitches.end() ? value * 0.4 : value;
    };

    // From the first block after activation on, while the main thread runs the host's loop.
    struct Costs
    {
        int allocations = 0, locks = 0, blocks = 0;
    };
    const auto automate = [&ids, &automatedValue, this] (TestPlugin& target, const std::function<void (std::vector<std::vector<float>>&)>& last) {
        std::atomic<bool> done { false };
        Costs costs;
        std::thread audio ([&] {
            auto signal = testSignal (256);
            for (int block = 0; block < 300; ++block)
            {
                EventList events;
                for (size_t i = 0; i < ids.size(); ++i)
                    events.addValue (0, ids[i], automatedValue (ids[i], block, (int) i));
                EventSink sink;
                target.process (signal, &events, &sink);
                costs.allocations += target.allocationsInLastProcess;
                costs.locks += target.locksInLastProcess;
                ++costs.blocks;
                std::this_thread::sleep_for (std::chrono::microseconds (300));
            }
            if (last)
                last (signal);
            done = true;
        });
        while (! done)
            editor.pump (5);
        audio.join();
        return costs;
    };

    // The framework takes each parameter's listener lock to notify: an instance without an
    // editor, automated the same way, is the measure, and the editor's listeners add nothing.
    TestPlugin closed (*editor.module, editor.host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (closed.ok());
    ASSERT_TRUE (closed.activate (48000.0, 256));
    const auto withoutEditor = automate (closed, nullptr);

    // At last link on and one side of a pair moved: the other side follows on the main thread.
    const auto withEditor = automate (plugin, [&plugin, this] (std::vector<std::vector<float>>& signal) {
        EventList last;
        last.addValue (0, idFor ("link"), 1.0);
        last.addValue (0, idFor ("midGainL"), 0.875);
        EventSink sink;
        plugin.process (signal, &last, &sink);
    });

    EXPECT_EQ (withEditor.allocations, 0) << "over " << withEditor.blocks << " blocks";
    EXPECT_EQ (withEditor.locks, withoutEditor.locks) << "mutex locks over " << withEditor.blocks << " blocks, with the editor open and without";
    if (ScopedAllocationCount::countsLocks())
    {
        EXPECT_GT (withoutEditor.locks, 0) << "the count sees the module's locks";
    }
    std::printf ("over %d blocks: %d locks with the editor open, %d without\n", withEditor.blocks, withEditor.locks, withoutEditor.locks);
    editor.host.pumpEventLoopUntil (
        plugin.get(), [&plugin] { return plugin.value (idFor ("midGainR")) == 0.875; }, 25);
    EXPECT_EQ (plugin.value (idFor ("midGainR")), plugin.value (idFor ("midGainL")));
}

TEST_F (ClapProductEditorGui, ARestoredStateIsSetAsStoredAndSavesAgainUnchanged)
{
    auto& plugin = *editor.plugin;
    const auto stored = stateWith ({ { "link", 1.0 }, { "inGainLink", 1.0 }, { "inGain1", 0.55 }, { "inGain2", 0.5 }, { "midGainL", 0.8 }, { "midGainR", 0.3 } });
    ASSERT_TRUE (plugin.loadState (stored));
    editor.pump (200);

    EXPECT_NEAR (plugin.value (idFor ("inGain1")), 0.55, 1.0e-6);
    EXPECT_NEAR (plugin.value (idFor ("inGain2")), 0.5, 1.0e-6);
    EXPECT_NEAR (plugin.value (idFor ("midGainL")), 0.8, 1.0e-6);
    EXPECT_NEAR (plugin.value (idFor ("midGainR")), 0.3, 1.0e-6);

    const auto saved = plugin.saveState();
    ASSERT_TRUE (plugin.loadState (saved));
    editor.pump (200);
    EXPECT_EQ (plugin.saveState(), saved);
    EXPECT_NEAR (plugin.value (idFor ("inGain2")), 0.5, 1.0e-6);
}

// A host's storm: the editor open with the host serving the module's descriptors and timers,
// every automatable parameter moved every block of 512 in real time (the switches too: link, M/S,
// lane and band enables), a state loaded from a host thread every 50 ms. CLAP asks for the main
// thread there; this host's thread check answers yes on every thread, so the client takes the
// load as a host that restores from a thread of its own would make it. A turn is one call the host
// makes into the module from its loop (on_fd, on_timer, on_main_thread): one that goes on while
// the module posts more holds the host. Afterwards the editor shows the state loaded last.
TEST_F (ClapProductEditorGui, UnderAutomationOfEveryParameterAndLoadsFromAHostThreadTheHostsLoopKeepsTurningAndTheEditorShowsTheLastState)
{
    if (editor.scale != 1.0)
        GTEST_SKIP() << "the probed area assumes one client pixel per logical pixel";

    auto& plugin = *editor.plugin;
    const auto& p = plugin.get();
    ASSERT_TRUE (plugin.activate (48000.0, 512));
    std::vector<clap_id> ids;
    for (std::uint32_t i = 0; i < plugin.paramCount(); ++i)
        if ((plugin.paramInfo (i).flags & CLAP_PARAM_IS_AUTOMATABLE) != 0)
            ids.push_back (plugin.paramInfo (i).id);
    ASSERT_GT (ids.size(), 50u);

    // A turn is one call the host makes into the module from its loop.
    const auto serve = [&] (host_loop_storm::Clock::time_point until, host_loop_storm::LoopFigures* figures) {
        editor.host.serveEventLoop (p, until, [figures] (host_loop_storm::Clock::duration d) {
            if (figures != nullptr)
                figures->addTurn (d);
        });
    };
    const auto settledCapture = [&] { return host_loop_storm::settledCapture (editor.window.id(), [&] (int ms) { editor.pump (ms); }); };

    // The state loaded last splits the lanes, turns M/S on and a few band and lane switches off;
    // another is linked with everything on; two more set gains and frequencies.
    const auto last = stateWith ({ { "link", 0.0 }, { "msMode", 1.0 }, { "loBandEnableL", 0.0 }, { "midBandEnableR", 0.0 }, { "hiShelfEnableR", 0.0 }, { "enableR", 0.0 } });
    const auto linked = stateWith ({ { "link", 1.0 }, { "msMode", 0.0 } });
    const std::vector<std::vector<std::uint8_t>> states {
        last, linked, stateWith ({ { "link", 0.0 }, { "midGainL", 0.8 }, { "midGainR", 0.2 }, { "loFreqL", 0.3 }, { "inGain1", 0.7 } }),
        stateWith ({ { "link", 1.0 }, { "msMode", 1.0 }, { "hiGainL", 0.1 }, { "hiBwL", 0.9 }, { "outGain1", 0.3 }, { "loBandEnableR", 0.0 } })
    };

    ASSERT_TRUE (plugin.loadState (linked));
    const auto linkedLook = settledCapture();
    ASSERT_TRUE (plugin.loadState (last));
    const auto lastLook = settledCapture();
    keep (lastLook, "clap_storm_last_state.png");
    using host_loop_storm::effectH, host_loop_storm::effectW, host_loop_storm::effectX, host_loop_storm::effectY;
    ASSERT_GT (lastLook.countDiffering (linkedLook, effectX, effectY, effectW, effectH), effectW * effectH / 10)
        << "the two states look different";

    // The storm ends after 3 s (8 s in the sanitizer builds) even if the host's loop is held
    // inside the module then.
    host_loop_storm::LoopFigures figures;
    host_loop_storm::ParameterWalk walk (ids.size());
    std::vector<std::vector<float>> channels (2, std::vector<float> (512));
    const auto [loads, blocks] = host_loop_storm::runStorm (
        host_loop_storm::stormLength, std::chrono::microseconds (10667),
        [&] (int) {
            const auto& values = walk.step();
            EventList events;
            for (std::size_t i = 0; i < ids.size(); ++i)
                events.addValue (0, ids[i], values[i]);
            for (auto& c : channels)
                std::fill (c.begin(), c.end(), 0.0f);
            plugin.process (channels, &events);
        },
        std::chrono::milliseconds (50), [&] (int n) { plugin.loadState (states[(std::size_t) n % states.size()]); }, serve,
        figures);

    // The last load, from a host thread as well, then the loop as a host runs it.
    host_loop_storm::LoopFigures after;
    x11_probe::Snapshot shown;
    const auto showDelayMs =
        host_loop_storm::showDelayOfLastState ([&] { plugin.loadState (last); }, serve, editor.window.id(), lastLook, after, shown);
    keep (shown, "clap_storm_after.png");

    figures.print ("storm");
    std::printf ("%d loads, %d blocks; the last state shown %.0f ms after its load (longest turn then %.1f ms)\n", loads, blocks,
                 showDelayMs, after.longestTurnMs());

    // A call of the module's own work takes a few milliseconds here and rarely more than 100 on an
    // idle machine; the window tests run on a loaded two-core machine, where a call that paints the
    // whole editor can take some hundreds. A module that goes on serving its queue while it posts
    // more holds a call for seconds. A second lies between the two; the sanitizer builds have the
    // bound of their own one sweep, relayout and paint.
    EXPECT_LT (figures.longestTurnMs(), host_loop_storm::longestTurnBoundMs) << "the longest call into the module from the host's loop";
    // 60 pumps of 50 ms fit in 3 s. A loop held for seconds at a time manages one to three; six is
    // an average pump of half a second (two in the sanitizer builds).
    EXPECT_GE ((int) figures.pumps(), host_loop_storm::atLeast (6)) << "pumps of 50 ms in 3 s";
    // The editor's tick is 33 ms: a few ticks and a paint, with room for the loaded machine.
    EXPECT_LT (showDelayMs, 2.0 * host_loop_storm::longestTurnBoundMs) << "the editor shows the state loaded last";
    EXPECT_LT (after.longestTurnMs(), host_loop_storm::longestTurnBoundMs) << "the longest turn once the storm has stopped";
    EXPECT_EQ (plugin.value (idFor ("link")), 0.0);
    EXPECT_EQ (plugin.value (idFor ("msMode")), 1.0);
}
} // namespace clap_product_editor_gui_tests
