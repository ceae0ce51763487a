// Audio through the CLAP client: parameter events take effect at their sample positions,
// dense events are gathered, separate buffers behave like in-place ones, several rates work.
// Run against BrackenmoorEQ.clap (input gain of lane A) and against the fixture module
// (a plain gain), so the block splitting is checked even where the EQ cannot show it.

#include "AllocationCounter.h"
#include "ClapTestHost.h"
#include "TestModules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace clap_process_tests
{
using namespace clap_test;

namespace
{
class ClapProcess : public ::testing::TestWithParam<GainModule>
{
protected:
    void SetUp() override
    {
        module = ClapModule::load (GetParam().path);
        ASSERT_NE (module, nullptr) << GetParam().path;
    }

    std::unique_ptr<TestPlugin> makePlugin (std::uint32_t maxFrames = 4096)
    {
        auto plugin = std::make_unique<TestPlugin> (*module, host, "com.harrowvane.brackenmoor-eq");
        EXPECT_TRUE (plugin->ok());
        EXPECT_TRUE (plugin->activate (48000.0, maxFrames));
        return plugin;
    }

    // False when the processor has no such parameter, or its audio path does not apply it: a
    // fault in either module, which the tests below report as a failure.
    bool hasGainParameter() { return makePlugin()->value (idFor (GetParam().gainId)) >= 0.0; }

    bool hasGain() { return hasGainParameter() && render (64, { { 0, 1.0 } }) != render (64, {}); }

    // One block on a fresh instance, with the given gain events.
    std::vector<std::vector<float>> render (std::uint32_t frames, const std::vector<std::pair<std::uint32_t, double>>& events,
                                            std::uint32_t maxFrames = 4096)
    {
        auto plugin = makePlugin (maxFrames);
        EventList list;

        for (auto& [time, value] : events)
            list.addValue (time, idFor (GetParam().gainId), value);

        auto audio = testSignal (frames);
        EXPECT_EQ (plugin->process (audio, &list), CLAP_PROCESS_CONTINUE);
        return audio;
    }

    ClapModule* module = nullptr;
    ClapTestHost host;
};

#define ASSERT_APPLIES_GAIN() \
    ASSERT_TRUE (hasGain()) << "the processor does not apply " << GetParam().gainId << " to its audio"
} // namespace

TEST_P (ClapProcess, EventsTakeEffectAtTheirSamplePosition)
{
    ASSERT_APPLIES_GAIN();

    struct Case
    {
        std::uint32_t frames;
        std::uint32_t position;
    };

    for (const auto c : { Case { 1, 0 }, Case { 17, 9 }, Case { 512, 300 }, Case { 4096, 1000 }, Case { 4096, 4095 } })
    {
        SCOPED_TRACE ("block " + std::to_string (c.frames) + ", event at " + std::to_string (c.position));
        const auto reference = render (c.frames, {});
        const auto changed = render (c.frames, { { c.position, 1.0 } });

        for (std::uint32_t i = 0; i < c.position; ++i)
            ASSERT_EQ (changed[0][i], reference[0][i]) << "sample " << i << " is before the event";

        EXPECT_NE (changed[0][c.position], reference[0][c.position]) << "the event's own sample";

        for (auto& channel : changed)
            for (auto s : channel)
                ASSERT_TRUE (std::isfinite (s));
    }
}

TEST_P (ClapProcess, EventsWithin32SamplesAreAppliedTogetherAtTheFirst)
{
    ASSERT_APPLIES_GAIN();

    // 100 and 120 are gathered at 100, where the later value wins.
    EXPECT_EQ (render (512, { { 100, 1.0 }, { 120, 0.0 } }), render (512, { { 100, 0.0 } }));

    // 100 and 132 are far enough apart to be applied at their own positions.
    const auto apart = render (512, { { 100, 1.0 }, { 132, 0.0 } });
    const auto single = render (512, { { 100, 0.0 } });
    EXPECT_NE (apart[0][110], single[0][110]);
    EXPECT_EQ (std::vector<float> (apart[0].begin(), apart[0].begin() + 100),
               std::vector<float> (single[0].begin(), single[0].begin() + 100));
}

TEST_P (ClapProcess, EventsAtOrPastTheEndStillSetTheValue)
{
    ASSERT_APPLIES_GAIN();
    auto plugin = makePlugin();
    EventList list;
    list.addValue (600, idFor (GetParam().gainId), 0.75);
    auto audio = testSignal (512);
    EXPECT_EQ (plugin->process (audio, &list), CLAP_PROCESS_CONTINUE);
    EXPECT_NEAR (plugin->value (idFor (GetParam().gainId)), 0.75, 1.0e-6);
}

TEST_P (ClapProcess, ProcessingAllocatesNothing)
{
    ASSERT_TRUE (hasGainParameter()) << "the processor has no parameter " << GetParam().gainId;

    auto plugin = makePlugin();
    auto warmUp = testSignal (4096);
    plugin->process (warmUp);

    for (std::uint32_t frames : { 1u, 17u, 512u, 4096u })
    {
        SCOPED_TRACE (frames);
        EventList list;
        for (std::uint32_t t = 0; t < frames; t += 7)
            list.addValue (t, idFor (GetParam().gainId), (t % 3) / 2.0);

        auto audio = testSignal (frames);
        ASSERT_EQ (plugin->process (audio, &list), CLAP_PROCESS_CONTINUE);
        EXPECT_EQ (plugin->allocationsInLastProcess, 0);
    }

    // The count does see allocations made inside the module: making a value text builds
    // strings there, and nothing on this side allocates.
    auto* params = plugin->extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    char text[CLAP_NAME_SIZE] {};
    const ScopedAllocationCount texts;
    params->value_to_text (&plugin->get(), idFor (GetParam().gainId), 0.123456, text, sizeof (text));
    EXPECT_TRUE (texts.count() > 0 || ! ScopedAllocationCount::isAvailable());
}

TEST_P (ClapProcess, BlocksLongerThanAnnouncedArePassedOnInPieces)
{
    ASSERT_APPLIES_GAIN();

    // A host that breaks its own maximum still gets the whole block processed, with the event
    // where it belongs.
    EXPECT_EQ (render (512, { { 300, 1.0 } }, 64), render (512, { { 300, 1.0 } }, 4096));
}

TEST_P (ClapProcess, SeparateBuffersMatchInPlace)
{
    auto inPlace = makePlugin();
    auto separate = makePlugin();

    auto a = testSignal (512);
    const auto input = testSignal (512);
    std::vector<std::vector<float>> b (2, std::vector<float> (512, 123.0f));

    ASSERT_EQ (inPlace->process (a), CLAP_PROCESS_CONTINUE);
    ASSERT_EQ (separate->process (b, nullptr, nullptr, &input), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (a, b);
}

TEST_P (ClapProcess, ActivatesAtSeveralRates)
{
    ClapTestHost rateHost;
    TestPlugin plugin (*module, rateHost, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());

    for (double rate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        ASSERT_TRUE (plugin.activate (rate, 256));

        for (int block = 0; block < 3; ++block)
        {
            auto audio = testSignal (256);
            ASSERT_EQ (plugin.process (audio), CLAP_PROCESS_CONTINUE);

            for (auto& channel : audio)
                for (auto s : channel)
                    ASSERT_TRUE (std::isfinite (s));
        }

        plugin.deactivate();
    }

    EXPECT_FALSE (plugin.activate (0.0, 256));
    EXPECT_FALSE (plugin.activate (std::nan (""), 256));
    EXPECT_FALSE (plugin.activate (48000.0, 0));
}

INSTANTIATE_TEST_SUITE_P (Modules, ClapProcess,
                          ::testing::Values (brackenmoorModule, fixtureModule),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace clap_process_tests
