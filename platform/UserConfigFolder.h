#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::platform
{
/** The per-user configuration base, or an empty File meaning there is no base.
    On Windows: the user's roaming application-data folder as the shell reports it (CSIDL_APPDATA),
    when that is an absolute path.
    On Linux: $XDG_CONFIG_HOME when it is set to an absolute path, else $HOME/.config when HOME is
    absolute.
    Never an empty or relative path, so callers cannot end up writing at the filesystem root or in
    the current directory. The folder is not created. */
juce::File userConfigBase();
} // namespace harrowvane::platform
