/*
 * Checks which strings count as absolute Windows paths and where the per-user configuration base
 * folder comes from. On Windows the base is checked against the real profile folder on disk.
 * Elsewhere each case sets XDG_CONFIG_HOME and HOME through ScopedEnvironment and compares the
 * resulting path, where an empty path means there is no base.
 */
#include <gtest/gtest.h>

#include "platform/UserConfigFolder.h"
#include "platform/UserProfileFolder.h"
#include "platform/WindowsShellFolder.h"

#if ! defined(_WIN32)
#include "support/ScopedEnvironment.h"

#include <optional>
#include <string>

using harrowvane::testing::ScopedEnvironment;
#endif

TEST (UserConfigFolder, OnlyPathsFixedWhateverTheCurrentFolderCountAsAbsoluteWindowsPaths)
{
    // Only a drive letter followed by a separator, a server-and-share prefix or the `\\?\` prefix
    // is accepted. Drive-relative forms such as `C:Users\ann`, root-relative `\Users\ann`, a bare
    // `\\`, a non-letter drive and a POSIX path are all rejected.
    const struct
    {
        const char* path;
        bool absolute;
    } cases[] {
        { "C:\\Users\\ann\\AppData\\Roaming", true },
        { "c:/Users/ann", true },
        { "D:\\", true },
        { "\\\\server\\share\\ann", true },
        { "\\\\?\\C:\\Users\\ann", true },
        { "", false },
        { "C:", false },
        { "C:Users\\ann", false },
        { "\\Users\\ann", false },
        { "\\\\", false },
        { "\\\\\\server", false },
        { "Users\\ann", false },
        { "1:\\Users", false },
        { "/home/ann", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (harrowvane::platform::isAbsoluteWindowsPath (c.path), c.absolute) << c.path;
}

#if defined(_WIN32)
TEST (UserConfigFolder, BaseIsTheExistingRoamingApplicationDataFolderInTheUsersProfile)
{
    const auto base = harrowvane::platform::userConfigBase();
    const auto profile = harrowvane::platform::userProfileFolder();

    EXPECT_TRUE (harrowvane::platform::isAbsoluteWindowsPath (base.getFullPathName())) << base.getFullPathName();
    EXPECT_TRUE (base.isDirectory()) << base.getFullPathName();
    EXPECT_TRUE (base.getFullPathName().endsWithIgnoreCase ("\\AppData\\Roaming")) << base.getFullPathName();

    EXPECT_TRUE (harrowvane::platform::isAbsoluteWindowsPath (profile.getFullPathName())) << profile.getFullPathName();
    EXPECT_TRUE (profile.isDirectory()) << profile.getFullPathName();
    // The base must lie inside the profile folder, which ties the roaming folder to the same user
    // whose profile was found.
    EXPECT_TRUE (base.isAChildOf (profile)) << base.getFullPathName() << " in " << profile.getFullPathName();
}
#else
TEST (UserConfigFolder, BaseComesFromXdgConfigHomeThenHomeAndIsNeverEmptyOrRelative)
{
    struct Case
    {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected; // empty: no base
    };

    // XDG_CONFIG_HOME is used only when it is absolute, with its trailing slash dropped. A
    // relative or empty value falls back to HOME plus "/.config". A relative, tilde or empty HOME
    // gives no base at all, so the result is never a relative path.
    const Case cases[] {
        { "/custom/config", "/home/ann", "/custom/config" },
        { "/custom/config/", "/home/ann", "/custom/config" },
        { "relative/config", "/home/ann", "/home/ann/.config" },
        { "", "/home/ann", "/home/ann/.config" },
        { std::nullopt, "/home/ann", "/home/ann/.config" },
        { std::nullopt, "home/ann", "" },
        { std::nullopt, "~ann", "" },
        { std::nullopt, "", "" },
        { std::nullopt, std::nullopt, "" },
        { "", "", "" },
    };

    for (const auto& c : cases)
    {
        // Both objects are declared inside the loop body, so each case sets its own pair. A
        // nullopt entry stands for an unset variable, as the failure message reports.
        const ScopedEnvironment xdg ("XDG_CONFIG_HOME", c.xdg);
        const ScopedEnvironment home ("HOME", c.home);
        const auto base = harrowvane::platform::userConfigBase();
        EXPECT_EQ (base.getFullPathName().toStdString(), c.expected)
            << "XDG_CONFIG_HOME=" << c.xdg.value_or ("(unset)") << " HOME=" << c.home.value_or ("(unset)");
    }
}
#endif
