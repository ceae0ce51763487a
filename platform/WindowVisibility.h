#pragma once

namespace juce
{
class ComponentPeer;
}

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

/** Pauses or resumes the framework's timer for a window of its own, which runs at the display's
    refresh rate for as long as the window exists and paints what was asked for; paused, the
    window paints nothing until an expose (the window seen again) or a resume. On Linux the
    framework is edited at build time for it (plugin/framework/LinuxWindowTimer.cmake); elsewhere
    the framework has no such timer to pause and this does nothing. A null peer is left alone.
    Message thread only. */
void pauseWindowDisplayTimer (juce::ComponentPeer* peer, bool paused);
} // namespace harrowvane::platform
