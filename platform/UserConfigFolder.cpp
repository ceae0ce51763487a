#include "platform/UserConfigFolder.h"

#if defined(_WIN32)
#include "platform/WindowsShellFolder.h"
#else
#include <cstdlib>
#endif

namespace harrowvane::platform
{
#if defined(_WIN32)
juce::File userConfigBase()
{
    return shellFolder (CSIDL_APPDATA);
}
#else
namespace
{
// juce::File::isAbsolutePath also accepts "~", which the shell expands but the environment
// does not; only a leading separator counts here.
bool isAbsolute (const char* path) noexcept
{
    return path != nullptr && path[0] == '/';
}
} // namespace

juce::File userConfigBase()
{
    if (const auto* xdg = std::getenv ("XDG_CONFIG_HOME"); isAbsolute (xdg))
        return juce::File (juce::String::fromUTF8 (xdg));

    if (const auto* home = std::getenv ("HOME"); isAbsolute (home))
        return juce::File (juce::String::fromUTF8 (home)).getChildFile (".config");

    return {};
}
#endif
} // namespace harrowvane::platform
