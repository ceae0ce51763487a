/*
 * Counts heap allocations, and on some builds mutex locks, made on the current thread while a
 * ScopedAllocationCount is alive. On Windows it rewrites a loaded module's import address table so
 * that the module's allocator imports go through counting wrappers. On other builds without
 * address or thread sanitizer, it replaces malloc, calloc, realloc and pthread_mutex_lock
 * process-wide, forwarding to the C library's own entries. Lock counting can there be limited to
 * one shared object's code. The counters are thread-local, so only the thread that opened a scope
 * is counted.
 */
#include "AllocationCounter.h"

#include <cstddef>

namespace
{
// Whether the current thread is counting. Only ScopedAllocationCount sets it.
thread_local bool countingOnThisThread = false;
// Zeroed whenever a scope begins, and read through count() and lockCount().
thread_local int allocationsOnThisThread = 0;
thread_local int locksOnThisThread = 0;
} // namespace

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstring>

namespace
{
inline void noteAllocation()
{
    if (countingOnThisThread)
        ++allocationsOnThisThread;
}

// The allocators a module may import, each with the counting stand-in that forwards to the
// function the module imported first.
using Malloc = void* (*) (std::size_t);
using Calloc = void* (*) (std::size_t, std::size_t);
using Realloc = void* (*) (void*, std::size_t);
using AlignedMalloc = void* (*) (std::size_t, std::size_t);
using AlignedRealloc = void* (*) (void*, std::size_t, std::size_t);
using Recalloc = void* (*) (void*, std::size_t, std::size_t);
using HeapAllocFn = LPVOID (WINAPI*) (HANDLE, DWORD, SIZE_T);
using HeapReAllocFn = LPVOID (WINAPI*) (HANDLE, DWORD, LPVOID, SIZE_T);

// Each holds the first bound address seen for its import name, and the matching wrapper forwards
// there. A slot is redirected only after its original is recorded, so each installed wrapper has a
// target.
Malloc originalMalloc = nullptr;
Calloc originalCalloc = nullptr;
Realloc originalRealloc = nullptr;
AlignedMalloc originalAlignedMalloc = nullptr;
AlignedRealloc originalAlignedRealloc = nullptr;
Recalloc originalRecalloc = nullptr;
HeapAllocFn originalHeapAlloc = nullptr;
HeapReAllocFn originalHeapReAlloc = nullptr;

void* countedMalloc (std::size_t size)
{
    noteAllocation();
    return originalMalloc (size);
}

void* countedCalloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return originalCalloc (count, size);
}

void* countedRealloc (void* pointer, std::size_t size)
{
    noteAllocation();
    return originalRealloc (pointer, size);
}

void* countedAlignedMalloc (std::size_t size, std::size_t alignment)
{
    noteAllocation();
    return originalAlignedMalloc (size, alignment);
}

void* countedAlignedRealloc (void* pointer, std::size_t size, std::size_t alignment)
{
    noteAllocation();
    return originalAlignedRealloc (pointer, size, alignment);
}

void* countedRecalloc (void* pointer, std::size_t count, std::size_t size)
{
    noteAllocation();
    return originalRecalloc (pointer, count, size);
}

LPVOID WINAPI countedHeapAlloc (HANDLE heap, DWORD flags, SIZE_T size)
{
    noteAllocation();
    return originalHeapAlloc (heap, flags, size);
}

LPVOID WINAPI countedHeapReAlloc (HANDLE heap, DWORD flags, LPVOID pointer, SIZE_T size)
{
    noteAllocation();
    return originalHeapReAlloc (heap, flags, pointer, size);
}

// Pairs an imported function name with its counting wrapper and the variable that holds the real
// function.
struct Redirect
{
    const char* name;
    void* counted;
    void** original;
};

