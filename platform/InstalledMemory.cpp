/*
 * Reports the machine's physical memory. Windows asks GlobalMemoryStatusEx for it, and other
 * systems multiply sysconf's page count by its page size; any failure gives 0.
 */
#include "platform/InstalledMemory.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace harrowvane::platform
{
std::uint64_t installedMemoryBytes() noexcept
{
#if defined(_WIN32)
    MEMORYSTATUSEX status {};
    // GlobalMemoryStatusEx requires the size field to be set before the call.
    status.dwLength = sizeof (status);

    if (! ::GlobalMemoryStatusEx (&status))
        return 0;

    return static_cast<std::uint64_t> (status.ullTotalPhys);
#else
    const auto pages = ::sysconf (_SC_PHYS_PAGES);
    const auto pageSize = ::sysconf (_SC_PAGE_SIZE);

    // sysconf gives -1 on failure, so a negative count or size returns 0 rather than wrapping into
    // a huge unsigned product.
    if (pages <= 0 || pageSize <= 0)
        return 0;

    return static_cast<std::uint64_t> (pages) * static_cast<std::uint64_t> (pageSize);
#endif
}
} // namespace harrowvane::platform
