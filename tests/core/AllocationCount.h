#pragma once

// Counts the heap allocations the calling thread makes while one is alive. The core test
// program replaces malloc, calloc and realloc for this; sanitizer builds keep their own
// allocator and count nothing.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    int count() const;
    static bool isAvailable();

private:
    bool wasCounting;
};
