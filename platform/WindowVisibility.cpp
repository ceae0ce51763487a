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
#endif

#include "platform/WindowVisibility.h"

namespace harrowvane::platform
{
bool isNativeWindowViewable (void* nativeHandle)
{
    if (nativeHandle == nullptr)
        return false;

#if defined(_WIN32)
    // False when the window or any parent lacks WS_VISIBLE.
    return ::IsWindowVisible (static_cast<HWND> (nativeHandle)) != FALSE;
#elif JUCE_LINUX || JUCE_BSD
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return false;

    auto* x = juce::X11Symbols::getInstance();
    XWindowAttributes attributes {};
    int queuedMeanwhile = 0;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        const auto window = (::Window) reinterpret_cast<juce::pointer_sized_uint> (nativeHandle);
        if (x->xGetWindowAttributes (display, window, &attributes) == 0)
            attributes.map_state = IsUnmapped;
        queuedMeanwhile = x->xEventsQueued (display, QueuedAlready);
    }

    // Events that arrived during the round trip now wait in the library's queue, where the
    // framework's loop, which wakes only when the connection has something to read, would leave
    // them until the next event: they are handed to it once this tick has returned.
    if (queuedMeanwhile > 0)
    {
        const auto connection = x->xConnectionNumber (display);
        juce::MessageManager::callAsync ([connection] { juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection); });
    }

    // IsUnviewable: the window is mapped, but an ancestor is not.
    return attributes.map_state == IsViewable;
#else
    return true;
#endif
}

void* parentOfNativeWindow (void* nativeHandle)
{
    if (nativeHandle == nullptr)
        return nullptr;

#if defined(_WIN32)
    return ::GetParent (static_cast<HWND> (nativeHandle));
#elif JUCE_LINUX || JUCE_BSD
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return nullptr;

    auto* x = juce::X11Symbols::getInstance();
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int numChildren = 0;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        const auto window = (::Window) reinterpret_cast<juce::pointer_sized_uint> (nativeHandle);
        if (x->xQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
            return nullptr;
        if (children != nullptr)
            x->xFree (children);
    }

    return parent != 0 && parent != root ? reinterpret_cast<void*> ((juce::pointer_sized_uint) parent) : nullptr;
#else
    return nullptr;
#endif
}
} // namespace harrowvane::platform
