/*
 * getUserPresetFolder returns Harrowvane/BrackenmoorEQ/presets under the configuration base, which
 * is the application-data folder on Windows and XDG_CONFIG_HOME elsewhere. It creates that folder
 * on each call, including after it has been deleted. With no base available, it returns an empty
 * File and creates nothing.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/UserPresetFolder.h"

using harrowvane::ui::presets::getUserPresetFolder;

TEST (UserPresetFolder, IsCreatedUnderTheConfigurationBase)
{
    preset_test::TemporaryFolder base;
#if defined(_WIN32)
    // Points the application-data folder at the temporary folder for this test.
    harrowvane::testing::ScopedShellFolder appData (harrowvane::testing::ScopedShellFolder::applicationData, base.folder);
#else
    preset_test::ScopedEnvironment xdg ("XDG_CONFIG_HOME", base.folder.getFullPathName().toStdString());
#endif

    const auto expected = base.folder.getChildFile ("Harrowvane/BrackenmoorEQ/presets");
    EXPECT_EQ (getUserPresetFolder(), expected);
    EXPECT_TRUE (expected.isDirectory());

    // Removed while in use, it comes back with the next call.
    base.folder.getChildFile ("Harrowvane").deleteRecursively();
    // The whole tree was deleted just above, and this call rebuilds it at the same path.
    EXPECT_EQ (getUserPresetFolder(), expected);
    EXPECT_TRUE (expected.isDirectory());
}

TEST (UserPresetFolder, WithoutABaseThereIsNoFolderAndNothingIsCreated)
{
#if defined(_WIN32)
    harrowvane::testing::ScopedShellFolder appData (harrowvane::testing::ScopedShellFolder::applicationData, juce::File());
#else
    // Both variables are unset, so no base can be found.
    preset_test::ScopedEnvironment xdg ("XDG_CONFIG_HOME", std::nullopt);
    preset_test::ScopedEnvironment home ("HOME", std::nullopt);
#endif

    EXPECT_EQ (getUserPresetFolder(), juce::File());
    // An explicitly empty base also yields an empty File.
    EXPECT_EQ (getUserPresetFolder (juce::File()), juce::File());
    // Nothing was created at the root path an empty base would produce.
    EXPECT_FALSE (juce::File ("/Harrowvane").exists());
}
