#pragma once

#include <juce_core/juce_core.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shlobj.h>
#endif

namespace harrowvane::platform
{
/** True for a Windows path that names one place whatever the current drive and folder: a drive
    letter with a colon and a separator ("C:\..."), or a network path ("\\server\..."). "C:x"
    and "\x" depend on the current folder or drive and do not count. */
inline bool isAbsoluteWindowsPath (const juce::String& path)
{
    const auto isSeparator = [] (juce::juce_wchar c) { return c == '\\' || c == '/'; };
    const auto isDriveLetter = [] (juce::juce_wchar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };

    if (path.length() >= 3 && isDriveLetter (path[0]) && path[1] == ':' && isSeparator (path[2]))
        return true;

    return path.length() >= 3 && isSeparator (path[0]) && isSeparator (path[1]) && ! isSeparator (path[2]);
}

#if defined(_WIN32)
/** One of the shell's special folders (a CSIDL value), or an empty File when the shell cannot
    supply it as an absolute path. The folder is not created. */
inline juce::File shellFolder (int csidl)
{
    WCHAR path[MAX_PATH + 1] {};

    if (! ::SHGetSpecialFolderPathW (nullptr, path, csidl, FALSE))
        return {};

    const auto text = juce::String (path);
    return isAbsoluteWindowsPath (text) ? juce::File (text) : juce::File();
}
#endif
} // namespace harrowvane::platform
