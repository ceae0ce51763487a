#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
// The framework's own X11 declarations and its loaded copy of the X library: the modules link
// no X library of their own. Only this file sees Xlib's macros, so it stays out of unity batches.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <xcb/xcb.h>

#include <dlfcn.h>
#include <cstdlib>
#endif

#include "platform/WindowVisibility.h"

namespace harrowvane::platform
{
#if (JUCE_LINUX || JUCE_BSD) && ! defined(_WIN32)
namespace
{
// Xlib sends every error of a request made through it to the process's error handler, which in
// a plug-in is the host's (GDK's, or Xlib's default, end the process). The same request made
// through XCB on the connection beneath the framework's display, with its reply asked for
// checked, returns the error to the caller instead. Loaded at run time, as the framework loads
// Xlib itself.
class CheckedWindowQuery
{
public:
    static const CheckedWindowQuery& get()
    {
        static const CheckedWindowQuery query;
        return query;
    }

    bool isAvailable() const noexcept { return connectionOf != nullptr && ask != nullptr && reply != nullptr; }

    NativeWindowState stateOf (::Display* display, ::Window window) const
    {
        auto* connection = connectionOf (display);
        if (connection == nullptr || isBroken (connection))
            return NativeWindowState::gone;

        xcb_generic_error_t* error = nullptr;
        auto* attributes = reply (connection, ask (connection, (xcb_window_t) window), &error);
        const auto state = attributes == nullptr              ? NativeWindowState::gone
            : attributes->map_state == XCB_MAP_STATE_VIEWABLE ? NativeWindowState::viewable
                                                              : NativeWindowState::unviewable;
        std::free (attributes);
        std::free (error);
        return state;
    }

private:
    CheckedWindowQuery()
    {
        // Never closed: both stay loaded for the life of the process, as the framework's Xlib does.
        xlibXcb = dlopen ("libX11-xcb.so.1", RTLD_LAZY | RTLD_LOCAL);
        xcb = dlopen ("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (xlibXcb == nullptr || xcb == nullptr)
            return;

        connectionOf = reinterpret_cast<ConnectionOf> (dlsym (xlibXcb, "XGetXCBConnection"));
        ask = reinterpret_cast<Ask> (dlsym (xcb, "xcb_get_window_attributes"));
        reply = reinterpret_cast<Reply> (dlsym (xcb, "xcb_get_window_attributes_reply"));
        hasError = reinterpret_cast<HasError> (dlsym (xcb, "xcb_connection_has_error"));
    }

    bool isBroken (xcb_connection_t* connection) const { return hasError != nullptr && hasError (connection) != 0; }

    using ConnectionOf = xcb_connection_t* (*) (::Display*);
    using Ask = xcb_get_window_attributes_cookie_t (*) (xcb_connection_t*, xcb_window_t);
    using Reply = xcb_get_window_attributes_reply_t* (*) (xcb_connection_t*, xcb_get_window_attributes_cookie_t, xcb_generic_error_t**);
    using HasError = int (*) (xcb_connection_t*);

    void* xlibXcb = nullptr;
    void* xcb = nullptr;
    ConnectionOf connectionOf = nullptr;
    Ask ask = nullptr;
    Reply reply = nullptr;
    HasError hasError = nullptr;
};
} // namespace
#endif

NativeWindowState nativeWindowState (void* nativeHandle)
{
    if (nativeHandle == nullptr)
        return NativeWindowState::gone;

#if defined(_WIN32)
    auto* const window = static_cast<HWND> (nativeHandle);
    if (! ::IsWindow (window))
        return NativeWindowState::gone;
    // False when the window or any parent lacks WS_VISIBLE.
    return ::IsWindowVisible (window) != FALSE ? NativeWindowState::viewable : NativeWindowState::unviewable;
#elif JUCE_LINUX || JUCE_BSD
    const auto& query = CheckedWindowQuery::get();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    // Without a way to ask that keeps errors to us, nothing is asked: the window counts as seen
    // and is drawn as an open one.
    if (display == nullptr || ! query.isAvailable())
        return NativeWindowState::viewable;

    auto* x = juce::X11Symbols::getInstance();
    auto state = NativeWindowState::gone;
    int queuedMeanwhile = 0;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        state = query.stateOf (display, (::Window) reinterpret_cast<juce::pointer_sized_uint> (nativeHandle));
        // Takes what XCB read during the round trip into Xlib's queue, without waiting.
        queuedMeanwhile = x->xEventsQueued (display, QueuedAfterReading);
    }

    // Events that arrived during the round trip were read off the connection, where the
    // framework's loop, which wakes only when the connection has something to read, would leave
    // them until the next event: they are handed to it once this tick has returned.
    if (queuedMeanwhile > 0)
    {
        const auto connection = x->xConnectionNumber (display);
        juce::MessageManager::callAsync ([connection] { juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection); });
    }

    return state;
#else
    return NativeWindowState::viewable;
#endif
}

#if ! (JUCE_LINUX || JUCE_BSD) || defined(_WIN32)
// The Linux definition is added to the framework's window at build time.
void pauseWindowDisplayTimer (juce::ComponentPeer*, bool)
{
}
#endif
} // namespace harrowvane::platform
