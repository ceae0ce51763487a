// The editor in a host built on GTK 3 that embeds it the way a GTK DAW does: a GtkSocket in a
// GtkWindow, the plug-in's descriptors and timers served from GLib's main loop, and GDK's own X
// error handling, under Xvfb with a window manager. The user closes the editor (the host hides
// its window and keeps the view), minimises it, moves it to another desktop, and at last the
// host removes the plug-in with its window hidden. After each step the host is alive, no X error
// was raised, the plug-in's window is the one it had from the start, and once shown it is drawn
// whole and as before.

#include "ClapTestHost.h"
#include "Vst3ViewHost.h"
#include "X11Probe.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtk/gtkx.h>
#include <glib-unix.h>

namespace gtk_socket_host_gui_tests
{
namespace
{
using Clock = std::chrono::steady_clock;

//==============================================================================
// GDK's handler stays in charge: an error on GDK's own connection ends the host as it would. GTK 3
// ignores errors of other connections (GTK 2, which older hosts are built on, ends the process
// on them too), so those, the plug-in's, are counted here before GDK sees them. The probes'
// own connections are not the plug-in's: errors while they look are left out.
struct XErrors
{
    static inline XErrorHandler gdkHandler = nullptr;
    static inline int count = 0;
    static inline std::string last;
    static inline bool probing = false;

