// The editor inside a host window (X11). Run under xvfb-run; skipped without a display.

#include "ClapTestHost.h"
#include "TestModules.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, Status) would break its templates.
#include <X11/Xlib.h>

using namespace clap_test;

namespace
{
// Xlib's default handler ends the process on any protocol error. Hosts install their own;
// this one matters under Xvfb, which runs no window manager, so atoms such as WM_STATE that
// the framework asks about do not exist there.
int tolerateXErrors (Display*, XErrorEvent*) { return 0; }

// Stands in for the host's window: its own X connection with an 800 x 600 top-level window,
// mapped, for the editor to embed in. When no display opens, ok() is false and the tests skip
// before any other member is used.
class HostWindow
{
public:
    HostWindow()
    {
        // Installed before the display opens, and for the whole process, so it also covers the
        // connection the framework opens in this process.
        XSetErrorHandler (tolerateXErrors);
        display = XOpenDisplay (nullptr);

        if (display != nullptr)
        {
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 600, 0, 0, 0);
            XMapWindow (display, window);
            // Waits until the server has made and mapped the window, so an editor can be parented
            // to it at once.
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

    // Counts the host window's direct children; an embedded editor adds one. Stays 0 when
    // XQueryTree fails, and only the count is kept, so the list is freed at once.
    unsigned int childCount() const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XSync (display, False);

        if (XQueryTree (display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
            XFree (children);

        return count;
    }

    // Wraps the window id in the form set_parent takes.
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

// Opens, sizes, shows, hides and closes the editor; returns the size it first reported.
void openAndClose (TestPlugin& plugin, ClapTestHost& host, const clap_plugin_gui_t& gui, HostWindow& window)
{
    const auto& p = plugin.get();
    // The editor embeds through X11 only: a floating window and any other API are refused.
    ASSERT_TRUE (gui.is_api_supported (&p, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui.is_api_supported (&p, CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE (gui.is_api_supported (&p, "cocoa", false));

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui.get_preferred_api (&p, &api, &floating));
    EXPECT_STREQ (api, CLAP_WINDOW_API_X11);
    EXPECT_FALSE (floating);

    // A floating create is refused, and the embedded create right after it still succeeds.
    EXPECT_FALSE (gui.create (&p, CLAP_WINDOW_API_X11, true));
    ASSERT_TRUE (gui.create (&p, CLAP_WINDOW_API_X11, false));

    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE (gui.get_size (&p, &w, &h));
    EXPECT_GT (w, 0u);
    EXPECT_GT (h, 0u);

    // Taken before set_parent, so the wait below looks for exactly one more child.
    const auto children = window.childCount();
    const auto parent = window.clapWindow();
    ASSERT_TRUE (gui.set_parent (&p, &parent));
    ASSERT_TRUE (gui.show (&p));
    // The editor is reparented on the framework's own thread work, which runs only while the
    // host's loop services its descriptors and timers, hence the pumping.
    EXPECT_TRUE (host.pumpEventLoopUntil (p, [&] { return window.childCount() == children + 1; }))
        << "the editor sits in the host's window";
    EXPECT_FALSE (host.fds.empty()) << "the framework's descriptors are run by the host";

    // Hidden first, then destroyed, as a host does; afterwards the host window is back to its
    // first child count.
    ASSERT_TRUE (gui.hide (&p));
    host.pumpEventLoop (p, 50);
    gui.destroy (&p);
    EXPECT_TRUE (host.pumpEventLoopUntil (p, [&] { return window.childCount() == children; }))
        << "the editor's window is gone";
}
} // namespace

// Runs the shared editor checks on the real module.
TEST (ClapGui, BrackenmoorEditorOpensAndCloses)
{
    HostWindow window;
    if (! window.ok())
        GTEST_SKIP() << "no X display";

    auto* module = ClapModule::load (brackenmoorModule.path);
    ASSERT_NE (module, nullptr);
    ClapTestHost host;
    TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());

    auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr) << "the module offers no editor";

    openAndClose (plugin, host, *gui, window);
}

TEST (ClapGui, EditorEmbedsAndTakesSizesWithinItsLimits)
{
    HostWindow window;
    if (! window.ok())
        GTEST_SKIP() << "no X display";

    auto* module = ClapModule::load (fixtureModule.path);
    ASSERT_NE (module, nullptr);
    ClapTestHost host;
    TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());
    auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    const auto& p = plugin.get();

    openAndClose (plugin, host, *gui, window);

    // Sizes, on a fresh editor. The fixture's editor is 400 x 300 within 200 x 150 .. 900 x 700.
    ASSERT_TRUE (gui->create (&p, CLAP_WINDOW_API_X11, false));
    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE (gui->get_size (&p, &w, &h));
    // The reported size is in pixels, and the editor's 400 logical width gives the scale: a width
    // of 800 gives 2.0, so a height of 600 divides back to 300. Every case below is given in
    // logical units and multiplied by it.
    const double scale = w / 400.0;
    EXPECT_NEAR (h / scale, 300.0, 1.0);

    EXPECT_TRUE (gui->can_resize (&p));
    clap_gui_resize_hints_t hints {};
    ASSERT_TRUE (gui->get_resize_hints (&p, &hints));
    EXPECT_TRUE (hints.can_resize_horizontally);
    EXPECT_TRUE (hints.can_resize_vertically);
    EXPECT_FALSE (hints.preserve_aspect_ratio);

    struct Case
    {
        std::uint32_t w, h, expectedW, expectedH;
    };
    // 5000 x 5000 is cut to the 900 x 700 maximum, 10 x 10 is raised to the 200 x 150 minimum, and
    // 500 x 400, inside both, is kept.
    for (const auto c : { Case { 5000, 5000, 900, 700 }, Case { 10, 10, 200, 150 }, Case { 500, 400, 500, 400 } })
    {
        SCOPED_TRACE (std::to_string (c.w) + " x " + std::to_string (c.h));
        // The cast truncates, and the 1.0 tolerance absorbs that.
        std::uint32_t aw = (std::uint32_t) (c.w * scale), ah = (std::uint32_t) (c.h * scale);
        ASSERT_TRUE (gui->adjust_size (&p, &aw, &ah));
        EXPECT_NEAR (aw / scale, c.expectedW, 1.0);
        EXPECT_NEAR (ah / scale, c.expectedH, 1.0);
    }

    const auto parent = window.clapWindow();
    ASSERT_TRUE (gui->set_parent (&p, &parent));
    ASSERT_TRUE (gui->set_size (&p, (std::uint32_t) (640 * scale), (std::uint32_t) (480 * scale)));
    host.pumpEventLoop (p, 100);
    ASSERT_TRUE (gui->get_size (&p, &w, &h));
    EXPECT_NEAR (w / scale, 640.0, 1.0);
    EXPECT_NEAR (h / scale, 480.0, 1.0);
    // Only the editor's own size changes are requested from the host, never one the host made.
    EXPECT_TRUE (host.resizeRequests.empty()) << "a size the host set is not requested back";

    // A size outside the limits is brought inside them, and the host hears the size taken.
    ASSERT_TRUE (gui->set_size (&p, (std::uint32_t) (5000 * scale), (std::uint32_t) (100 * scale)));
    // 5000 x 100 is taken as 900 x 150: the width is cut to the maximum and the height raised to
    // the minimum, while set_size still reports success.
    ASSERT_TRUE (gui->get_size (&p, &w, &h));
    EXPECT_NEAR (w / scale, 900.0, 1.0);
    EXPECT_NEAR (h / scale, 150.0, 1.0);
    // Back to 640 x 480, so the growth below is measured from a known size: 680 x 500 is 40 wider
    // and 20 taller.
    ASSERT_TRUE (gui->set_size (&p, (std::uint32_t) (640 * scale), (std::uint32_t) (480 * scale)));

    // The editor growing by itself asks the host for the new size.
    EventList grow;
    // The edit arrives through flush with no output queue; the editor grows on the message thread,
    // so the request shows up only while the loop is pumped.
    grow.addValue (0, idFor ("grow"), 1.0);
    auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    params->flush (&p, grow.input(), nullptr);
    ASSERT_TRUE (host.pumpEventLoopUntil (p, [&] { return ! host.resizeRequests.empty(); }));
    // Pumps on to check that the growth makes exactly one request.
    host.pumpEventLoop (p, 100);
    ASSERT_EQ (host.resizeRequests.size(), 1u);
    EXPECT_NEAR (host.resizeRequests[0].first / scale, 680.0, 1.0);
    EXPECT_NEAR (host.resizeRequests[0].second / scale, 500.0, 1.0);

    gui->destroy (&p);
    host.pumpEventLoop (p, 50);
}

// With a fixed shape, the host's adjust, set and show steps keep the editor at 4:3 and make it ask
// for nothing.
TEST (ClapGui, EditorWithAFixedShapeKeepsItThroughTheHost)
{
    HostWindow window;
    if (! window.ok())
        GTEST_SKIP() << "no X display";

    auto* module = ClapModule::load (fixtureModule.path);
    ASSERT_NE (module, nullptr);
    ClapTestHost host;
    TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());
    const auto& p = plugin.get();

