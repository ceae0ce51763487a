#pragma once

namespace harrowvane::platform
{
/** What the window system says of a window of the framework's (an X11 Window on Linux, an HWND
    on Windows, as a peer's native handle gives it). */
enum class NativeWindowState
{
    viewable,   // it and every ancestor are shown (X: IsViewable); covered by others still counts
    unviewable, // it or an ancestor is hidden: unmapped, minimised, on another desktop
    gone        // the window no longer exists (its host destroyed a window it was inside)
};

/** Asks the window system about this one window; a host's window is never asked about by
    handle, only through the window embedded in it. On X it is one round trip on the framework's
    connection whose error, if any, comes back here rather than to the host's error handler, so
    that asking about a window that is gone cannot end the host. A null handle is gone.
    Message thread only. */
NativeWindowState nativeWindowState (void* nativeHandle);
} // namespace harrowvane::platform
