// Our interface declarations against a CLAP plug-in we did not write (Debian's zam-plugins):
// a wrong member order or size in the declarations shows up here as garbage or a crash.

#include "ClapTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

using namespace clap_test;

TEST (ThirdPartyClap, LoadsDescribesAndProcesses)
{
    // Skips rather than fails when the plug-in file is absent, so the test runs only where that
    // package is installed.
    if (! std::ifstream (BRACKENMOOR_THIRD_PARTY_CLAP).good())
        GTEST_SKIP() << BRACKENMOOR_THIRD_PARTY_CLAP << " is not installed";

    auto* module = ClapModule::load (BRACKENMOOR_THIRD_PARTY_CLAP);
    ASSERT_NE (module, nullptr);
    auto* factory = module->factory();
    ASSERT_NE (factory, nullptr);
    ASSERT_GE (factory->get_plugin_count (factory), 1u);

    // Only the first descriptor is examined; its id is the one instantiated below.
    const auto* d = factory->get_plugin_descriptor (factory, 0);
    ASSERT_NE (d, nullptr);
    EXPECT_TRUE (clap_version_is_compatible (d->clap_version));
    ASSERT_NE (d->id, nullptr);
    ASSERT_NE (d->name, nullptr);
    EXPECT_GT (std::strlen (d->id), 0u);
    EXPECT_STREQ (d->name, "ZamEQ2");
    ASSERT_NE (d->features, nullptr);
    EXPECT_NE (d->features[0], nullptr);

    ClapTestHost host;
    TestPlugin plugin (*module, host, d->id);
    ASSERT_TRUE (plugin.ok());
    const auto& p = plugin.get();

    auto* ports = plugin.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
    ASSERT_NE (ports, nullptr);
    ASSERT_GE (ports->count (&p, true), 1u);
    ASSERT_GE (ports->count (&p, false), 1u);
    clap_audio_port_info_t in {}, out {};
    ASSERT_TRUE (ports->get (&p, 0, true, &in));
    ASSERT_TRUE (ports->get (&p, 0, false, &out));
    EXPECT_GE (in.channel_count, 1u);
    EXPECT_LE (in.channel_count, 2u);
    // The audio vectors below are sized from the input port and read back as output, so the two
    // counts must agree.
    EXPECT_EQ (out.channel_count, in.channel_count);
    EXPECT_GT (std::strlen (out.name), 0u);

    const auto count = plugin.paramCount();
    ASSERT_GT (count, 0u);

    // Each parameter's declared range must hold both its default and the value the plug-in reports
    // now; an out-of-range value points at misread info fields.
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const auto info = plugin.paramInfo (i);
        SCOPED_TRACE (info.name);
        ASSERT_NE (info.id, CLAP_INVALID_ID);
        EXPECT_GT (std::strlen (info.name), 0u);
        EXPECT_LE (info.min_value, info.default_value);
        EXPECT_LE (info.default_value, info.max_value);

        const auto value = plugin.value (info.id);
        EXPECT_GE (value, info.min_value);
        EXPECT_LE (value, info.max_value);
    }

    // The block processed below is 512 frames, exactly the maximum declared here.
    ASSERT_TRUE (plugin.activate (48000.0, 512));

    // A parameter event inside the block exercises our event layout too.
    EventList events;
    const auto first = plugin.paramInfo (0);
    // Setting the first parameter to its own default at frame 100 leaves the sound as it is while
    // still passing a value event through the event list.
    events.addValue (100, first.id, first.default_value);

    std::vector<std::vector<float>> audio (in.channel_count, std::vector<float> (512));
    for (auto& channel : audio)
        for (size_t i = 0; i < channel.size(); ++i)
            channel[i] = 0.25f * std::sin (0.05f * (float) i);

    // A copy of the samples before processing, since audio is read back below as the plug-in's
    // output.
    const auto input = audio;
    const auto status = plugin.process (audio, &events, nullptr, &input);
    // Any status other than an error passes.
    EXPECT_NE (status, CLAP_PROCESS_ERROR);

    // The plug-in's response is unknown, so only finiteness is checked, not the sample values.
    for (auto& channel : audio)
        for (auto s : channel)
            ASSERT_TRUE (std::isfinite (s));
}