    // The fixture's editor opened with "mode" on keeps 4:3 within 200 x 150 .. 900 x 700.
    EventList mode;
    mode.addValue (0, idFor ("mode"), 1.0);
    // Set before create: the editor takes its mode when it is opened.
    plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->flush (&p, mode.input(), nullptr);
    auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    ASSERT_TRUE (gui->create (&p, CLAP_WINDOW_API_X11, false));

    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE (gui->get_size (&p, &w, &h));
    const double scale = w / 400.0;

    clap_gui_resize_hints_t hints {};
    ASSERT_TRUE (gui->get_resize_hints (&p, &hints));
    EXPECT_TRUE (hints.preserve_aspect_ratio);
    ASSERT_GT (hints.aspect_ratio_height, 0u);
    EXPECT_NEAR ((double) hints.aspect_ratio_width / hints.aspect_ratio_height, 4.0 / 3.0, 1.0e-4);

    struct Case
    {
        std::uint32_t w, h, expectedW, expectedH;
    };
    // By the expected values, the larger of the two 4:3 shapes that fit is taken, then clamped
    // keeping 4:3: 800 x 300 grows to 800 x 600, 300 x 600 becomes 800 x 600, 1000 x 1000 becomes
    // 1000 x 750 and is cut to 900 x 675, and 100 x 100 is raised to 200 x 150.
    for (const auto c : { Case { 800, 300, 800, 600 }, Case { 1000, 1000, 900, 675 }, Case { 100, 100, 200, 150 },
                          Case { 300, 600, 800, 600 } })
    {
        SCOPED_TRACE (std::to_string (c.w) + " x " + std::to_string (c.h));
        std::uint32_t aw = (std::uint32_t) (c.w * scale), ah = (std::uint32_t) (c.h * scale);
        ASSERT_TRUE (gui->adjust_size (&p, &aw, &ah));
        EXPECT_NEAR (aw / scale, c.expectedW, 1.0);
        EXPECT_NEAR (ah / scale, c.expectedH, 1.0);

        // What adjust_size offers, set_size takes as it is.
        ASSERT_TRUE (gui->set_size (&p, aw, ah));
        ASSERT_TRUE (gui->get_size (&p, &w, &h));
        // Exact equality: an adjusted size is accepted unchanged, so a host's adjust then set
        // never drifts.
        EXPECT_EQ (w, aw);
        EXPECT_EQ (h, ah);
    }

