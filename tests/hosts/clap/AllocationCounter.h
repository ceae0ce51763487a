#pragma once

// Counts heap allocations made on the calling thread while a scope is open. The test host
// replaces malloc, calloc and realloc for the whole process, so allocations inside a loaded
// module are seen too.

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
} // namespace clap_test
