#pragma once

// Counts the heap allocations the calling thread makes while one is alive. The core test
// program replaces malloc, calloc and realloc for this (on Windows it redirects its imports of
// them; see the source for what that cannot see); sanitizer builds keep their own allocator and
// count nothing. On Linux without sanitizers the same scope counts the mutex locks the thread
// takes: the program replaces pthread_mutex_lock too.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    int count() const;
    static bool isAvailable();

    int lockCount() const;
    static bool countsLocks();

private:
    bool wasCounting;
};
