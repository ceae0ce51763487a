/*
 * Returns the user's top folder: the shell's profile folder on Windows, and the framework's home
 * directory elsewhere.
 */
#include "platform/UserProfileFolder.h"

#if defined(_WIN32)
#include "platform/WindowsShellFolder.h"
#endif

namespace harrowvane::platform
{
juce::File userProfileFolder()
{
#if defined(_WIN32)
    return shellFolder (CSIDL_PROFILE);
#else
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
#endif
}
} // namespace harrowvane::platform
