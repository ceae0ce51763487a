#pragma once

namespace harrowvane::testing
{
// Xvfb runs no window manager, so the atoms a window manager would create (WM_STATE,
// _NET_WM_STATE, ...) do not exist, and the framework, which only looks them up, then sets
// window properties with a null atom. Interning them once makes a bare server behave like a
// desktop. False when no display can be opened.
bool internWindowManagerAtoms();
} // namespace harrowvane::testing
