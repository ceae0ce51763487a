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

private:
    bool previous;
};
} // namespace clap_test
