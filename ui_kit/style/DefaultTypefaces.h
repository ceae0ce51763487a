#pragma once

namespace harrowvane::ui_velmar::style
{
// Makes the typefaces the plug-in ships (DejaVu Sans and DejaVu Sans Mono, regular and bold) the
// framework's default sans-serif and monospaced typefaces for every window and popup the
// plug-in opens, so no label depends on the fonts a machine happens to have installed.
// Call it on the message thread before anything paints text; calling it again does nothing.
// It stays installed until the framework shuts its GUI down.
void installDefaultTypefaces();
} // namespace harrowvane::ui_velmar::style