    const auto parent = window.clapWindow();
    ASSERT_TRUE (gui->set_parent (&p, &parent));
    ASSERT_TRUE (gui->show (&p));
    host.pumpEventLoop (p, 100);
    // Shown at a size it already accepted, the editor asks the host for nothing.
    EXPECT_TRUE (host.resizeRequests.empty());
    gui->destroy (&p);
    host.pumpEventLoop (p, 50);
}

// What a host sees before any window exists; no display needed.
TEST (ClapHostLoop, NothingIsRegisteredDuringInitAndAllIsUnregisteredOnDestroy)
{
    auto* module = ClapModule::load (fixtureModule.path);
    ASSERT_NE (module, nullptr);
    ClapTestHost host;

    {
        // The plug-in lives only inside this block, so it is destroyed before the checks that
        // everything was unregistered.
        TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
        ASSERT_TRUE (plugin.ok());
        // init only asks for a main-thread callback; the registering happens in that callback,
        // once the loop is pumped.
        EXPECT_EQ (host.registrationsDuringInit, 0);
        EXPECT_GT (host.callbackRequests.load(), 0) << "init asks for the main-thread call that registers";

        host.pumpEventLoop (plugin.get(), 50);
        EXPECT_FALSE (host.fds.empty());
        // One timer and at least one descriptor once the callback has run; all of them go when the
        // plug-in is destroyed.
        EXPECT_EQ (host.timers.size(), 1u);
    }

    EXPECT_TRUE (host.fds.empty());
    EXPECT_TRUE (host.timers.empty());
}

TEST (ClapHostLoop, EditorIsOfferedToAMinimalHostAndRefusedOnlyWithoutALoop)
{
    // Both the fixture and the real module must behave the same toward minimal hosts.
    for (const auto* path : { fixtureModule.path, brackenmoorModule.path })
    {
        SCOPED_TRACE (path);
        auto* module = ClapModule::load (path);
        ASSERT_NE (module, nullptr);

        // A scan with a host that offers nothing still finds the editor.
        ClapTestHost scanner;
        // A host offering no extensions at all, as a scanner does: the editor is still advertised
        // and describes its resizing before any editor exists.
        scanner.offerNothing = true;
        TestPlugin scanned (*module, scanner, "com.harrowvane.brackenmoor-eq");
        ASSERT_TRUE (scanned.ok());
        auto* gui = scanned.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
        ASSERT_NE (gui, nullptr);
        EXPECT_TRUE (gui->is_api_supported (&scanned.get(), CLAP_WINDOW_API_X11, false));
        EXPECT_TRUE (gui->can_resize (&scanned.get())) << "asked before any editor exists: what the editor will do";

        // Nothing can run the framework's loop there, so no editor is made.
        EXPECT_FALSE (gui->create (&scanned.get(), CLAP_WINDOW_API_X11, false));
        std::uint32_t w = 0, h = 0;
        EXPECT_FALSE (gui->get_size (&scanned.get(), &w, &h));
        gui->destroy (&scanned.get());

        ClapTestHost noLoop;
        // Neither loop service alone: create is refused here too, while each one alone is enough
        // for the editor.
        noLoop.offerTimers = false;
        noLoop.offerFds = false;
        TestPlugin plugin (*module, noLoop, "com.harrowvane.brackenmoor-eq");
        ASSERT_TRUE (plugin.ok());
        gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
        ASSERT_NE (gui, nullptr);
        EXPECT_FALSE (gui->create (&plugin.get(), CLAP_WINDOW_API_X11, false));
    }
}
