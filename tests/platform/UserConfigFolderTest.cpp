#include <gtest/gtest.h>

#include "platform/UserConfigFolder.h"
#include "support/ScopedEnvironment.h"

#include <optional>
#include <string>

using harrowvane::testing::ScopedEnvironment;

TEST (UserConfigFolder, BaseComesFromXdgConfigHomeThenHomeAndIsNeverEmptyOrRelative)
{
    struct Case
    {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected; // empty: no base
    };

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
        const ScopedEnvironment xdg ("XDG_CONFIG_HOME", c.xdg);
        const ScopedEnvironment home ("HOME", c.home);
        const auto base = harrowvane::platform::userConfigBase();
        EXPECT_EQ (base.getFullPathName().toStdString(), c.expected)
            << "XDG_CONFIG_HOME=" << c.xdg.value_or ("(unset)") << " HOME=" << c.home.value_or ("(unset)");
    }
}
