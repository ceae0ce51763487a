// Edits made inside the plug-in (as an editor makes them) reach the host as gesture and value
// events, and the host's track name and colour reach the processor. Uses the fixture module,
// whose "trigger" switch makes such an edit on the gain from the message thread.

#include "ClapTestHost.h"
#include "TestModules.h"
#include "fixture/FixtureEditScripts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace clap_test;

namespace
{
std::vector<CapturedEvent> expectedEdit()
{
    return { { CLAP_EVENT_PARAM_GESTURE_BEGIN, 0, idFor ("gain"), 0.0 },
             { CLAP_EVENT_PARAM_VALUE, 0, idFor ("gain"), 0.25 },
             { CLAP_EVENT_PARAM_GESTURE_END, 0, idFor ("gain"), 0.0 } };
}

void expectEvents (const std::vector<CapturedEvent>& actual, const std::vector<CapturedEvent>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (actual[i].type, expected[i].type);
        EXPECT_EQ (actual[i].time, expected[i].time);
        EXPECT_EQ (actual[i].id, expected[i].id);
        EXPECT_NEAR (actual[i].value, expected[i].value, 1.0e-6);
    }
}

// hostQueueRoom: how many events the host's output queue takes per flush. What it refuses has to
// arrive on the next flushes, in order.
void editReachesTheHostThroughFlush (ClapTestHost& host, std::size_t hostQueueRoom = SIZE_MAX)
{
    auto* module = ClapModule::load (fixtureModule.path);
    ASSERT_NE (module, nullptr);
    TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());
    auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    ASSERT_NE (params, nullptr);

    EventList trigger;
    trigger.addValue (0, idFor ("trigger"), 1.0);
    EventSink first;
    params->flush (&plugin.get(), trigger.input(), first.output());
    EXPECT_TRUE (first.events.empty()) << "the host's own change is not echoed";

    host.pumpEventLoop (plugin.get(), 200);
    EXPECT_GT (host.flushRequests.load(), 0);

    std::vector<CapturedEvent> received;
    for (int flush = 0; flush < 5; ++flush)
    {
        EventSink edits;
        edits.capacity = hostQueueRoom;
        params->flush (&plugin.get(), nullptr, edits.output());
        received.insert (received.end(), edits.events.begin(), edits.events.end());
    }
    expectEvents (received, expectedEdit());
    EXPECT_NEAR (plugin.value (idFor ("gain")), 0.25, 1.0e-6);
}
} // namespace

#if defined(_WIN32)
// The host's message loop runs the message thread's work.
TEST (ClapEditsThroughFlush, ReachTheHostWhenNotProcessing)
{
    ClapTestHost host;
    editReachesTheHostThroughFlush (host);
    EXPECT_TRUE (host.fds.empty());
    EXPECT_TRUE (host.timers.empty());
}
#else
// Either of the host's loop services alone must be enough to run the message thread's work.
class ClapEditsThroughFlush : public ::testing::TestWithParam<bool>
{
};

TEST_P (ClapEditsThroughFlush, ReachTheHostWhenNotProcessing)
{
    ClapTestHost host;
    host.offerFds = GetParam();
    host.offerTimers = ! GetParam();
    editReachesTheHostThroughFlush (host);
}

INSTANTIATE_TEST_SUITE_P (HostLoops, ClapEditsThroughFlush, ::testing::Values (true, false),
                          [] (const auto& testInfo) { return std::string (testInfo.param ? "Descriptors" : "Timer"); });
#endif

TEST (ClapEdits, ReachTheHostThroughProcessWhileProcessing)
{
    auto* module = ClapModule::load (fixtureModule.path);
    ASSERT_NE (module, nullptr);
    ClapTestHost host;
    TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());
    ASSERT_TRUE (plugin.activate (48000.0, 256));

    EventList trigger;
    trigger.addValue (5, idFor ("trigger"), 1.0);
    EventSink first;
    auto audio = testSignal (256);
    plugin.process (audio, &trigger, &first);
    EXPECT_TRUE (first.events.empty());

    host.flushRequests = 0;
    host.pumpEventLoop (plugin.get(), 200);
    EXPECT_EQ (host.flushRequests.load(), 0) << "the next block carries the events";

    EventSink edits;
    plugin.process (audio, nullptr, &edits);
    expectEvents (edits.events, expectedEdit());
    EXPECT_EQ (plugin.allocationsInLastProcess, 0) << "handing the edits over allocates nothing";
}

TEST (ClapEdits, WhatAFullHostQueueRefusesArrivesInOrderLater)
{
    // Room for one event per flush: the gesture end among them still arrives, after the value.
    ClapTestHost host;
    editReachesTheHostThroughFlush (host, 1);
}

// Values are coalesced per parameter while the host has not taken them, but never across a
// gesture begin or end of their own parameter: each script's edits are all made before the host
// flushes.
TEST (ClapEdits, NoValueReachesTheHostInAnotherGestureOfItsParameter)
{
    using fixture_edit_scripts::Step;
    auto* module = ClapModule::load (fixtureModule.path);
    ASSERT_NE (module, nullptr);
    const auto& scripts = fixture_edit_scripts::scripts();

    for (size_t number = 1; number <= scripts.size(); ++number)
    {
        const auto& script = scripts[number - 1];
        SCOPED_TRACE (script.name);
        ClapTestHost host;
        TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
        ASSERT_TRUE (plugin.ok());
        auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
        ASSERT_NE (params, nullptr);

        EventList run;
        run.addValue (0, idFor ("script"), (double) number / (double) scripts.size());
        EventSink none;
        params->flush (&plugin.get(), run.input(), none.output());
        ASSERT_TRUE (none.events.empty());

        // The whole script runs in one message; its first edit asks for a flush.
        ASSERT_TRUE (host.pumpEventLoopUntil (plugin.get(), [&host] { return host.flushRequests.load() > 0; }));

        EventSink received;
        params->flush (&plugin.get(), nullptr, received.output());

        std::vector<CapturedEvent> expected;
        for (const auto& edit : script.received)
        {
            const auto type = edit.step == Step::begin ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                : edit.step == Step::end               ? CLAP_EVENT_PARAM_GESTURE_END
                                                       : CLAP_EVENT_PARAM_VALUE;
            expected.push_back ({ (std::uint16_t) type, 0, idFor (edit.parameter), (double) edit.value });
        }
        expectEvents (received.events, expected);
    }
}

TEST (ClapEdits, TrackNameAndColourReachTheProcessor)
{
    auto* module = ClapModule::load (fixtureModule.path);
    ASSERT_NE (module, nullptr);
    ClapTestHost host;
    host.offerTrackInfo = true;
    host.trackName = "Drums";
    host.trackColour = { 255, 10, 20, 30 };
    TestPlugin plugin (*module, host, "com.harrowvane.brackenmoor-eq");
    ASSERT_TRUE (plugin.ok());

    // The fixture shows the track name as its gain's unit.
    auto textOfGain = [&plugin] {
        auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
        char text[CLAP_NAME_SIZE] {};
        params->value_to_text (&plugin.get(), idFor ("gain"), 0.5, text, sizeof (text));
        return std::string (text);
    };

    EXPECT_TRUE (textOfGain().rfind (" Drums") != std::string::npos) << textOfGain();

    host.trackName = "Bass";
    auto* trackInfo = plugin.extension<clap_plugin_track_info_t> (CLAP_EXT_TRACK_INFO);
    ASSERT_NE (trackInfo, nullptr);
    trackInfo->changed (&plugin.get());
    EXPECT_TRUE (textOfGain().rfind (" Bass") != std::string::npos) << textOfGain();
}
