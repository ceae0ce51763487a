/*
 * Builds the user preset folder path under a configuration base and creates the folder when
 * missing; the no-argument form resolves the platform base on each call.
 */
#include "presets/UserPresetFolder.h"

#include "platform/UserConfigFolder.h"

namespace harrowvane::ui::presets
{
juce::File getUserPresetFolder (const juce::File& configBase)
{
    // Checked first so an empty base creates nothing.
    if (configBase.getFullPathName().isEmpty())
        return {};

    auto folder = configBase.getChildFile ("Harrowvane").getChildFile ("BrackenmoorEQ").getChildFile ("presets");

    if (! folder.isDirectory())
        folder.createDirectory();

    return folder;
}

juce::File getUserPresetFolder()
{
    return getUserPresetFolder (platform::userConfigBase());
}
} // namespace harrowvane::ui::presets
