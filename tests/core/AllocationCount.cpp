#include "AllocationCount.h"

#include <cstddef>

#if defined(_WIN32)
#include <cstdint>
#include <windows.h>

// The C library is a DLL here and cannot be replaced at link time. Every call the program makes
// into it goes through the program's import slots, so the slots of malloc, calloc and realloc are
// pointed at counting forwarders: this sees the allocations of our code, the framework, GoogleTest
// and the statically linked C++ library (operator new allocates through malloc). It cannot see
// what a DLL allocates inside itself (the C library's own _strdup or stdio buffers, the system's
// HeapAlloc, LocalAlloc, CoTaskMemAlloc or VirtualAlloc, whoever calls them).
//
// The thread's state lives in system TLS slots: the compiler's thread_local allocates on a
// thread's first use, which would re-enter the forwarders.
extern "C" void* (*__imp_malloc) (std::size_t);
extern "C" void* (*__imp_calloc) (std::size_t, std::size_t);
extern "C" void* (*__imp_realloc) (void*, std::size_t);

namespace
{
DWORD countingSlot = TLS_OUT_OF_INDEXES;
DWORD allocationsSlot = TLS_OUT_OF_INDEXES;

void* (*realMalloc) (std::size_t) = nullptr;
void* (*realCalloc) (std::size_t, std::size_t) = nullptr;
void* (*realRealloc) (void*, std::size_t) = nullptr;

std::uintptr_t slotValue (DWORD slot) { return reinterpret_cast<std::uintptr_t> (TlsGetValue (slot)); }

void setSlotValue (DWORD slot, std::uintptr_t value) { TlsSetValue (slot, reinterpret_cast<void*> (value)); }

void noteAllocation()
{
    // The TLS calls reset the thread's last error, which the allocating code may be about to read.
    const auto lastError = GetLastError();
    if (slotValue (countingSlot) != 0)
        setSlotValue (allocationsSlot, slotValue (allocationsSlot) + 1);
    SetLastError (lastError);
}

void* countingMalloc (std::size_t size)
{
    noteAllocation();
    return realMalloc (size);
}

void* countingCalloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return realCalloc (count, size);
}

void* countingRealloc (void* pointer, std::size_t size)
{
    noteAllocation();
    return realRealloc (pointer, size);
}

template <typename Function>
void redirect (Function& slot, Function replacement, Function& original)
{
    DWORD protection = 0;
    VirtualProtect (&slot, sizeof (slot), PAGE_READWRITE, &protection);
    original = slot;
    slot = replacement;
    VirtualProtect (&slot, sizeof (slot), protection, &protection);
}

bool install()
{
    countingSlot = TlsAlloc();
    allocationsSlot = TlsAlloc();
    if (countingSlot == TLS_OUT_OF_INDEXES || allocationsSlot == TLS_OUT_OF_INDEXES)
        return false;

    redirect (__imp_malloc, &countingMalloc, realMalloc);
    redirect (__imp_calloc, &countingCalloc, realCalloc);
    redirect (__imp_realloc, &countingRealloc, realRealloc);
    return true;
}

bool installed()
{
    static const bool done = install();
    return done;
}
} // namespace

bool ScopedAllocationCount::isAvailable() { return installed(); }

ScopedAllocationCount::ScopedAllocationCount() : wasCounting (installed() && slotValue (countingSlot) != 0)
{
    if (! installed())
        return;

    setSlotValue (allocationsSlot, 0);
    setSlotValue (countingSlot, 1);
}

ScopedAllocationCount::~ScopedAllocationCount()
{
    if (installed())
        setSlotValue (countingSlot, wasCounting ? 1 : 0);
}

int ScopedAllocationCount::count() const { return installed() ? static_cast<int> (slotValue (allocationsSlot)) : 0; }

int ScopedAllocationCount::lockCount() const { return 0; }

bool ScopedAllocationCount::countsLocks() { return false; }

#else
#include <pthread.h>

namespace
{
thread_local bool counting = false;
thread_local int allocations = 0;
thread_local int locks = 0;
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

// The C library's own lock under the name it keeps for old programs: the public name is the one
// replaced here, and the program's code (the framework's included) locks through it.
extern "C" int brackenmoorLibcMutexLock (pthread_mutex_t*);
__asm__(".symver brackenmoorLibcMutexLock, __pthread_mutex_lock@GLIBC_2.2.5");

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    locks += counting ? 1 : 0;
    return brackenmoorLibcMutexLock (mutex);
}

bool ScopedAllocationCount::countsLocks() { return true; }
#else
bool ScopedAllocationCount::isAvailable()
{
    return false;
}

bool ScopedAllocationCount::countsLocks() { return false; }
#endif

ScopedAllocationCount::ScopedAllocationCount() : wasCounting (counting)
{
    allocations = 0;
    locks = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount() { counting = wasCounting; }

int ScopedAllocationCount::count() const { return allocations; }

int ScopedAllocationCount::lockCount() const { return locks; }
#endif
