#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::testing
{
#if defined(_WIN32)
/** Windows takes the per-user folders from the shell (SHGetSpecialFolderPathW), not from the
    environment, and the shell's answer is the user's, shared by every process. While one of these
    lives, the shell's answer for one folder (a CSIDL value) is, for this process only, the given
    folder, or a failure when that is the empty File. */
class ScopedShellFolder
{
public:
    // The shell's CSIDL value for the roaming application data, without the system headers here.
    static constexpr int applicationData = 0x001a;

    ScopedShellFolder (int csidl, const juce::File& folder);
    ~ScopedShellFolder();

    ScopedShellFolder (const ScopedShellFolder&) = delete;
    ScopedShellFolder& operator= (const ScopedShellFolder&) = delete;

private:
    int folderId;
    bool wasRedirected = false;
    juce::String previous;
};
#endif
} // namespace harrowvane::testing
