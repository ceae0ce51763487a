/*
 * Tests the helpers behind the support facts. They cover channel layout text, the format name from
 * the client kind, and OS naming from os-release files on Linux or a release table on Windows.
 * They also cover the support address fallback, the settings folder under the user config base,
 * and gatherFacts assembling identity, platform and audio setup from a processor and plugin info.
 */
#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/SupportInformation.h"
#include "platform/UserConfigFolder.h"

#if ! defined(_WIN32)
#include "support/ScopedEnvironment.h"
#endif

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

    // Files are tried in order and a missing one is skipped, so the second file supplies the name.
    // Without a readable file Linux gets no distribution, and a Windows type ignores the files.
    EXPECT_EQ (support::operatingSystemName (OS::Linux, { missing, temp.getFile() }), "Linux (Sample OS 1)");
    EXPECT_EQ (support::operatingSystemName (OS::Linux, { missing }), "Linux");
    EXPECT_EQ (support::operatingSystemName (OS::Linux, {}), "Linux");
    EXPECT_EQ (support::operatingSystemName (OS::Windows10, { temp.getFile() }), "Windows 10");
    EXPECT_EQ (support::operatingSystemName (OS::Windows8_0, {}), "Windows 8.0");
    EXPECT_EQ (support::operatingSystemName (OS::MacOSX_10_15, {}), "Unknown OS");

#if defined(_WIN32)
    // No os-release files are looked for; the release is named by the table.
    EXPECT_TRUE (support::standardOsReleaseFiles().isEmpty());
    EXPECT_TRUE (support::operatingSystemName (juce::SystemStats::getOperatingSystemType(), support::standardOsReleaseFiles())
                     .startsWith ("Windows "));
#else
    // This machine is Linux with an os-release file.
    EXPECT_TRUE (support::operatingSystemName (juce::SystemStats::getOperatingSystemType(), support::standardOsReleaseFiles())
                     .startsWith ("Linux ("));
#endif
}

TEST (SupportInformation, WindowsReleasesAreNamedByTheTableAndAnythingElseIsUnknown)
{
    using OS = juce::SystemStats::OperatingSystemType;
    const struct
    {
        OS type;
        const char* name;
    } cases[] {
        { OS::Win2000, "Windows 2000" },
        { OS::WinXP, "Windows XP" },
        { OS::WinVista, "Windows Vista" },
        { OS::Windows7, "Windows 7" },
        { OS::Windows8_0, "Windows 8.0" },
        { OS::Windows8_1, "Windows 8.1" },
        { OS::Windows10, "Windows 10" },
        { OS::Windows11, "Windows 11" },
        // The framework's answer for a release it does not know.
        { OS::Windows, "Unknown OS" },
        { OS::UnknownOS, "Unknown OS" },
        { OS::MacOS_13, "Unknown OS" },
        { OS::Android, "Unknown OS" },
        { static_cast<OS> (OS::Windows | 9), "Unknown OS" },
    };

    // The bare Windows family value and that value OR'd with 9 match no table row, so they read
    // "Unknown OS". A failure prints the type in hex.
    for (const auto& c : cases)
        EXPECT_EQ (support::operatingSystemName (c.type, {}), c.name) << std::hex << static_cast<int> (c.type);
}

TEST (SupportInformation, SupportAddressFallsBackToTheWebsite)
{
    // A default PluginInfo has empty addresses. supportAddress gives the support URL when it is
    // set, otherwise the website, otherwise empty text.
    PluginInfo info;
    info.websiteUrl = "https://w.example";
    EXPECT_EQ (support::supportAddress (info), "https://w.example");
    info.supportUrl = "https://s.example";
    EXPECT_EQ (support::supportAddress (info), "https://s.example");
    EXPECT_EQ (support::supportAddress (PluginInfo {}), "");
}

TEST (SupportInformation, SettingsFolderIsNeverUnderTheRoot)
{
    // An empty base gives an empty folder, never a path built from the root.
    EXPECT_EQ (support::settingsFolder (juce::File()), juce::File());

#if defined(_WIN32)
    EXPECT_EQ (support::settingsFolder (juce::File ("C:\\Users\\u\\AppData\\Roaming")).getFullPathName(),
               "C:\\Users\\u\\AppData\\Roaming\\Harrowvane\\BrackenmoorEQ");

    // The shell's roaming application-data folder.
    BrackenmoorProcessor processor;
    const auto base = harrowvane::platform::userConfigBase();
    ASSERT_TRUE (base.isDirectory()) << base.getFullPathName();
    EXPECT_EQ (support::gatherFacts (processor, PluginInfo {}).configFolder,
               base.getChildFile ("Harrowvane").getChildFile ("BrackenmoorEQ"));
#else
    EXPECT_EQ (support::settingsFolder (juce::File ("/home/u/.config")).getFullPathName(),
               "/home/u/.config/Harrowvane/BrackenmoorEQ");

    {
        // With a relative XDG_CONFIG_HOME and no HOME, gatherFacts reports an empty config folder
        // instead of one built from a relative path.
        harrowvane::testing::ScopedEnvironment xdg ("XDG_CONFIG_HOME", "relative/path");
        harrowvane::testing::ScopedEnvironment home ("HOME", std::nullopt);
        BrackenmoorProcessor processor;
        const auto folder = support::gatherFacts (processor, PluginInfo {}).configFolder;
        EXPECT_EQ (folder, juce::File());
    }
    {
        // An absolute XDG_CONFIG_HOME becomes the base, and the two product folder levels are
        // appended to it.
        harrowvane::testing::ScopedEnvironment xdg ("XDG_CONFIG_HOME", "/tmp/xdg-sample");
        BrackenmoorProcessor processor;
        EXPECT_EQ (support::gatherFacts (processor, PluginInfo {}).configFolder.getFullPathName(),
                   "/tmp/xdg-sample/Harrowvane/BrackenmoorEQ");
    }
#endif
}

TEST (SupportInformation, GathersThePluginsIdentityAndTheAudioSetup)
{
    BrackenmoorProcessor processor;
    // Only the rate and block size are set. Two inputs and two outputs come from the processor's
    // own layout, which gives "Stereo".
    processor.setRateAndBufferSizeDetails (44100.0, 256);

    PluginInfo info;
    info.name = "Name";
    info.version = "9.9";
    info.userManualUrl = "https://m.example";
    info.quickStartUrl = "https://q.example";
    // supportUrl is left empty, so facts.supportUrl falls back to the website address.
    info.websiteUrl = "https://w.example";

    const auto facts = support::gatherFacts (processor, info);
    EXPECT_EQ (facts.pluginName, "Name");
    EXPECT_EQ (facts.version, "9.9");
    EXPECT_EQ (facts.format, "Unknown"); // no plug-in client in a test
    EXPECT_EQ (facts.architecture, "x64");
    EXPECT_EQ (facts.pluginType, "EQ / FX");
#if defined(_WIN32)
    EXPECT_TRUE (facts.osName.startsWith ("Windows "));
    // The installed memory in megabytes plus one, as the framework reports it.
    EXPECT_EQ (facts.ramMb, juce::SystemStats::getMemorySizeInMegabytes());
#else
    EXPECT_TRUE (facts.osName.startsWith ("Linux"));
    // Elsewhere the exact figure is not compared, only that a positive amount of memory was found.
    EXPECT_GT (facts.ramMb, 0);
#endif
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
