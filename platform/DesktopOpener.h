#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace harrowvane::platform
{
/** Hands web addresses and folders to the desktop's opener (xdg-open), which starts the default
    browser or file manager. The opener is started with an argument vector and never through a
    shell, so quotes, '$', backticks or backslashes in an address or a path reach it unchanged.
    The launch is not waited for. */
class DesktopOpener
{
public:
    /** Starts arguments[0] (looked up on the PATH) with the whole vector as its arguments;
        true when the process was started. */
    using Launcher = std::function<bool (const juce::StringArray& arguments)>;

    /** Launches for real. */
    DesktopOpener();
    /** Launches through the given function instead, for callers that must not start anything. */
    explicit DesktopOpener (Launcher launcher);

    /** Opens an http or https address in the default browser; any other address is refused. */
    bool openWebAddress (const juce::String& address) const;

    /** Opens an existing folder in the file manager; anything else is refused. */
    bool openFolder (const juce::File& folder) const;

    /** True for addresses with the http or https scheme (in any letter case). */
    static bool isWebAddress (const juce::String& address);

    /** The real launcher: posix_spawnp with the output streams sent to /dev/null. */
    static bool launchDetached (const juce::StringArray& arguments);

private:
    Launcher launcher;
};
} // namespace harrowvane::platform
