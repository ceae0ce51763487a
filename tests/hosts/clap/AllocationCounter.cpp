#include "AllocationCounter.h"

#include <cstddef>

namespace
{
thread_local bool countingOnThisThread = false;
thread_local int allocationsOnThisThread = 0;
} // namespace

#if ! defined(__SANITIZE_ADDRESS__)
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);

namespace
{
inline void noteAllocation()
{
    if (countingOnThisThread)
        ++allocationsOnThisThread;
}
} // namespace

extern "C" void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* pointer, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}
#endif

namespace clap_test
{
bool ScopedAllocationCount::isAvailable()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

ScopedAllocationCount::ScopedAllocationCount() : previous (countingOnThisThread)
{
    allocationsOnThisThread = 0;
    countingOnThisThread = true;
}

ScopedAllocationCount::~ScopedAllocationCount()
{
    countingOnThisThread = previous;
}

int ScopedAllocationCount::count() const
{
    return allocationsOnThisThread;
}
} // namespace clap_test