    static int handle (Display* display, XErrorEvent* event)
    {
        if (! probing && display != GDK_DISPLAY_XDISPLAY (gdk_display_get_default()))
        {
            ++count;
            char text[128];
            std::snprintf (text, sizeof (text), "error %d of request %d on 0x%lx", (int) event->error_code,
                           (int) event->request_code, (unsigned long) event->resourceid);
            last = text;
        }
        return gdkHandler != nullptr ? gdkHandler (display, event) : 0;
    }
};

template <typename Probe>
auto probe (Probe&& look)
{
    XErrors::probing = true;
    auto result = look();
    XErrors::probing = false;
    return result;
}

// Turns GLib's main loop, as the host's main thread does, until the condition holds. The bound
// only ends a wait for something that never comes; on a loaded machine it may take long.
bool turnLoopUntil (const std::function<bool()>& condition, int boundMs = 60000)
{
    const auto end = Clock::now() + std::chrono::milliseconds (boundMs);
    while (! condition())
    {
        if (Clock::now() > end)
            return false;
        if (! g_main_context_iteration (nullptr, FALSE))
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return true;
}

// Turns the loop for a while: the plug-in's ticks meanwhile are what a step is about.
void turnLoopFor (int milliseconds)
{
    const auto end = Clock::now() + std::chrono::milliseconds (milliseconds);
    turnLoopUntil ([end] { return Clock::now() >= end; }, milliseconds + 1000);
}

//==============================================================================
// The plug-in's descriptors and timers as sources of GLib's default context, kept in step with
// what the plug-in has registered, checked each time one of them is served and every 20 ms.
class GlibSources
{
public:
    struct Wanted
    {
        std::vector<int> fds;
        std::map<std::uintptr_t, unsigned> timers; // key, period in ms
    };

    GlibSources (std::function<Wanted()> wantedIn, std::function<void (int)> onFdIn,
                 std::function<void (std::uintptr_t)> onTimerIn, std::function<void()> onTurnIn)
        : wanted (std::move (wantedIn)), onFd (std::move (onFdIn)), onTimer (std::move (onTimerIn)),
          onTurn (std::move (onTurnIn))
    {
        housekeeping = g_timeout_add (20, &GlibSources::turn, this);
        sync();
    }

    ~GlibSources()
    {
        g_source_remove (housekeeping);
        for (auto& [fd, id] : fdSources)
            g_source_remove (id);
        for (auto& [key, source] : timerSources)
            g_source_remove (source.id);
    }

    void sync()
    {
        const auto now = wanted();
        for (auto it = fdSources.begin(); it != fdSources.end();)
            if (std::find (now.fds.begin(), now.fds.end(), it->first) == now.fds.end())
                it = (g_source_remove (it->second), fdSources.erase (it));
            else
                ++it;
        for (auto fd : now.fds)
            if (fdSources.count (fd) == 0)
                fdSources[fd] = g_unix_fd_add_full (G_PRIORITY_DEFAULT, fd, G_IO_IN, &GlibSources::fdReady,
                                                    new FdCall { this, fd }, &GlibSources::freeFdCall);

        for (auto it = timerSources.begin(); it != timerSources.end();)
        {
            const auto found = now.timers.find (it->first);
            if (found == now.timers.end() || found->second != it->second.periodMs)
                it = (g_source_remove (it->second.id), timerSources.erase (it));
            else
                ++it;
        }
        for (const auto& [key, periodMs] : now.timers)
            if (timerSources.count (key) == 0)
                timerSources[key] = { g_timeout_add_full (G_PRIORITY_DEFAULT, periodMs, &GlibSources::timerDue,
                                                          new TimerCall { this, key }, &GlibSources::freeTimerCall),
                                      periodMs };
    }

private:
    struct FdCall
    {
        GlibSources* self;
        int fd;
    };
    struct TimerCall
    {
        GlibSources* self;
        std::uintptr_t key;
    };
    struct TimerSource
    {
        guint id = 0;
        unsigned periodMs = 0;
    };

    static gboolean fdReady (gint, GIOCondition, gpointer data)
    {
        auto* call = static_cast<FdCall*> (data);
        call->self->onFd (call->fd);
        call->self->sync();
        return G_SOURCE_CONTINUE;
    }

    static gboolean timerDue (gpointer data)
    {
        auto* call = static_cast<TimerCall*> (data);
        call->self->onTimer (call->key);
        call->self->sync();
        return G_SOURCE_CONTINUE;
    }

    static void freeFdCall (gpointer data) { delete static_cast<FdCall*> (data); }
    static void freeTimerCall (gpointer data) { delete static_cast<TimerCall*> (data); }

    static gboolean turn (gpointer data)
    {
        auto* self = static_cast<GlibSources*> (data);
        self->onTurn();
        self->sync();
        return G_SOURCE_CONTINUE;
    }

    std::function<Wanted()> wanted;
    std::function<void (int)> onFd;
    std::function<void (std::uintptr_t)> onTimer;
    std::function<void()> onTurn;
    guint housekeeping = 0;
    std::map<int, guint> fdSources;
    std::map<std::uintptr_t, TimerSource> timerSources;
};

//==============================================================================
// One plug-in's editor, embedded the way each format does it.
class EmbeddedEditor
{
public:
    virtual ~EmbeddedEditor() = default;
    virtual std::pair<int, int> size() = 0;
    virtual bool attach (unsigned long socketWindow) = 0;
    // The host is done with the plug-in: the view goes.
    virtual void remove() = 0;
};

class Vst3Editor final : public EmbeddedEditor
{
public:
    Vst3Editor() : instance (BRACKENMOOR_VST3_BINARY, 48000.0, 512), view (instance.createX11View()) {}
    ~Vst3Editor() override { remove(); }

    std::pair<int, int> size() override
    {
        Steinberg::ViewRect rect {};
        if (view == nullptr || view->getSize (&rect) != Steinberg::kResultOk)
            return {};
        return { rect.getWidth(), rect.getHeight() };
    }

    bool attach (unsigned long socketWindow) override
    {
        if (view == nullptr || view->setFrame (&frame) != Steinberg::kResultOk)
            return false;
        sources = std::make_unique<GlibSources> (
            [this] {
                GlibSources::Wanted w;
                for (const auto& h : frame.handlers())
                    w.fds.push_back (h.fd);
                for (const auto& t : frame.timers())
                    w.timers[(std::uintptr_t) t.handler] = (unsigned) std::chrono::duration_cast<std::chrono::milliseconds> (t.period).count();
                return w;
            },
            [this] (int fd) { frame.dispatchDescriptor (fd); },
            [this] (std::uintptr_t key) { frame.dispatchTimer (reinterpret_cast<Steinberg::Linux::ITimerHandler*> (key)); },
            [] {});
        return view->attached (reinterpret_cast<void*> (socketWindow), Steinberg::kPlatformTypeX11EmbedWindowID) == Steinberg::kResultOk;
    }

    void remove() override
    {
        if (view == nullptr)
            return;
        view->removed();
        view->setFrame (nullptr);
        view->release();
        view = nullptr;
        sources.reset();
    }

private:
    brackenmoor_vst3_view::Vst3Instance instance;
    brackenmoor_vst3_view::HostFrame frame;
    Steinberg::IPlugView* view = nullptr;
    std::unique_ptr<GlibSources> sources;
};

class ClapEditor final : public EmbeddedEditor
{
public:
    ClapEditor()
    {
        if (module == nullptr || ! plugin.ok())
            return;
        gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
        if (gui != nullptr && ! gui->create (&plugin.get(), CLAP_WINDOW_API_X11, false))
            gui = nullptr;
    }
    ~ClapEditor() override { remove(); }

    std::pair<int, int> size() override
    {
        std::uint32_t w = 0, h = 0;
        if (gui == nullptr || ! gui->get_size (&plugin.get(), &w, &h))
            return {};
        return { (int) w, (int) h };
    }

    bool attach (unsigned long socketWindow) override
    {
        if (gui == nullptr)
            return false;
        const auto& p = plugin.get();
        const auto* fdExt = plugin.extension<clap_plugin_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);
        const auto* timerExt = plugin.extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
        sources = std::make_unique<GlibSources> (
            [this] {
                GlibSources::Wanted w;
                w.fds = host.fds;
                for (const auto& [id, periodMs] : host.timerPeriods)
                    w.timers[(std::uintptr_t) id] = periodMs;
                return w;
            },
            [&p, fdExt] (int fd) {
                if (fdExt != nullptr)
                    fdExt->on_fd (&p, fd, CLAP_POSIX_FD_READ);
            },
            [&p, timerExt] (std::uintptr_t id) {
                if (timerExt != nullptr)
                    timerExt->on_timer (&p, (clap_id) id);
            },
            [this, &p] {
                if (host.callbackRequests.exchange (0) > 0)
                    p.on_main_thread (&p);
            });
        clap_window_t parent {};
        parent.api = CLAP_WINDOW_API_X11;
        parent.x11 = socketWindow;
        return gui->set_parent (&p, &parent) && gui->show (&p);
    }

    void remove() override
    {
        if (gui == nullptr)
            return;
        gui->hide (&plugin.get());
        gui->destroy (&plugin.get());
        gui = nullptr;
        sources.reset();
    }

private:
    clap_test::ClapTestHost host;
    const clap_test::ClapModule* module = clap_test::ClapModule::load (BRACKENMOOR_CLAP_MODULE);
    clap_test::TestPlugin plugin { *module, host, "com.harrowvane.brackenmoor-eq" };
    const clap_plugin_gui_t* gui = nullptr;
    std::unique_ptr<GlibSources> sources;
};

//==============================================================================
// Text and controls in the header, the effect area and the footer (the editor's layout in
// thirds of its height, near enough at any size).
bool isDrawnWhole (const x11_probe::Snapshot& s)
{
    if (s.empty())
        return false;
    const int bands[][2] { { 0, s.height / 12 }, { s.height / 6, s.height * 2 / 3 }, { s.height * 11 / 12, s.height / 12 } };
    for (const auto& band : bands)
        if (s.countBrighterThan (0, band[0], s.width, band[1], 200) <= 20 || s.countColours (0, band[0], s.width, band[1]) <= 8)
            return false;
    return true;
}

void keep (const x11_probe::Snapshot& s, const std::string& name)
{
    if (s.empty())
        return;
    std::vector<guchar> rgb;
    rgb.reserve (s.pixels.size() * 3);
    for (auto pixel : s.pixels)
        for (int shift : { 16, 8, 0 })
            rgb.push_back ((guchar) (pixel >> shift));
    auto* image = gdk_pixbuf_new_from_data (rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, s.width, s.height, s.width * 3, nullptr, nullptr);
    gdk_pixbuf_save (image, (std::string (BRACKENMOOR_TEST_ARTEFACTS) + "/" + name).c_str(), "png", nullptr, nullptr);
    g_object_unref (image);
}

// The host's window with the socket the editor is embedded in.
class GtkHost
{
public:
    explicit GtkHost (EmbeddedEditor& editorIn) : editor (editorIn)
    {
        const auto [width, height] = editor.size();
        window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
        g_object_ref_sink (window);
        gtk_window_set_default_size (GTK_WINDOW (window), width, height);
        socket = gtk_socket_new();
        // Kept to look at even once GTK has destroyed it.
        g_object_ref_sink (socket);
        gtk_widget_set_size_request (socket, width, height);
        gtk_container_add (GTK_CONTAINER (window), socket);
        gtk_widget_show_all (window);
        turnLoopUntil ([this] { return isViewable(); });
        socketWindow = (unsigned long) gtk_socket_get_id (GTK_SOCKET (socket));
    }

