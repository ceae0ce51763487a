// State through the CLAP client: a saved state restores the same sound, a block saved by the
// framework's VST3 client (processor block plus that client's trailer) loads as well, and bad
// streams fail without changing anything.

#include "AllocationCounter.h"
#include "ClapTestHost.h"
#include "TestModules.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace clap_state_tests
{
using namespace clap_test;

namespace
{
// The processor's block followed by the trailer the framework's VST3 client appends when the
// processor names no bypass parameter of its own, written the way that client writes it.
std::vector<std::uint8_t> withVst3Trailer (const std::vector<std::uint8_t>& block, bool bypassed)
{
    juce::MemoryOutputStream extraData;
    extraData.writeInt64 (0);
    juce::ValueTree privateData ("JUCEPrivateData");
    privateData.setProperty ("Bypass", juce::var (bypassed), nullptr);
    privateData.writeToStream (extraData);
    const auto privateDataSize = (juce::int64) (extraData.getDataSize() - sizeof (juce::int64));
    extraData.writeInt64 (privateDataSize);
    extraData << "JUCEPrivateData";

    auto result = block;
    const auto* extra = static_cast<const std::uint8_t*> (extraData.getData());
    result.insert (result.end(), extra, extra + extraData.getDataSize());
    return result;
}

class ClapState : public ::testing::TestWithParam<GainModule>
{
protected:
    void SetUp() override
    {
        module = ClapModule::load (GetParam().path);
        ASSERT_NE (module, nullptr);
    }

    std::unique_ptr<TestPlugin> makePlugin()
    {
        auto plugin = std::make_unique<TestPlugin> (*module, host, "com.harrowvane.brackenmoor-eq");
        EXPECT_TRUE (plugin->ok());
        EXPECT_TRUE (plugin->activate (48000.0, 1024));
        return plugin;
    }

    void setGain (TestPlugin& plugin, double value)
    {
        EventList list;
        list.addValue (0, gainId(), value);
        EventSink sink;
        auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
        params->flush (&plugin.get(), list.input(), sink.output());
        EXPECT_TRUE (sink.events.empty()) << "a host's own change is not reported back";
    }

    // A state saved after processing with a changed gain; empty when the processor saves
    // nothing, which the tests below report as a failure.
    std::vector<std::uint8_t> changedState()
    {
        auto plugin = makePlugin();
        EventList list;
        list.addValue (10, gainId(), 0.8);
        auto audio = testSignal (1024);
        plugin->process (audio, &list);
        return plugin->saveState();
    }

    clap_id gainId() const { return idFor (GetParam().gainId); }

    ClapModule* module = nullptr;
    ClapTestHost host;
};

#define ASSERT_SAVED(state) ASSERT_FALSE ((state).empty()) << "the processor saved no state"
} // namespace

TEST_P (ClapState, SavedStateRestoresTheSameSound)
{
    auto original = makePlugin();
    EventList list;
    list.addValue (10, gainId(), 0.8);
    auto warmUp = testSignal (1024);
    original->process (warmUp, &list);
    const auto state = original->saveState();
    ASSERT_SAVED (state);

    auto restored = makePlugin();
    host.rescans.clear();
    ASSERT_TRUE (restored->loadState (state));
    EXPECT_NE (std::find (host.rescans.begin(), host.rescans.end(), (std::uint32_t) CLAP_PARAM_RESCAN_VALUES),
               host.rescans.end());
    EXPECT_NEAR (restored->value (gainId()), 0.8, 1.0e-6);
    EXPECT_EQ (restored->saveState(), state);

    // Same filter memories on both sides, then the same block must sound the same.
    original->get().reset (&original->get());
    auto a = testSignal (1024);
    auto b = testSignal (1024);
    original->process (a);
    restored->process (b);
    EXPECT_EQ (a, b);
}

TEST_P (ClapState, BlockSavedByTheVst3ClientLoads)
{
    const auto state = changedState();
    ASSERT_SAVED (state);

    for (bool bypassed : { false, true })
    {
        SCOPED_TRACE (bypassed ? "host bypass on" : "host bypass off");
        auto plugin = makePlugin();
        ASSERT_TRUE (plugin->loadState (withVst3Trailer (state, bypassed)));
        EXPECT_NEAR (plugin->value (gainId()), 0.8, 1.0e-6);

        // The processor got its own block and nothing of the trailer.
        EXPECT_EQ (plugin->saveState(), state);
    }
}

TEST_P (ClapState, BadStreamsFailAndChangeNothing)
{
    const auto state = changedState();
    ASSERT_SAVED (state);

    auto plugin = makePlugin();
    setGain (*plugin, 0.3);
    auto* ext = plugin->extension<clap_plugin_state_t> (CLAP_EXT_STATE);
    ASSERT_NE (ext, nullptr);

    auto trailerWithSize = [&state] (std::uint64_t recordedSize) {
        auto bytes = withVst3Trailer (state, false);
        std::memcpy (bytes.data() + bytes.size() - 15 - 8, &recordedSize, 8);
        return bytes;
    };

    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool failReading;
    };
    const std::vector<Case> cases {
        { "empty stream", {}, false },
        { "read error after the data", state, true },
        { "trailer alone", withVst3Trailer ({}, false), false },
        { "trailer size larger than the data", trailerWithSize (1u << 30), false },
        { "trailer size of -1", trailerWithSize (~0ull), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MemoryIStream in (c.bytes, 100, c.failReading);
        EXPECT_FALSE (ext->load (&plugin->get(), &in.stream));
        EXPECT_NEAR (plugin->value (gainId()), 0.3, 1.0e-6);
    }

    // Bytes that are no readable state fail the load too, and change nothing.
    MemoryIStream garbage ({ 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    EXPECT_FALSE (ext->load (&plugin->get(), &garbage.stream));
    EXPECT_NEAR (plugin->value (gainId()), 0.3, 1.0e-6);

    // So does a readable tree that is not this plug-in's state, with or without the trailer,
    // even when it names our parameters.
    juce::ValueTree other ("SomeoneElsesState");
    other.setProperty ("gain", 0.9, nullptr);
    other.setProperty (GetParam().gainId, 0.9, nullptr);
    juce::MemoryOutputStream otherBytes;
    other.writeToStream (otherBytes);
    const auto* raw = static_cast<const std::uint8_t*> (otherBytes.getData());
    const std::vector<std::uint8_t> otherState (raw, raw + otherBytes.getDataSize());

    for (const auto& bytes : { otherState, withVst3Trailer (otherState, false) })
    {
        MemoryIStream in (bytes);
        EXPECT_FALSE (ext->load (&plugin->get(), &in.stream));
        EXPECT_NEAR (plugin->value (gainId()), 0.3, 1.0e-6);
    }
}

// A host that keeps its own copy of every value and compares it after a load (qtractor does)
// takes any rescan that finds a difference as a change of the project. A project saved and opened
// again must read back exactly the values it was saved with, and a load that changes nothing must
// ask for no rescan, mark nothing dirty and send no value back.
TEST_P (ClapState, ALoadReadsBackTheSavedValuesAndALoadThatChangesNothingReportsNothing)
{
    if (std::string (GetParam().name) != brackenmoorModule.name)
        GTEST_SKIP() << "the fixture keeps some of its values outside its state";

    auto original = makePlugin();
    auto* params = original->extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    ASSERT_NE (params, nullptr);

    // Every parameter a host may set, at values no table or range holds exactly.
    EventList list;
    std::vector<clap_id> ids;
    for (std::uint32_t i = 0; i < original->paramCount(); ++i)
    {
        const auto info = original->paramInfo (i);
        ids.push_back (info.id);
        if ((info.flags & CLAP_PARAM_IS_BYPASS) != 0)
            continue;
        const auto value = (info.flags & CLAP_PARAM_IS_STEPPED) != 0 ? (double) (i % 2) : std::fmod (0.1234567 + 0.3819660113 * i, 1.0);
        list.addValue (0, info.id, value);
    }
    EventSink ignored;
    params->flush (&original->get(), list.input(), ignored.output());

    std::vector<double> saved;
    for (auto id : ids)
        saved.push_back (original->value (id));
    const auto state = original->saveState();
    ASSERT_SAVED (state);

    auto expectNothingReported = [&] (TestPlugin& plugin, const char* what) {
        SCOPED_TRACE (what);
        host.rescans.clear();
        const auto dirtyBefore = host.dirtyMarks.load();
        ASSERT_TRUE (plugin.loadState (state));
        EXPECT_TRUE (host.rescans.empty());
        EXPECT_EQ (host.dirtyMarks.load(), dirtyBefore);
        EventList none;
        EventSink sink;
        plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->flush (&plugin.get(), none.input(), sink.output());
        EXPECT_TRUE (sink.events.empty());
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ (plugin.value (ids[i]), saved[i]) << "parameter " << i;
    };

    expectNothingReported (*original, "into the instance that saved it");

    // A fresh instance changes, says so once, and then reads exactly what was saved.
    auto restored = makePlugin();
    host.rescans.clear();
    ASSERT_TRUE (restored->loadState (state));
    EXPECT_EQ (host.rescans, std::vector<std::uint32_t> { (std::uint32_t) CLAP_PARAM_RESCAN_VALUES });
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ (restored->value (ids[i]), saved[i]) << "parameter " << i;

    expectNothingReported (*restored, "again into the instance that loaded it");
}

TEST_P (ClapState, MalformedUtf8InANameIsRefusedAndLaterSavesStayReadable)
{
    const auto state = changedState();
    ASSERT_SAVED (state);

    // A child's type in this plug-in's state, or a property's name in the fixture's, with one
    // byte that is no UTF-8: the framework would keep it and write it back cut short.
    const std::string text (state.begin(), state.end());
    auto at = text.find (std::string ("PARAM") + '\0');
    if (at == std::string::npos)
        at = text.find (std::string ("gain") + '\0');
    ASSERT_NE (at, std::string::npos);
    auto damaged = state;
    damaged[at + 1] = 0x80;

    auto plugin = makePlugin();
    setGain (*plugin, 0.3);
    EXPECT_FALSE (plugin->loadState (damaged));
    EXPECT_NEAR (plugin->value (gainId()), 0.3, 1.0e-6);

    // Still this plug-in's own state, and only its own type counts as such.
    const auto saved = plugin->saveState();
    auto fresh = makePlugin();
    ASSERT_TRUE (fresh->loadState (saved));
    EXPECT_NEAR (fresh->value (gainId()), 0.3, 1.0e-6);
    auto otherType = saved;
    otherType[0] ^= 0x20;
    EXPECT_FALSE (fresh->loadState (otherType));
}

TEST_P (ClapState, LargeStateIsReadWithAFewAllocations)
{
    const auto state = changedState();
    ASSERT_SAVED (state);
    if (! ScopedAllocationCount::isAvailable())
        GTEST_SKIP() << "allocations are not counted in this build";

    // Bytes after the tree are ignored, so a state padded to 15 MiB loads like the plain one;
    // reading it may cost a few more allocations, not one per 64 KiB read.
    auto padded = state;
    padded.resize (state.size() + (15u << 20), 0);

    auto plugin = makePlugin();
    ASSERT_TRUE (plugin->loadState (state)); // first use of whatever the load caches

    const auto allocationsFor = [&plugin] (const std::vector<std::uint8_t>& bytes) {
        const ScopedAllocationCount allocations;
        EXPECT_TRUE (plugin->loadState (bytes));
        return allocations.count();
    };

    const auto plain = allocationsFor (state);
    const auto large = allocationsFor (padded);
    std::cout << "allocations loading the state: " << plain << ", padded to 15 MiB: " << large << "\n";
    EXPECT_LT (large - plain, 24);
    EXPECT_NEAR (plugin->value (gainId()), 0.8, 1.0e-6);
}

INSTANTIATE_TEST_SUITE_P (Modules, ClapState, ::testing::Values (brackenmoorModule, fixtureModule),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace clap_state_tests
