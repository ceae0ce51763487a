// A host that loads and unloads the module many times, as scanners do, must not grow. Runs in a
// process of its own, so each close really unloads the module; built with the leak sanitizer it
// also reports anything a cycle leaves behind.

#include "ClapTestHost.h"
#include "TestModules.h"

#include <gtest/gtest.h>

#include <malloc.h>

using namespace clap_test;

namespace
{
// Makes and runs an instance, so that everything a host session creates (framework, processor,
// analysers and their FFT plans) exists once before the module goes.
void loadUseAndUnload (const char* path)
{
    auto module = ClapModule::loadForOnce (path);
    ASSERT_NE (module, nullptr);

    {
        ClapTestHost host;
        TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
        ASSERT_TRUE (plugin.ok());
        ASSERT_TRUE (plugin.activate (48000.0, 4096));
        auto audio = testSignal (4096);
        plugin.process (audio);
        host.pumpEventLoop (plugin.get(), 1);
    }

    module.reset();
    EXPECT_FALSE (ClapModule::isLoaded (path)) << "the module stayed loaded";
}

std::size_t heapInUse()
{
#if defined(_WIN32)
    // The C runtime's heap, which the module and this host share.
    std::size_t used = 0;
    _HEAPINFO entry {};

    while (_heapwalk (&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            used += entry._size;

    return used;
#else
    return mallinfo2().uordblks;
#endif
}
} // namespace

TEST (ClapModuleReload, AHundredLoadsAndUnloadsLeaveTheHeapAsItWas)
{
    // The first cycle may leave what the host process keeps for good (its own libraries' caches).
    loadUseAndUnload (brackenmoorModule.path);
    const auto before = heapInUse();

    for (int i = 0; i < 100; ++i)
    {
        loadUseAndUnload (brackenmoorModule.path);

        if (::testing::Test::HasFailure())
            return;
    }

    // Under the sanitizers the heap figures stay zero, and the leak report decides instead.
    const auto after = heapInUse();
    EXPECT_LT (after, before + 1024 * 1024) << "grew by " << (after - before) / 100 << " bytes per cycle";
}