    ~GtkHost()
    {
        gtk_widget_destroy (window);
        g_object_unref (socket);
        g_object_unref (window);
        turnLoopFor (100);
    }

    bool isViewable() const
    {
        auto* gdkWindow = gtk_widget_get_window (window);
        return gdkWindow != nullptr && gdk_window_is_viewable (gdkWindow) && gtk_widget_get_mapped (window);
    }

    GdkWindowState state() const { return gdk_window_get_state (gtk_widget_get_window (window)); }

    x11_probe::Snapshot capture() const
    {
        return probe ([this] { return x11_probe::capture (socketWindow); });
    }

    std::vector<unsigned long> editorWindows() const
    {
        return probe ([this] { return x11_probe::windowsInside (socketWindow); });
    }

    // Waits for the editor to show drawn whole, and as it was before it was hidden when given.
    x11_probe::Snapshot waitForFrame (const x11_probe::Snapshot* before = nullptr) const
    {
        x11_probe::Snapshot s;
        turnLoopUntil ([&] {
            s = capture();
            if (! isDrawnWhole (s))
                return false;
            // Allow for the readouts of the moment (the processor's load).
            return before == nullptr
                || (s.width == before->width && s.height == before->height
                    && s.countDiffering (*before, 0, 0, s.width, s.height) <= s.width * s.height / 100);
        });
        return s;
    }

