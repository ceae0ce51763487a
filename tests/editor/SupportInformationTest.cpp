#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/SupportInformation.h"
#include "support/ScopedEnvironment.h"

namespace
{
using namespace harrowvane::brackenmoor;
namespace support = harrowvane::brackenmoor::support;

TEST (SupportInformation, ChannelsText)
{
    const struct
    {
        int in, out;
        const char* text;
    } cases[] { { 1, 1, "Mono" }, { 2, 2, "Stereo" }, { 2, 1, "Stereo" }, { 6, 2, "6.2" }, { 0, 0, "Mono" }, { 1, 3, "1.3" } };

    for (const auto& c : cases)
        EXPECT_EQ (support::channelsText (c.in, c.out), c.text) << c.in << "/" << c.out;
}

TEST (SupportInformation, FormatFollowsTheClient)
{
    EXPECT_EQ (support::formatName (PluginClientKind::vst3), "VST3");
    EXPECT_EQ (support::formatName (PluginClientKind::clap), "CLAP");
    EXPECT_EQ (support::formatName (PluginClientKind::unknown), "Unknown");
}

TEST (SupportInformation, LinuxIsNamedWithItsDistribution)
{
    const struct
    {
        const char* osRelease;
        const char* name;
    } cases[] {
        { "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
          "Linux (Debian GNU/Linux 12 (bookworm))" },
        { "NAME=Fedora\r\nID=fedora\r\n", "Linux (Fedora)" },
        { "# comment\nPRETTY_NAME='Single Quoted'\n", "Linux (Single Quoted)" },
        { "PRETTY_NAME=\"\"\nNAME=\"Fallback\"\n", "Linux (Fallback)" },
        { "ID=debian\n", "Linux" },
        { "", "Linux" },
        { "\x01\x02 garbage without keys", "Linux" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (support::linuxNameFromOsRelease (c.osRelease), c.name) << c.osRelease;
}

TEST (SupportInformation, OperatingSystemNameFromTheFirstReadableOsReleaseFile)
{
    juce::TemporaryFile temp;
    ASSERT_TRUE (temp.getFile().replaceWithText ("PRETTY_NAME=\"Sample OS 1\"\n"));
    const auto missing = temp.getFile().getSiblingFile ("no-such-os-release");
    using OS = juce::SystemStats::OperatingSystemType;

    EXPECT_EQ (support::operatingSystemName (OS::Linux, { missing, temp.getFile() }), "Linux (Sample OS 1)");
    EXPECT_EQ (support::operatingSystemName (OS::Linux, { missing }), "Linux");
    EXPECT_EQ (support::operatingSystemName (OS::Linux, {}), "Linux");
    EXPECT_EQ (support::operatingSystemName (OS::Windows10, { temp.getFile() }), "Windows 10");
    EXPECT_EQ (support::operatingSystemName (OS::Windows8_0, {}), "Windows 8.0");
    EXPECT_EQ (support::operatingSystemName (OS::MacOSX_10_15, {}), "Unknown OS");

    // This machine is Linux with an os-release file.
    EXPECT_TRUE (support::operatingSystemName (juce::SystemStats::getOperatingSystemType(), support::standardOsReleaseFiles())
                     .startsWith ("Linux ("));
}

TEST (SupportInformation, SupportAddressFallsBackToTheWebsite)
{
    PluginInfo info;
    info.websiteUrl = "https://w.example";
    EXPECT_EQ (support::supportAddress (info), "https://w.example");
    info.supportUrl = "https://s.example";
    EXPECT_EQ (support::supportAddress (info), "https://s.example");
    EXPECT_EQ (support::supportAddress (PluginInfo {}), "");
}

TEST (SupportInformation, SettingsFolderIsNeverUnderTheRoot)
{
    EXPECT_EQ (support::settingsFolder (juce::File()), juce::File());
    EXPECT_EQ (support::settingsFolder (juce::File ("/home/u/.config")).getFullPathName(),
               "/home/u/.config/Harrowvane/BrackenmoorEQ");

    {
        harrowvane::testing::ScopedEnvironment xdg ("XDG_CONFIG_HOME", "relative/path");
        harrowvane::testing::ScopedEnvironment home ("HOME", std::nullopt);
        BrackenmoorProcessor processor;
        const auto folder = support::gatherFacts (processor, PluginInfo {}).configFolder;
        EXPECT_EQ (folder, juce::File());
    }
    {
        harrowvane::testing::ScopedEnvironment xdg ("XDG_CONFIG_HOME", "/tmp/xdg-sample");
        BrackenmoorProcessor processor;
        EXPECT_EQ (support::gatherFacts (processor, PluginInfo {}).configFolder.getFullPathName(),
                   "/tmp/xdg-sample/Harrowvane/BrackenmoorEQ");
    }
}

TEST (SupportInformation, GathersThePluginsIdentityAndTheAudioSetup)
{
    BrackenmoorProcessor processor;
    processor.setRateAndBufferSizeDetails (44100.0, 256);

    PluginInfo info;
    info.name = "Name";
    info.version = "9.9";
    info.userManualUrl = "https://m.example";
    info.quickStartUrl = "https://q.example";
    info.websiteUrl = "https://w.example";

    const auto facts = support::gatherFacts (processor, info);
    EXPECT_EQ (facts.pluginName, "Name");
    EXPECT_EQ (facts.version, "9.9");
    EXPECT_EQ (facts.format, "Unknown"); // no plug-in client in a test
    EXPECT_EQ (facts.architecture, "x64");
    EXPECT_EQ (facts.pluginType, "EQ / FX");
    EXPECT_TRUE (facts.osName.startsWith ("Linux"));
    EXPECT_GT (facts.ramMb, 0);
    EXPECT_EQ (facts.sampleRate, 44100.0);
    EXPECT_EQ (facts.blockSize, 256);
    EXPECT_EQ (facts.numInputs, 2);
    EXPECT_EQ (facts.numOutputs, 2);
    EXPECT_EQ (facts.channelsText, "Stereo");
    EXPECT_EQ (facts.supportUrl, "https://w.example");
    EXPECT_TRUE (facts.supportEmail.contains ("@"));
    EXPECT_EQ (facts.manualUrl, "https://m.example");
    EXPECT_EQ (facts.quickStartUrl, "https://q.example");
}
} // namespace
