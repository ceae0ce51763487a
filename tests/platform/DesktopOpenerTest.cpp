#include <gtest/gtest.h>

#include "platform/DesktopOpener.h"

#include <chrono>
#include <thread>
#include <vector>

using harrowvane::platform::DesktopOpener;

namespace
{
// Records what would have been started instead of starting it.
struct RecordingLauncher
{
    std::vector<juce::StringArray> launches;
    bool succeed = true;

    DesktopOpener opener()
    {
        return DesktopOpener ([this] (const juce::StringArray& arguments) {
            launches.push_back (arguments);
            return succeed;
        });
    }
};

// Characters that a shell command line would act on.
const juce::String shellTroubles = "a'b\"c $(touch x) `id` ; & | > $HOME \\";

#if defined(_WIN32)
// The shell's verb comes first, the target second.
const juce::String openerName = "open";
// Windows file names cannot hold quotes, '|', '>' or '\\': the rest of the troubles, and the
// command interpreter's own.
const juce::String folderTroubles = "a'b $(touch x) `id` ; & ^ %HOME% , (y) $HOME";
#else
const juce::String openerName = "xdg-open";
const juce::String folderTroubles = shellTroubles;
#endif
} // namespace

TEST (DesktopOpener, OpensOnlyHttpAndHttpsAddressesVerbatim)
{
    struct Case
    {
        juce::String address;
        bool opened;
    };
    const Case cases[] = {
        { "https://example.com/support", true },
        { "http://example.com", true },
        { "HTTPS://EXAMPLE.COM/Manual.pdf", true },
        { "https://example.com/q?a=1&b=" + shellTroubles, true },
        { "https://example.com/trailing\\", true },
        { "", false },
        { "example.com", false },
        { "ftp://example.com", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "mailto:support@example.com", false },
        { " https://example.com", false },
        { "--help", false },
        { "https:/example.com", false },
    };

    for (const auto& c : cases)
    {
        RecordingLauncher recorder;
        EXPECT_EQ (recorder.opener().openWebAddress (c.address), c.opened) << c.address;
        if (c.opened)
        {
            ASSERT_EQ (recorder.launches.size(), 1u) << c.address;
            EXPECT_EQ (recorder.launches[0], (juce::StringArray { openerName, c.address })) << c.address;
        }
        else
        {
            EXPECT_TRUE (recorder.launches.empty()) << c.address;
        }
    }
}

TEST (DesktopOpener, OpensExistingFoldersItselfWithTheirPathAsOneArgument)
{
    const auto root = juce::File::createTempFile ("opener");
    ASSERT_TRUE (root.createDirectory());
    const auto folder = root.getChildFile ("Settings " + folderTroubles);
    ASSERT_TRUE (folder.createDirectory());
    const auto file = root.getChildFile ("plain.txt");
    ASSERT_TRUE (file.replaceWithText ("x"));

    RecordingLauncher recorder;
    EXPECT_TRUE (recorder.opener().openFolder (folder));
    ASSERT_EQ (recorder.launches.size(), 1u);
    ASSERT_EQ (recorder.launches[0].size(), 2);
    EXPECT_EQ (recorder.launches[0][0], openerName);
    EXPECT_EQ (recorder.launches[0][1], folder.getFullPathName()); // the folder, not its parent

    // Nothing to show: nothing is started.
    EXPECT_FALSE (recorder.opener().openFolder (root.getChildFile ("missing")));
    EXPECT_FALSE (recorder.opener().openFolder (file));
    EXPECT_FALSE (recorder.opener().openFolder (juce::File()));
    EXPECT_EQ (recorder.launches.size(), 1u);

    // A launch that fails is reported.
    recorder.succeed = false;
    EXPECT_FALSE (recorder.opener().openFolder (folder));

    root.deleteRecursively();
}

#if defined(_WIN32)
TEST (DesktopOpener, RealLaunchHandsTheShellTheWholeTargetAndNoParameters)
{
    // A command script in a folder whose name a command line would split or act on: the shell
    // runs it only when it gets the whole path as its target. ('%' is left out: the command
    // interpreter expands it in the script's own path, whoever starts the script.)
    const auto root = juce::File::createTempFile ("launch");
    ASSERT_TRUE (root.createDirectory());
    const auto folder = root.getChildFile ("Run a'b $(touch x) `id` ; & ^ , (y) $HOME");
    ASSERT_TRUE (folder.createDirectory());
    const auto script = folder.getChildFile ("write.cmd");
    ASSERT_TRUE (script.replaceWithText ("@echo off\r\necho ran> \"%~dp0ran.txt\"\r\n"));
    const auto out = folder.getChildFile ("ran.txt");

    EXPECT_TRUE (DesktopOpener::launchDetached ({ "open", script.getFullPathName() }));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (! out.existsAsFile() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    EXPECT_TRUE (out.existsAsFile());

    // A target the shell cannot find fails; a parameter would be a command line, so any vector
    // other than { verb, target } is refused before the shell sees it.
    EXPECT_FALSE (DesktopOpener::launchDetached ({ "open", root.getChildFile ("missing.txt").getFullPathName() }));
    EXPECT_FALSE (DesktopOpener::launchDetached ({ "open", script.getFullPathName(), "extra" }));
    EXPECT_FALSE (DesktopOpener::launchDetached ({ "", script.getFullPathName() }));
    EXPECT_FALSE (DesktopOpener::launchDetached ({ "open", "" }));
    EXPECT_FALSE (DesktopOpener::launchDetached ({ "open" }));
    EXPECT_FALSE (DesktopOpener::launchDetached ({}));

    root.deleteRecursively();
}
#else
TEST (DesktopOpener, RealLaunchPassesEveryArgumentUnchanged)
{
    const auto root = juce::File::createTempFile ("launch");
    ASSERT_TRUE (root.createDirectory());
    const auto out = root.getChildFile ("argument.txt");

    // The script is fixed; the troublesome text only ever travels as an argument.
    const juce::String argument = shellTroubles + "\ttab";
    EXPECT_TRUE (DesktopOpener::launchDetached (
        { "sh", "-c", "printf '%s' \"$1\" > \"$2.part\" && mv \"$2.part\" \"$2\"", "sh", argument,
          out.getFullPathName() }));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (! out.existsAsFile() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    ASSERT_TRUE (out.existsAsFile());
    EXPECT_EQ (out.loadFileAsString(), argument);
    EXPECT_FALSE (root.getChildFile ("x").exists());

    EXPECT_FALSE (DesktopOpener::launchDetached ({ "brackenmoor-no-such-program-here" }));
    EXPECT_FALSE (DesktopOpener::launchDetached ({}));

    root.deleteRecursively();
}
#endif