    EmbeddedEditor& editor;
    GtkWidget* window = nullptr;
    GtkWidget* socket = nullptr;
    unsigned long socketWindow = 0;
};

void moveToDesktop (GtkWidget* window, guint32 desktop)
{
    gdk_x11_window_move_to_desktop (gtk_widget_get_window (window), desktop);
}

guint32 desktopOf (GtkWidget* window)
{
    return gdk_x11_window_get_desktop (gtk_widget_get_window (window));
}

// The whole session of one plug-in in the GTK host.
void runSession (EmbeddedEditor& editor, const char* name)
{
    XErrors::count = 0;
    const auto [width, height] = editor.size();
    ASSERT_GT (width, 0) << "the editor's size";
    GtkHost host (editor);
    ASSERT_TRUE (host.isViewable()) << "the host's window is shown";
    ASSERT_NE (host.socketWindow, 0u);
    ASSERT_TRUE (editor.attach (host.socketWindow));

    const auto opened = host.waitForFrame();
    keep (opened, std::string (name) + "_gtk_opened.png");
    ASSERT_TRUE (isDrawnWhole (opened)) << "drawn whole once opened";
    const auto windows = host.editorWindows();
    ASSERT_FALSE (windows.empty()) << "the plug-in's window in the socket";
    EXPECT_EQ (XErrors::count, 0) << XErrors::last;

    const auto checkStep = [&] (const char* step) {
        SCOPED_TRACE (step);
        EXPECT_EQ (XErrors::count, 0) << XErrors::last;
        // A socket whose embedded window went destroys itself, as GtkSocket does by default.
        EXPECT_EQ (gtk_widget_get_parent (host.socket), host.window) << "the host's socket is still in its window";
        EXPECT_EQ (host.editorWindows(), windows) << "the plug-in's windows are the ones it had";
    };
    const auto checkShown = [&] (const char* step) {
        SCOPED_TRACE (step);
        const auto shown = host.waitForFrame (&opened);
        keep (shown, std::string (name) + "_gtk_shown.png");
        EXPECT_TRUE (isDrawnWhole (shown)) << "drawn whole once shown again";
        EXPECT_LE (shown.countDiffering (opened, 0, 0, shown.width, shown.height), shown.width * shown.height / 100)
            << "shown as it was";
        checkStep (step);
    };

    // Closed the way a GTK DAW closes a plug-in's window: hidden, the view kept.
    for (int round = 0; round < 3; ++round)
    {
        gtk_widget_hide (host.window);
        ASSERT_TRUE (turnLoopUntil ([&] { return ! host.isViewable(); }));
        turnLoopFor (500);
        checkStep ("closed");
        gtk_widget_show (host.window);
        ASSERT_TRUE (turnLoopUntil ([&] { return host.isViewable(); }));
        checkShown ("reopened");
    }

    // Minimised: the window manager unmaps it.
    gtk_window_iconify (GTK_WINDOW (host.window));
    ASSERT_TRUE (turnLoopUntil ([&] { return (host.state() & GDK_WINDOW_STATE_ICONIFIED) != 0; }));
    turnLoopFor (500);
    checkStep ("minimised");
    gtk_window_deiconify (GTK_WINDOW (host.window));
    ASSERT_TRUE (turnLoopUntil ([&] { return (host.state() & GDK_WINDOW_STATE_ICONIFIED) == 0 && host.isViewable(); }));
    checkShown ("restored");

    // On another desktop: the window manager unmaps it too.
    const auto home = desktopOf (host.window);
    moveToDesktop (host.window, home + 1);
    ASSERT_TRUE (turnLoopUntil ([&] { return desktopOf (host.window) == home + 1; })) << "openbox moves the window";
    turnLoopFor (500);
    checkStep ("on another desktop");
    moveToDesktop (host.window, home);
    ASSERT_TRUE (turnLoopUntil ([&] { return desktopOf (host.window) == home && host.isViewable(); }));
    checkShown ("back on its desktop");

    // The plug-in removed while its window is hidden, then the host goes on for a while.
    gtk_widget_hide (host.window);
    ASSERT_TRUE (turnLoopUntil ([&] { return ! host.isViewable(); }));
    editor.remove();
    turnLoopFor (500);
    EXPECT_EQ (XErrors::count, 0) << XErrors::last;
}

//==============================================================================
// The window manager, started by the test when the display has none, as a desktop has one.
class WindowManager
{
public:
    WindowManager()
    {
        if (isRunning())
            return;
        child = fork();
        if (child == 0)
        {
            execl (BRACKENMOOR_OPENBOX, "openbox", "--sm-disable", (char*) nullptr);
            _exit (127);
        }
        turnLoopUntil ([this] { return isRunning(); });
    }

