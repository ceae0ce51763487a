#include <gtest/gtest.h>

#include "platform/UserConfigFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
void setOrUnset (const char* name, const std::optional<std::string>& value)
{
    if (value.has_value())
        ::setenv (name, value->c_str(), 1);
    else
        ::unsetenv (name);
}

std::optional<std::string> current (const char* name)
{
    if (const auto* v = std::getenv (name))
        return std::string (v);
    return std::nullopt;
}
} // namespace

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

    const auto savedXdg = current ("XDG_CONFIG_HOME");
    const auto savedHome = current ("HOME");

    for (const auto& c : cases)
    {
        setOrUnset ("XDG_CONFIG_HOME", c.xdg);
        setOrUnset ("HOME", c.home);
        const auto base = harrowvane::platform::userConfigBase();
        EXPECT_EQ (base.getFullPathName().toStdString(), c.expected)
            << "XDG_CONFIG_HOME=" << c.xdg.value_or ("(unset)") << " HOME=" << c.home.value_or ("(unset)");
    }

    setOrUnset ("XDG_CONFIG_HOME", savedXdg);
    setOrUnset ("HOME", savedHome);
}
