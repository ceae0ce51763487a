#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::platform
{
/** The user's own top folder, where a file the user is asked to place is proposed first.
    On Windows: the user's profile folder as the shell reports it (CSIDL_PROFILE), or an empty File
    when the shell cannot supply it as an absolute path.
    On Linux: the home folder, as the framework finds it. */
juce::File userProfileFolder();
} // namespace harrowvane::platform