    ~WindowManager()
    {
        if (child > 0)
        {
            kill (child, SIGTERM);
            waitpid (child, nullptr, 0);
        }
    }

    static bool isRunning()
    {
        auto* display = gdk_display_get_default();
        return gdk_x11_screen_supports_net_wm_hint (gdk_display_get_default_screen (display),
                                                    gdk_atom_intern_static_string ("_NET_WM_DESKTOP"));
    }

private:
    pid_t child = -1;
};

class GtkSocketHostGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! haveDisplay)
            GTEST_SKIP() << "no X display";
        if (! WindowManager::isRunning())
            GTEST_SKIP() << "no window manager";
    }

public:
    static inline bool haveDisplay = false;
};
} // namespace

TEST_F (GtkSocketHostGui, Vst3EditorHiddenMinimisedAndMovedByTheHostKeepsItsWindowAndEndsNoHost)
{
    Vst3Editor editor;
    runSession (editor, "vst3");
}

TEST_F (GtkSocketHostGui, ClapEditorHiddenMinimisedAndMovedByTheHostKeepsItsWindowAndEndsNoHost)
{
    ClapEditor editor;
    runSession (editor, "clap");
}
} // namespace gtk_socket_host_gui_tests

int main (int argc, char** argv)
{
    using namespace gtk_socket_host_gui_tests;
    ::testing::InitGoogleTest (&argc, argv);

    // GDK installs its X error handler as it opens the display; the counter goes in front of it.
    GtkSocketHostGui::haveDisplay = gtk_init_check (&argc, &argv);
    std::unique_ptr<WindowManager> windowManager;
    if (GtkSocketHostGui::haveDisplay)
    {
        XErrors::gdkHandler = XSetErrorHandler (XErrors::handle);
        windowManager = std::make_unique<WindowManager>();
    }

    const auto result = RUN_ALL_TESTS();
    windowManager.reset();
    return result;
}
