#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::ui::presets
{
/** The preset folder under a configuration base: base/Harrowvane/BrackenmoorEQ/presets, created
    when missing. An empty base gives an empty File and creates nothing. */
juce::File getUserPresetFolder (const juce::File& configBase);

/** The preset folder under the user's configuration base (platform::userConfigBase), resolved
    and created if needed on every call; an empty File when the user has no base. */
juce::File getUserPresetFolder();
} // namespace harrowvane::ui::presets
