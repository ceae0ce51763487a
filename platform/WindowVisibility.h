#pragma once

namespace harrowvane::platform
{
/** Whether a window of the framework's (an X11 Window on Linux, an HWND on Windows, as a peer's
    native handle gives it) can be seen at all: on Linux mapped with every ancestor mapped too
    (the X server's IsViewable), on Windows visible with its parents. Being covered by other
    windows does not count. A host that hides the window it embeds an editor in makes this false
    while the framework still takes the editor for showing.

    Asks the window system each time (on X one round trip to the server). A null handle is not
    seen. Message thread only. */
bool isNativeWindowViewable (void* nativeHandle);

/** The window a window of the framework's is embedded in (its X11 parent; its HWND's parent), or
    null for a top-level window or a null handle. Asks the window system. Message thread only. */
void* parentOfNativeWindow (void* nativeHandle);
} // namespace harrowvane::platform
