#pragma once

namespace harrowvane::testing
{
// Set by main once it has opened the display; the window tests skip without one.
inline bool hasDisplay = false;
} // namespace harrowvane::testing