const Redirect redirects[] {
    { "malloc", reinterpret_cast<void*> (&countedMalloc), reinterpret_cast<void**> (&originalMalloc) },
    { "calloc", reinterpret_cast<void*> (&countedCalloc), reinterpret_cast<void**> (&originalCalloc) },
    { "realloc", reinterpret_cast<void*> (&countedRealloc), reinterpret_cast<void**> (&originalRealloc) },
    { "_aligned_malloc", reinterpret_cast<void*> (&countedAlignedMalloc), reinterpret_cast<void**> (&originalAlignedMalloc) },
    { "_aligned_realloc", reinterpret_cast<void*> (&countedAlignedRealloc), reinterpret_cast<void**> (&originalAlignedRealloc) },
    { "_recalloc", reinterpret_cast<void*> (&countedRecalloc), reinterpret_cast<void**> (&originalRecalloc) },
    { "HeapAlloc", reinterpret_cast<void*> (&countedHeapAlloc), reinterpret_cast<void**> (&originalHeapAlloc) },
    { "HeapReAlloc", reinterpret_cast<void*> (&countedHeapReAlloc), reinterpret_cast<void**> (&originalHeapReAlloc) },
};
} // namespace

namespace clap_test
{
void countAllocationsIn (void* moduleHandle)
{
    // The module handle is its load address. The DOS header sits there, e_lfanew gives the offset
    // of the NT headers, and the import directory's address is relative to the same base.
    auto* base = static_cast<BYTE*> (moduleHandle);
    const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*> (base);
    const auto& nt = *reinterpret_cast<const IMAGE_NT_HEADERS*> (base + dos.e_lfanew);
    const auto& imports = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];

    // A module with no import directory has nothing to redirect.
    if (imports.VirtualAddress == 0)
        return;

    // The descriptor array ends at an entry whose Name is 0.
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*> (base + imports.VirtualAddress);
         library->Name != 0; ++library)
    {
        // The names survive in the lookup table; the address table holds the bound functions.
        if (library->OriginalFirstThunk == 0)
            continue;

        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*> (base + library->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*> (base + library->FirstThunk);

        // The lookup and address tables run entry for entry, so advancing both keeps each name
        // beside its bound slot.
        for (; names->u1.AddressOfData != 0; ++names, ++slots)
        {
            // Imports by ordinal carry no name to match, so they are left untouched.
            if (IMAGE_SNAP_BY_ORDINAL (names->u1.Ordinal))
                continue;

            const auto* name = reinterpret_cast<const char*> (
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*> (base + names->u1.AddressOfData)->Name);

            for (const auto& redirect : redirects)
            {
                if (std::strcmp (name, redirect.name) != 0)
                    continue;

                auto* bound = reinterpret_cast<void*> (slots->u1.Function);

                // The first binding seen for a name becomes the forwarding target of that name's
                // wrapper.
                if (*redirect.original == nullptr)
                    *redirect.original = bound;

                // Another runtime's allocator cannot be forwarded to the one recorded.
                if (*redirect.original != bound)
                    continue;

                // VirtualProtect makes the slot writable for the swap and then restores the
                // protection it reported.
                DWORD protection = 0;
                VirtualProtect (&slots->u1.Function, sizeof (slots->u1.Function), PAGE_READWRITE, &protection);
                slots->u1.Function = reinterpret_cast<ULONG_PTR> (redirect.counted);
                VirtualProtect (&slots->u1.Function, sizeof (slots->u1.Function), protection, &protection);
            }
        }
    }
}
} // namespace clap_test
#elif ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
#include <link.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

// The C library's internal allocator entries. The replacements below call these so that they do
// not call themselves.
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

// Defining malloc in the program replaces the C library's for every caller in the process. A call
// is counted only when the calling thread is inside a scope.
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

// The C library's own lock under the name it keeps for old programs: the public name is the one
// replaced below.
extern "C" int brackenmoorLibcMutexLock (pthread_mutex_t*);
// Binds the declared name to the versioned libc lock symbol, so the wrapper below can reach the
// real lock even though the public name is replaced.
__asm__(".symver brackenmoorLibcMutexLock, __pthread_mutex_lock@GLIBC_2.2.5");

