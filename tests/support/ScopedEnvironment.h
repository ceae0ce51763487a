#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace harrowvane::testing
{
/** Sets or unsets an environment variable for one scope. */
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* variableName, std::optional<std::string> value)
        : name (variableName)
    {
        if (const auto* old = std::getenv (name))
            previous = old;

        apply (value);
    }

    ~ScopedEnvironment() { apply (previous); }

    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

private:
    void apply (const std::optional<std::string>& value)
    {
        if (value.has_value())
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    const char* name;
    std::optional<std::string> previous;
};
} // namespace harrowvane::testing
