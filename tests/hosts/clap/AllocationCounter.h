#pragma once

// Counts heap allocations made on the calling thread while a scope is open. On Linux the test
// host replaces malloc, calloc and realloc for the whole process. A Windows DLL calls its C
// runtime's allocator directly, so there the host redirects the allocator imports of each module
// it loads (countAllocationsIn) and counts what the module allocates.

namespace clap_test
{
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    int count() const;

    // False in sanitizer builds, whose allocator must not be replaced; counts are then 0.
    static bool isAvailable();

private:
    bool previous;
};

// Windows: routes the loaded module's allocator imports through the count. Does nothing elsewhere.
void countAllocationsIn (void* moduleHandle);
} // namespace clap_test
