#include "AllocationCount.h"

#include <cstddef>

namespace
{
thread_local bool counting = false;
thread_local int allocations = 0;
} // namespace

#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);

extern "C" void* malloc (std::size_t size)
{
    allocations += counting ? 1 : 0;
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size)
{
    allocations += counting ? 1 : 0;
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* pointer, std::size_t size)
{
    allocations += counting ? 1 : 0;
    return __libc_realloc (pointer, size);
}

bool ScopedAllocationCount::isAvailable() { return true; }
#else
bool ScopedAllocationCount::isAvailable()
{
    return false;
}
#endif

ScopedAllocationCount::ScopedAllocationCount() : wasCounting (counting)
{
    allocations = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount() { counting = wasCounting; }

int ScopedAllocationCount::count() const { return allocations; }
