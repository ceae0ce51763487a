#include "platform/DesktopOpener.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;
#endif

namespace harrowvane::platform
{
namespace
{
#if defined(_WIN32)
// The shell's verb: the target's own default action, the browser for a web address, Explorer
// showing the folder for a folder.
constexpr const char* opener = "open";
#else
constexpr const char* opener = "xdg-open";

// Children that were started and not yet collected. Opening is rare and happens on the
// message thread, so finished ones are collected without waiting at the next launch
// rather than left behind as zombies for the host's lifetime.
std::vector<pid_t>& launchedChildren()
{
    static std::vector<pid_t> children;
    return children;
}

void collectFinishedChildren()
{
    auto& children = launchedChildren();
    for (auto it = children.begin(); it != children.end();)
    {
        int status = 0;
        const auto result = waitpid (*it, &status, WNOHANG);
        // 0: still running. -1: already collected elsewhere (the host may reap all children).
        it = result == 0 ? it + 1 : children.erase (it);
    }
}
#endif
} // namespace

DesktopOpener::DesktopOpener() : DesktopOpener (&DesktopOpener::launchDetached) {}

DesktopOpener::DesktopOpener (Launcher l) : launcher (std::move (l)) {}

bool DesktopOpener::isWebAddress (const juce::String& address)
{
    return address.startsWithIgnoreCase ("http://") || address.startsWithIgnoreCase ("https://");
}

bool DesktopOpener::openWebAddress (const juce::String& address) const
{
    if (! isWebAddress (address) || ! launcher)
        return false;
    return launcher (juce::StringArray { opener, address });
}

bool DesktopOpener::openFolder (const juce::File& folder) const
{
    // On Linux a full path always starts with '/', so it cannot be taken for an option; the shell
    // on Windows reads no options from its target.
    if (folder == juce::File() || ! folder.isDirectory() || ! launcher)
        return false;
    return launcher (juce::StringArray { opener, folder.getFullPathName() });
}

#if defined(_WIN32)
bool DesktopOpener::launchDetached (const juce::StringArray& arguments)
{
    // Parameters would be one command line for the started program to split: none are passed.
    if (arguments.size() != 2 || arguments[0].isEmpty() || arguments[1].isEmpty())
        return false;

    const auto result = ::ShellExecuteW (nullptr, arguments[0].toWideCharPointer(), arguments[1].toWideCharPointer(),
                                         nullptr, nullptr, SW_SHOWNORMAL);
    // Values up to 32 are error codes.
    return reinterpret_cast<INT_PTR> (result) > 32;
}
#else
bool DesktopOpener::launchDetached (const juce::StringArray& arguments)
{
    if (arguments.isEmpty() || arguments[0].isEmpty())
        return false;

    collectFinishedChildren();

    std::vector<std::string> storage;
    storage.reserve ((size_t) arguments.size());
    for (const auto& argument : arguments)
        storage.emplace_back (argument.toStdString());

    std::vector<char*> argv;
    argv.reserve (storage.size() + 1);
    for (auto& argument : storage)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init (&actions) != 0)
        return false;
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t child = 0;
    const auto result = posix_spawnp (&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);

    if (result != 0)
        return false;

    launchedChildren().push_back (child);
    return true;
}
#endif
} // namespace harrowvane::platform
