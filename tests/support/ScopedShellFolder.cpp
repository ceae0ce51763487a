/*
 * On Windows, redirects chosen shell special-folder lookups for this process by pointing the
 * program's import slot for SHGetSpecialFolderPathW at a forwarder. The first instance saves the
 * real entry and installs the forwarder, which stays in place after the last instance ends. Each
 * instance stores its folder in a mutex-guarded map keyed by the CSIDL without flags, and its
 * destructor puts back whatever that key held before, so nested scopes for one folder unwind in
 * reverse order.
 */
#include "support/ScopedShellFolder.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shlobj.h>

#include <map>
#include <mutex>

// The program calls the shell through its import slot for the function; pointing the slot at a
// forwarder answers the redirected folders and passes every other request on.
extern "C" BOOL (WINAPI* __imp_SHGetSpecialFolderPathW) (HWND, LPWSTR, int, BOOL);

namespace harrowvane::testing
{
static_assert (ScopedShellFolder::applicationData == CSIDL_APPDATA);

namespace
{
using Function = BOOL (WINAPI*) (HWND, LPWSTR, int, BOOL);

std::mutex lock;
std::map<int, juce::String> redirected; // CSIDL value without flags -> folder ("" fails)
Function shell = nullptr;

BOOL WINAPI answer (HWND window, LPWSTR path, int csidl, BOOL create)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Flag bits such as the create flag are masked off, so a request carrying them finds the
        // same entry as a plain one.
        if (const auto found = redirected.find (csidl & ~CSIDL_FLAG_MASK); found != redirected.end())
        {
            if (found->second.isEmpty())
                return FALSE;

            found->second.copyToUTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (path), (MAX_PATH + 1) * sizeof (WCHAR));
            return TRUE;
        }
    }
    return shell (window, path, csidl, create);
}

void point (Function target)
{
    DWORD protection = 0;
    // The slot is made writable only around the store, and its old protection is then put back.
    VirtualProtect (&__imp_SHGetSpecialFolderPathW, sizeof (Function), PAGE_READWRITE, &protection);
    __imp_SHGetSpecialFolderPathW = target;
    VirtualProtect (&__imp_SHGetSpecialFolderPathW, sizeof (Function), protection, &protection);
}
} // namespace

ScopedShellFolder::ScopedShellFolder (int csidl, const juce::File& folder) : folderId (csidl & ~CSIDL_FLAG_MASK)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (shell == nullptr)
    {
        shell = __imp_SHGetSpecialFolderPathW;
        point (&answer);
    }
    if (const auto found = redirected.find (folderId); found != redirected.end())
    {
        wasRedirected = true;
        previous = found->second;
    }
    redirected[folderId] = folder.getFullPathName();
}

ScopedShellFolder::~ScopedShellFolder()
{
    const std::lock_guard<std::mutex> guard (lock);
    if (wasRedirected)
        redirected[folderId] = previous;
    else
        redirected.erase (folderId);
}
} // namespace harrowvane::testing
#endif