namespace
{
// The code whose locks are counted; everything while both are 0.
std::atomic<std::uintptr_t> countedCodeBegin { 0 }, countedCodeEnd { 0 };
} // namespace

// While counting, a lock is counted if no code range is set (end is 0) or if the return address
// lies in [begin, end). Such a range is one that countLocksOnlyIn found for a single library.
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    if (countingOnThisThread)
    {
        // The return address points into the code that called the lock, which identifies whose
        // lock it is.
        const auto caller = reinterpret_cast<std::uintptr_t> (__builtin_return_address (0));
        const auto begin = countedCodeBegin.load (std::memory_order_relaxed);
        const auto end = countedCodeEnd.load (std::memory_order_relaxed);
        if (end == 0 || (caller >= begin && caller < end))
            ++locksOnThisThread;
    }
    return brackenmoorLibcMutexLock (mutex);
}
// Marks lock interception as built, which makes countsLocks() true and removes the fallback
// countLocksOnlyIn below.
#define BRACKENMOOR_COUNTS_LOCKS 1

// Finds the first loaded object whose path ends with fileName and spans its executable load
// segments, from the lowest start to the highest end. Segments at 0x1000 to 0x3000 and 0x5000 to
// 0x5800 give [0x1000, 0x5800). If no object or executable segment matches, it returns false and
// leaves the range unchanged.
bool clap_test::countLocksOnlyIn (const char* fileName)
{
    struct Search
    {
        std::string suffix;
        std::uintptr_t begin = UINTPTR_MAX, end = 0;
    } search { fileName, UINTPTR_MAX, 0 };

    dl_iterate_phdr (
        [] (dl_phdr_info* info, std::size_t, void* data) {
            auto& s = *static_cast<Search*> (data);
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            // A suffix match lets callers pass just a file name. Returning 0 skips this object and
            // keeps the iteration going.
            if (name.size() < s.suffix.size() || name.compare (name.size() - s.suffix.size(), s.suffix.size(), s.suffix) != 0)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
            {
                const auto& segment = info->dlpi_phdr[i];
                if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0)
                {
                    const auto start = (std::uintptr_t) (info->dlpi_addr + segment.p_vaddr);
                    s.begin = std::min (s.begin, start);
                    s.end = std::max (s.end, (std::uintptr_t) (start + segment.p_memsz));
                }
            }
            // Returning nonzero stops dl_iterate_phdr at the first matching object.
            return 1;
        },
        &search);

    if (search.end == 0)
        return false;

    countedCodeBegin = search.begin;
    countedCodeEnd = search.end;
    return true;
}
#endif

#if ! defined(_WIN32)
// Outside Windows, any allocation counting comes from the replaced malloc family, so there is no
// module to patch.
void clap_test::countAllocationsIn (void*)
{
}
#endif

#if ! defined(BRACKENMOOR_COUNTS_LOCKS)
// Builds without lock interception report that limiting lock counting is not possible.
bool clap_test::countLocksOnlyIn (const char*)
{
    return false;
}
#endif

namespace clap_test
{
// False whenever address or thread sanitizer is enabled, on any platform.
bool ScopedAllocationCount::isAvailable()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#else
    return true;
#endif
}

bool ScopedAllocationCount::countsLocks()
{
#if defined(BRACKENMOOR_COUNTS_LOCKS)
    return true;
#else
    return false;
#endif
}

// Remembers whether an outer scope on this thread was counting, zeroes both counters and turns
// counting on. A nested scope therefore restarts the counts, and its destructor restores the outer
// flag but not the outer counts.
ScopedAllocationCount::ScopedAllocationCount() : previous (countingOnThisThread)
{
    allocationsOnThisThread = 0;
    locksOnThisThread = 0;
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

int ScopedAllocationCount::lockCount() const
{
    return locksOnThisThread;
}
} // namespace clap_test
