/*
 * Captures window pixels and drives input on the X display for tests. Every function borrows the
 * one shared connection through Connection and ends with XSync, so the server has handled its
 * requests before the function returns. Without a display, each function does nothing or returns
 * an empty, zero or false result. Snapshot holds pixels copied out of XGetImage, and its counting
 * methods clip the requested area to the snapshot's bounds. Clicks, drags and keys are faked
 * through the XTest extension.
 */
#include "X11Probe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace x11_probe
{
namespace
{
// Installed as the error handler, so a failed request, such as one on a window already destroyed,
// is ignored instead of ending the process under Xlib's default handler.
int tolerateErrors (Display*, XErrorEvent*) { return 0; }

// One connection for the whole run, beside the framework's own: opening and closing one per
// call churns through the server's client slots.
struct Connection
{
    Connection()
    {
        // The static is initialised once, on first use. If XOpenDisplay fails it stays null for
        // the whole run, and every later call sees no display. The error handler is set before any
        // request is made, and the connection is never closed.
        static Display* const shared = [] {
            XSetErrorHandler (tolerateErrors);
            return XOpenDisplay (nullptr);
        }();
        display = shared;
    }
    Display* display = nullptr;
};

// Alpha is ignored: 0xFF204080 gives max(0x20, 0x40, 0x80) = 128.
int brightest (std::uint32_t argb)
{
    return (int) std::max ({ (argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu });
}
} // namespace

int Snapshot::countBrighterThan (int x, int y, int w, int h, int threshold) const
{
    int count = 0;
    // The area is clipped to the snapshot. For example, x = -5 and w = 10 on a 100-wide snapshot
    // visits only columns 0 to 4.
    for (int yy = std::max (0, y); yy < std::min (height, y + h); ++yy)
        for (int xx = std::max (0, x); xx < std::min (width, x + w); ++xx)
            if (brightest (at (xx, yy)) > threshold)
                ++count;
    return count;
}

int Snapshot::countDiffering (const Snapshot& other, int x, int y, int w, int h) const
{
    // When the sizes differ, the whole requested area w*h counts as differing, without clipping.
    if (other.width != width || other.height != height)
        return w * h;
    int count = 0;
    for (int yy = std::max (0, y); yy < std::min (height, y + h); ++yy)
        for (int xx = std::max (0, x); xx < std::min (width, x + w); ++xx)
            count += at (xx, yy) != other.at (xx, yy) ? 1 : 0;
    return count;
}

int Snapshot::countColours (int x, int y, int w, int h, int limit) const
{
    std::set<std::uint32_t> colours;
    for (int yy = std::max (0, y); yy < std::min (height, y + h); ++yy)
        for (int xx = std::max (0, x); xx < std::min (width, x + w); ++xx)
        {
            colours.insert (at (xx, yy));
            // Stops as soon as the limit is reached, so the result is the smaller of the distinct
            // count and the limit.
            if ((int) colours.size() >= limit)
                return limit;
        }
    return (int) colours.size();
}

bool hasDisplay()
{
    Connection c;
    return c.display != nullptr;
}

Snapshot capture (unsigned long window)
{
    Snapshot snapshot;
    Connection c;
    if (c.display == nullptr)
        return snapshot;

    // Waits until the server has handled earlier requests on this connection, such as a map or a
    // resize, so the attributes read next reflect them.
    XSync (c.display, False);
    XWindowAttributes attributes {};
    // A window that is unmapped, or has an unmapped ancestor, is not IsViewable, and XGetImage
    // could not read it.
    if (XGetWindowAttributes (c.display, (Window) window, &attributes) == 0 || attributes.map_state != IsViewable)
        return snapshot;

    auto* image = XGetImage (c.display, (Window) window, 0, 0, (unsigned) attributes.width,
                             (unsigned) attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return snapshot;

    snapshot.width = attributes.width;
    snapshot.height = attributes.height;
    snapshot.pixels.resize ((size_t) (snapshot.width * snapshot.height));
    for (int y = 0; y < snapshot.height; ++y)
        for (int x = 0; x < snapshot.width; ++x)
            snapshot.pixels[(size_t) (y * snapshot.width + x)] = 0xFF000000u | (std::uint32_t) (XGetPixel (image, x, y) & 0xFFFFFFu);

    XDestroyImage (image);
    return snapshot;
}

bool rootPosition (unsigned long window, int& x, int& y)
{
    Connection c;
    if (c.display == nullptr)
        return false;
    Window child = 0;
    // Maps the window's origin (0, 0) into root coordinates. The child window found at that point
    // is not used.
    return XTranslateCoordinates (c.display, (Window) window, DefaultRootWindow (c.display), 0, 0, &x, &y, &child) != 0;
}

void click (int rootX, int rootY)
{
    Connection c;
    if (c.display == nullptr)
        return;
    // Screen -1 means the current screen. Syncing after each event keeps the server's order of
    // move, press and release.
    XTestFakeMotionEvent (c.display, -1, rootX, rootY, CurrentTime);
    XSync (c.display, False);
    XTestFakeButtonEvent (c.display, 1, True, CurrentTime);
    XSync (c.display, False);
    XTestFakeButtonEvent (c.display, 1, False, CurrentTime);
    XSync (c.display, False);
}

void drag (int fromX, int fromY, int toX, int toY, int steps)
{
    Connection c;
    if (c.display == nullptr)
        return;
    XTestFakeMotionEvent (c.display, -1, fromX, fromY, CurrentTime);
    XSync (c.display, False);
    XTestFakeButtonEvent (c.display, 1, True, CurrentTime);
    XSync (c.display, False);
    // Clamped to 1 so the division below cannot be by zero. Integer steps from 10 to 20 in 3 steps
    // give 13, 16, then exactly 20.
    steps = std::max (steps, 1);
    for (int i = 1; i <= steps; ++i)
    {
        XTestFakeMotionEvent (c.display, -1, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps, CurrentTime);
        XSync (c.display, False);
    }
    XTestFakeButtonEvent (c.display, 1, False, CurrentTime);
    XSync (c.display, False);
}

void pressKey (const char* keysymName)
{
    pressChord ({ keysymName });
}

void pressChord (std::initializer_list<const char*> keysymNames)
{
    Connection c;
    if (c.display == nullptr)
        return;
    std::vector<KeyCode> codes;
    for (auto* name : keysymNames)
        codes.push_back (XKeysymToKeycode (c.display, XStringToKeysym (name)));
    for (auto code : codes)
    {
        XTestFakeKeyEvent (c.display, code, True, CurrentTime);
        XSync (c.display, False);
    }
    // Releases in reverse order, so a modifier pressed first is released last.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
    {
        XTestFakeKeyEvent (c.display, *code, False, CurrentTime);
        XSync (c.display, False);
    }
}

void focusWindow (unsigned long window)
{
    Connection c;
    if (c.display == nullptr || window == 0)
        return;
    XSetInputFocus (c.display, (Window) window, RevertToParent, CurrentTime);
    XSync (c.display, False);
}

unsigned long createWindow (int width, int height)
{
    Connection c;
    if (c.display == nullptr)
        return 0;
    // Border width, border pixel and background pixel are all 0.
    const auto window = XCreateSimpleWindow (c.display, DefaultRootWindow (c.display), 0, 0, (unsigned) width,
                                             (unsigned) height, 0, 0, 0);
    XMapWindow (c.display, window);
    XSync (c.display, False);
    return (unsigned long) window;
}

void destroyWindow (unsigned long window)
{
    Connection c;
    if (c.display == nullptr || window == 0)
        return;
    XDestroyWindow (c.display, (Window) window);
    XSync (c.display, False);
}

void resizeWindow (unsigned long window, int width, int height)
{
    Connection c;
    if (c.display == nullptr)
        return;
    XResizeWindow (c.display, (Window) window, (unsigned) width, (unsigned) height);
    XSync (c.display, False);
}

void setWindowMapped (unsigned long window, bool mapped)
{
    Connection c;
    if (c.display == nullptr)
        return;
    if (mapped)
        XMapWindow (c.display, (Window) window);
    else
        XUnmapWindow (c.display, (Window) window);
    XSync (c.display, False);
}

std::vector<unsigned long> windowsInside (unsigned long window)
{
    Connection c;
    std::vector<unsigned long> found;
    if (c.display == nullptr)
        return found;

    // A depth-first walk using an explicit stack. Each child is both queued and recorded, while
    // the starting window itself is not recorded.
    std::vector<Window> toVisit { (Window) window };
    while (! toVisit.empty())
    {
        const auto next = toVisit.back();
        toVisit.pop_back();
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int numChildren = 0;
        // A window that XQueryTree cannot query, such as one destroyed meanwhile, is skipped along
        // with its subtree.
        if (XQueryTree (c.display, next, &root, &parent, &children, &numChildren) == 0)
            continue;
        for (unsigned int i = 0; i < numChildren; ++i)
        {
            toVisit.push_back (children[i]);
            found.push_back (children[i]);
        }
        if (children != nullptr)
            XFree (children);
    }
    // Sorting by id makes the result independent of the stacking order in which XQueryTree lists
    // children.
    std::sort (found.begin(), found.end());
    return found;
}
} // namespace x11_probe
