/*
 * Wraps the system loader and binary file access for the host. ModuleLibrary loads a module in its
 * constructor, throwing Failure when that fails, so every object holds a loaded handle until its
 * destructor unloads it. File paths arrive as UTF-8 and go through std::filesystem::u8path, so
 * non-ASCII paths also work on Windows, where narrow strings are not read as UTF-8.
 */
#include "ModuleHost.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace brackenmoor_module_host
{
namespace
{
#if defined(_WIN32)
std::wstring widen (const std::string& utf8)
{
    // Empty input returns early, before the size query would be made for zero characters.
    if (utf8.empty())
        return {};

    // The first call measures the UTF-16 length and the second converts into a string of exactly
    // that size.
    const auto length = MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), nullptr, 0);
    std::wstring wide ((std::size_t) length, L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), wide.data(), length);
    return wide;
}

std::string lastErrorText()
{
    return "Windows error " + std::to_string ((unsigned long) GetLastError());
}
#endif

std::filesystem::path pathOf (const std::string& utf8Path)
{
    return std::filesystem::u8path (utf8Path);
}
} // namespace

ModuleLibrary::ModuleLibrary (const std::string& utf8Path)
{
#if defined(_WIN32)
    handle = (void*) LoadLibraryW (widen (utf8Path).c_str());

    if (handle == nullptr)
        throw Failure ("cannot load " + utf8Path + ": " + lastErrorText());
#else
    // RTLD_NOW resolves every symbol at load, so unresolved ones fail here rather than mid-run;
    // RTLD_LOCAL keeps the module's symbols out of later lookups.
    handle = dlopen (utf8Path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        // dlerror can return null, which would otherwise be concatenated into the message.
        const char* error = dlerror();
        throw Failure ("cannot load " + utf8Path + ": " + (error != nullptr ? error : "unknown error"));
    }
#endif
}

ModuleLibrary::~ModuleLibrary()
{
#if defined(_WIN32)
    // The handle is never null here, since the constructor throws instead of leaving one.
    FreeLibrary ((HMODULE) handle);
#else
    dlclose (handle);
#endif
}

void* ModuleLibrary::symbol (const char* name) const
{
#if defined(_WIN32)
    return (void*) GetProcAddress ((HMODULE) handle, name);
#else
    return dlsym (handle, name);
#endif
}

//==============================================================================
Bytes readFile (const std::string& utf8Path)
{
    std::ifstream in (pathOf (utf8Path), std::ios::binary);

    if (! in)
        throw Failure ("cannot read " + utf8Path);

    // Reads the whole file; an empty file gives empty Bytes.
    return Bytes (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
}

void writeFile (const std::string& utf8Path, const Bytes& bytes)
{
    // trunc replaces any earlier content, so a shorter write leaves no stale tail.
    std::ofstream out (pathOf (utf8Path), std::ios::binary | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());

    // A stream that failed to open also fails the flush, so both open and write errors end up
    // here.
    if (! out.flush())
        throw Failure ("cannot write " + utf8Path);
}
} // namespace brackenmoor_module_host
