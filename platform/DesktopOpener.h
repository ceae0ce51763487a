#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace harrowvane::platform
{
/** Hands web addresses and folders to the desktop, which opens them in the default browser or
    file manager: through the shell's ShellExecuteW with the verb "open" on Windows, through the
    desktop's opener xdg-open on Linux. No command line is ever built: the address or path is
    handed over as one whole argument, so quotes, '$', '%', '&', backticks or backslashes in it
    reach the opener unchanged. The launch is not waited for. */
class DesktopOpener
{
public:
    /** Starts what the vector names; true when it was started.
        On Windows the vector is { verb, target }: ShellExecuteW (verb, target), no parameters.
        On Linux it is a program's argument vector: arguments[0] (looked up on the PATH) is started
        with the whole vector as its arguments. */
    using Launcher = std::function<bool (const juce::StringArray& arguments)>;

    /** Launches for real. */
    DesktopOpener();
    /** Launches through the given function instead, for callers that must not start anything. */
    explicit DesktopOpener (Launcher launcher);

    /** Opens an http or https address in the default browser; any other address is refused.
        The launcher gets { "open", address } on Windows, { "xdg-open", address } on Linux. */
    bool openWebAddress (const juce::String& address) const;

    /** Opens an existing folder itself in the file manager; anything else is refused. The
        launcher gets { "open", full path } on Windows, { "xdg-open", full path } on Linux. */
    bool openFolder (const juce::File& folder) const;

    /** True for addresses with the http or https scheme (in any letter case). */
    static bool isWebAddress (const juce::String& address);

    /** The real launcher. On Windows ShellExecuteW with exactly { verb, target }, successful
        when it returns a value above 32; any other vector is refused. On Linux posix_spawnp with
        the output streams sent to /dev/null. */
    static bool launchDetached (const juce::StringArray& arguments);

private:
    Launcher launcher;
};
} // namespace harrowvane::platform
