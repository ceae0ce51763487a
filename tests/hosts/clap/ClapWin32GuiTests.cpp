// The editor inside a host's window on Windows (win32 API): the host's message loop runs the
// framework, nothing is registered with the host, and the editor is a child window of the HWND
// it is given. Run under Wine with an X display (xvfb-run).

#if defined(_WIN32)

#include "ClapTestHost.h"
#include "TestModules.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// After the framework: its headers must not see the system's macros.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

using namespace clap_test;

namespace
{
// The host's own top-level window that the editor is embedded in.
class HostWindow
{
public:
    // Framed as an ordinary top-level window, or a bare popup whose client area is the whole
    // window (under Wine without a window manager a frame's size is only guessed).
    HostWindow (int width, int height, DWORD style = WS_OVERLAPPEDWINDOW)
    {
        // The class is registered once per process, on the first HostWindow. DefWindowProcW
        // handles every message, so the window has no behaviour of its own.
        static const wchar_t* const className = [] {
            WNDCLASSW windowClass {};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW (nullptr);
            windowClass.lpszClassName = L"BrackenmoorTestHostWindow";
            RegisterClassW (&windowClass);
            return windowClass.lpszClassName;
        }();

        // WS_CLIPCHILDREN stops the host window from painting over the embedded editor.
        window = CreateWindowExW (0, className, L"Test host", style | WS_CLIPCHILDREN, 0, 0, width, height, nullptr,
                                  nullptr, GetModuleHandleW (nullptr), nullptr);

        if (window != nullptr)
        {
            ShowWindow (window, SW_SHOWNORMAL);
            UpdateWindow (window);
        }
    }

    ~HostWindow()
    {
        // DestroyWindow also destroys any child windows still attached, the editor included.
        if (window != nullptr)
            DestroyWindow (window);
    }

    bool ok() const { return window != nullptr; }
    HWND handle() const { return window; }

    std::vector<HWND> children() const
    {
        std::vector<HWND> found;

        // Lists only direct children, in z order, not their descendants.
        for (auto* child = GetWindow (window, GW_CHILD); child != nullptr; child = GetWindow (child, GW_HWNDNEXT))
            found.push_back (child);

        return found;
    }

    clap_window_t clapWindow() const
    {
        clap_window_t w {};
        w.api = CLAP_WINDOW_API_WIN32;
        w.win32 = window;
        return w;
    }

private:
    HWND window = nullptr;
};

juce::Point<int> clientSize (HWND window)
{
    RECT r {};
    GetClientRect (window, &r);
    // The client area excludes any frame, so this is the size an embedded child can fill.
    return { (int) (r.right - r.left), (int) (r.bottom - r.top) };
}

// What the screen shows of a window's client area, children included.
juce::Image capture (HWND window)
{
    const auto size = clientSize (window);
    POINT origin {};
    // Converts client (0, 0) to screen coordinates. The capture copies from the screen, so
    // whatever is shown there, including overlapping windows, is what gets captured.
    ClientToScreen (window, &origin);

    // jmax(1) keeps the image at least 1 x 1 for an empty client area.
    juce::Image image (juce::Image::RGB, juce::jmax (1, size.x), juce::jmax (1, size.y), true);
    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);
    auto* bitmap = CreateCompatibleBitmap (screen, image.getWidth(), image.getHeight());
    auto* previous = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, image.getWidth(), image.getHeight(), screen, origin.x, origin.y, SRCCOPY);
    SelectObject (memory, previous);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = image.getWidth();
    // A negative height asks GetDIBits for rows top-down, so row y starts at pixels[y * width].
    info.bmiHeader.biHeight = -image.getHeight();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels ((size_t) (image.getWidth() * image.getHeight()));
    GetDIBits (memory, bitmap, 0, (UINT) image.getHeight(), pixels.data(), &info, DIB_RGB_COLORS);

    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, y, juce::Colour (0xff000000u | pixels[(size_t) (y * image.getWidth() + x)]));

    return image;
}

