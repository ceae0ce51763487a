#pragma once

// Counts heap allocations made on the calling thread while a scope is open. On Linux the test
// host replaces malloc, calloc and realloc for the whole process. A Windows DLL calls its C
// runtime's allocator directly, so there the host redirects the allocator imports of each module
// it loads (countAllocationsIn) and counts what the module allocates.
//
// The same scope counts the mutex locks taken on the calling thread, on Linux only: the host
// replaces pthread_mutex_lock and exports it, so the modules it loads take their locks through
// it too.

namespace clap_test
{
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    int count() const;
    int lockCount() const;

    // False in the sanitizer builds, whose allocator must not be replaced; counts are then 0.
    static bool isAvailable();
    // Whether locks are counted here (Linux without sanitizers); lockCount is 0 elsewhere.
    static bool countsLocks();

private:
    bool previous;
};

// Windows: routes the loaded module's allocator imports through the count. Does nothing elsewhere.
void countAllocationsIn (void* moduleHandle);

// Linux: from now on counts only the locks taken by code of the loaded library whose file name
// ends with fileName (the host's own, the framework's hosting side included, are left out).
// False when no such library is loaded. Does nothing elsewhere.
bool countLocksOnlyIn (const char* fileName);
} // namespace clap_test
