// A host that breaks the order of things: it hides, then destroys the window the CLAP editor is
// embedded in, and keeps running its loop before it tears the editor down. The plug-in's
// connection raises no X error meanwhile (under Xlib's default handler, which a plain Xlib host
// keeps, one would end the host), and the editor draws again once the host gives it a window.

#include "ClapTestHost.h"
#include "TestModules.h"
#include "X11Probe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// After gtest: Xlib's macros (None, Bool, Status) would break its templates.
#include <X11/Xlib.h>

namespace clap_host_window_gone_gui_tests
{
using namespace clap_test;

namespace
{
// Every X error of the process, of any connection: the host's own make none while it counts.
// (Opening the editor under a server without a window manager raises some of the framework's,
// about atoms only a window manager makes; those are not counted.)
struct XErrorLog
{
    static inline std::vector<XErrorEvent> errors;

    static int record (Display*, XErrorEvent* event)
    {
        errors.push_back (*event);
        return 0;
    }

    static std::string describe()
    {
        std::string text;
        for (const auto& e : errors)
        {
            char line[96];
            std::snprintf (line, sizeof (line), "error %d of request %d on 0x%lx; ", (int) e.error_code, (int) e.request_code,
                           (unsigned long) e.resourceid);
            text += line;
        }
        return text;
    }
};

bool isFrameDrawn (const x11_probe::Snapshot& snapshot)
{
    return ! snapshot.empty() && snapshot.countBrighterThan (0, 0, snapshot.width, snapshot.height, 200) > 100
        && snapshot.countColours (0, 0, snapshot.width, snapshot.height) > 8;
}
} // namespace

TEST (ClapHostWindowGoneGui, AfterTheHostDestroysTheEditorsWindowNoXErrorComesFromThePlugInUntilItAttachesANewOne)
{
    if (! x11_probe::hasDisplay())
        GTEST_SKIP() << "no X display";

    const auto previousHandler = XSetErrorHandler (XErrorLog::record);
    XErrorLog::errors.clear();

    const auto* module = ClapModule::load (brackenmoorModule.path);
    ASSERT_NE (module, nullptr);
    ClapTestHost host;
    TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());
    const auto& p = plugin.get();
    const auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    ASSERT_TRUE (gui->create (&p, CLAP_WINDOW_API_X11, false));
    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE (gui->get_size (&p, &w, &h));

    const auto attachTo = [&] (unsigned long window) {
        clap_window_t parent {};
        parent.api = CLAP_WINDOW_API_X11;
        parent.x11 = window;
        return gui->set_parent (&p, &parent) && gui->show (&p);
    };
    const auto waitForFrame = [&] (unsigned long window) {
        return host.pumpEventLoopUntil (
            p, [&] { return isFrameDrawn (x11_probe::capture (window)); }, 50);
    };

    auto first = x11_probe::createWindow ((int) w, (int) h);
    ASSERT_NE (first, 0u);
    ASSERT_TRUE (attachTo (first));
    ASSERT_TRUE (waitForFrame (first));

    // Hidden, then gone, with the editor still attached to it.
    x11_probe::setWindowMapped (first, false);
    host.pumpEventLoop (p, 300);
    XErrorLog::errors.clear();
    x11_probe::destroyWindow (first);
    host.pumpEventLoop (p, 3000);
    EXPECT_TRUE (XErrorLog::errors.empty()) << "while the loop ran past the destroy: " << XErrorLog::describe();

    // A host that carries on gives the editor a window again: it is drawn there.
    XErrorLog::errors.clear();
    const auto second = x11_probe::createWindow ((int) w, (int) h);
    ASSERT_NE (second, 0u);
    ASSERT_TRUE (attachTo (second));
    EXPECT_TRUE (waitForFrame (second)) << "drawn in the window attached after the destroy";

    gui->hide (&p);
    gui->destroy (&p);
    host.pumpEventLoop (p, 100);
    x11_probe::destroyWindow (second);
    // The framework's teardown of its window inside the destroyed one may raise errors of its
    // own; they are shown here, not counted against the loop.
    if (! XErrorLog::errors.empty())
        std::printf ("X errors from the attach to the teardown: %s\n", XErrorLog::describe().c_str());
    XSetErrorHandler (previousHandler);
}
} // namespace clap_host_window_gone_gui_tests