int colourCount (const juce::Image& image)
{
    std::set<juce::uint32> colours;

    // Samples every second pixel in each direction, a quarter of the image, and counts the
    // distinct colours.
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());

    return (int) colours.size();
}

void keep (const juce::Image& image, const std::string& name)
{
    const auto file = juce::File (BRACKENMOOR_TEST_ARTEFACTS).getChildFile (name);
    // Deleted first because a FileOutputStream on an existing file writes at its end.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

// The plug-in's gui extension on a fresh instance, with the API checks every host makes first.
void expectOnlyEmbeddedWin32 (const clap_plugin_t& p, const clap_plugin_gui_t& gui)
{
    // Only embedded win32 is accepted; floating win32, X11 and cocoa are refused.
    EXPECT_TRUE (gui.is_api_supported (&p, CLAP_WINDOW_API_WIN32, false));
    EXPECT_FALSE (gui.is_api_supported (&p, CLAP_WINDOW_API_WIN32, true));
    EXPECT_FALSE (gui.is_api_supported (&p, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui.is_api_supported (&p, "cocoa", false));

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui.get_preferred_api (&p, &api, &floating));
    EXPECT_STREQ (api, CLAP_WINDOW_API_WIN32);
    EXPECT_FALSE (floating);

    // create must refuse the API and the floating mode that were rejected above.
    EXPECT_FALSE (gui.create (&p, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui.create (&p, CLAP_WINDOW_API_WIN32, true));
}
} // namespace

TEST (ClapWin32Gui, EditorIsAChildOfTheHostWindowAndTakesSizes)
{
    HostWindow window (800, 600);
    ASSERT_TRUE (window.ok());

    auto* module = ClapModule::load (fixtureModule.path);
    ASSERT_NE (module, nullptr);
    ClapTestHost host;
    TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());
    auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    const auto& p = plugin.get();

    expectOnlyEmbeddedWin32 (p, *gui);
    ASSERT_TRUE (gui->create (&p, CLAP_WINDOW_API_WIN32, false));

    // The fixture's editor is 400 x 300 within 200 x 150 .. 900 x 700.
    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE (gui->get_size (&p, &w, &h));
    ASSERT_GT (w, 0u);
    // Example: a get_size of 600 gives scale 1.5, so a height of 450 checks as 450 / 1.5 = 300.
    const double scale = w / 400.0;
    EXPECT_NEAR (h / scale, 300.0, 1.0);

    const auto parent = window.clapWindow();
    ASSERT_TRUE (gui->set_parent (&p, &parent));
    ASSERT_TRUE (gui->show (&p));
    // Gives the framework's messages time to create and show the child window.
    host.pumpEventLoop (p, 300);

    const auto children = window.children();
    ASSERT_EQ (children.size(), 1u) << "the editor sits in the host's window";
    const auto editorWindow = children.front();
    EXPECT_NE (GetWindowLongPtrW (editorWindow, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_TRUE (IsWindowVisible (editorWindow));
    EXPECT_EQ (clientSize (editorWindow), juce::Point<int> ((int) w, (int) h));

    // The window itself takes the sizes the host sets, within the editor's limits.
    struct Case
    {
        std::uint32_t w, h, expectedW, expectedH;
    };
    // The first case is within the limits. In the second, 5000 is clamped to the 900 maximum and
    // 100 is raised to the 150 minimum.
    for (const auto c : { Case { 640, 480, 640, 480 }, Case { 5000, 100, 900, 150 } })
    {
        SCOPED_TRACE (std::to_string (c.w) + " x " + std::to_string (c.h));
        // Sizes are given in the editor's unscaled units and multiplied by scale, matching what
        // get_size reports.
        ASSERT_TRUE (gui->set_size (&p, (std::uint32_t) (c.w * scale), (std::uint32_t) (c.h * scale)));
        host.pumpEventLoop (p, 100);
        ASSERT_TRUE (gui->get_size (&p, &w, &h));
        EXPECT_NEAR (w / scale, c.expectedW, 1.0);
        EXPECT_NEAR (h / scale, c.expectedH, 1.0);
        EXPECT_EQ (clientSize (editorWindow), juce::Point<int> ((int) w, (int) h));
    }

    EXPECT_TRUE (host.resizeRequests.empty()) << "a size the host set is not requested back";

    ASSERT_TRUE (gui->hide (&p));
    host.pumpEventLoop (p, 50);
    EXPECT_FALSE (IsWindowVisible (editorWindow));

    gui->destroy (&p);
    // The window is removed through messages, so the loop is pumped before the children are
    // checked.
    host.pumpEventLoop (p, 100);
    EXPECT_TRUE (window.children().empty());
    EXPECT_FALSE (IsWindow (editorWindow));

    // Windows hosts run the framework in their own message loop: nothing was asked of them.
    EXPECT_TRUE (host.fds.empty());
    EXPECT_TRUE (host.timers.empty());
    EXPECT_EQ (host.registrationsDuringInit, 0);
}

TEST (ClapWin32Gui, EditorOpensUnderAHostThatOffersNoExtensions)
{
    HostWindow window (800, 600);
    ASSERT_TRUE (window.ok());

    // Each module gets a fresh host with offerNothing set; load returns the cached module when an
    // earlier test already opened it.
    for (const auto* path : { fixtureModule.path, brackenmoorModule.path })
    {
        SCOPED_TRACE (path);
        auto* module = ClapModule::load (path);
        ASSERT_NE (module, nullptr);
        ClapTestHost host;
        host.offerNothing = true;
        TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
        ASSERT_TRUE (plugin.ok());
        auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
        ASSERT_NE (gui, nullptr);
        const auto& p = plugin.get();

        ASSERT_TRUE (gui->create (&p, CLAP_WINDOW_API_WIN32, false));
        const auto parent = window.clapWindow();
        ASSERT_TRUE (gui->set_parent (&p, &parent));
        ASSERT_TRUE (gui->show (&p));
        host.pumpEventLoop (p, 200);
        EXPECT_EQ (window.children().size(), 1u);
        gui->destroy (&p);
        host.pumpEventLoop (p, 50);
        EXPECT_TRUE (window.children().empty());
    }
}

TEST (ClapWin32Gui, BrackenmoorEditorDrawsInTheHostWindow)
{
    // A bare popup has no frame, so after SetWindowPos its client area is exactly the editor's
    // size.
    HostWindow window (900, 600, WS_POPUP);
    ASSERT_TRUE (window.ok());

    auto* module = ClapModule::load (brackenmoorModule.path);
    ASSERT_NE (module, nullptr);
    ClapTestHost host;
    TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());
    auto* gui = plugin.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    const auto& p = plugin.get();

    expectOnlyEmbeddedWin32 (p, *gui);
    ASSERT_TRUE (gui->create (&p, CLAP_WINDOW_API_WIN32, false));
    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE (gui->get_size (&p, &w, &h));
    EXPECT_GT (w, 0u);
    EXPECT_GT (h, 0u);

    const auto parent = window.clapWindow();
    ASSERT_TRUE (gui->set_parent (&p, &parent));
    ASSERT_TRUE (gui->show (&p));

    // The host's window follows the editor's size, as hosts do after get_size.
    SetWindowPos (window.handle(), nullptr, 0, 0, (int) w, (int) h, SWP_NOZORDER | SWP_NOMOVE);

    const auto children = window.children();
    ASSERT_EQ (children.size(), 1u);

    // The editor paints on its own schedule: the first capture that shows more than a fill.
    juce::Image image;
    // The capture is taken inside the condition, so the loop runs up to 100 pumps of 50 ms each,
    // about 5 s. image always holds the latest capture, and the loop stops once it shows more than
    // 16 sampled colours.
    for (int i = 0; i < 100 && colourCount (image = capture (window.handle())) <= 16; ++i)
        host.pumpEventLoop (p, 50);

    // Saved whether or not the check below passes.
    keep (image, "clap_win32_editor.png");
    EXPECT_GT (colourCount (image), 16) << "the editor drew its controls";

    gui->hide (&p);
    gui->destroy (&p);
    host.pumpEventLoop (p, 100);
    EXPECT_TRUE (window.children().empty());
}

#endif
