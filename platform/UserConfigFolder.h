#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::platform
{
/** The per-user configuration base: $XDG_CONFIG_HOME when it is set to an absolute path, else
    $HOME/.config when HOME is absolute, else an empty File meaning there is no base. Never an
    empty or relative path, so callers cannot end up writing at the filesystem root or in the
    current directory. */
juce::File userConfigBase();
} // namespace harrowvane::platform
