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
#if defined(_WIN32)
        // The C library keeps a copy of the environment (getenv reads it) beside the process's
        // (GetEnvironmentVariable reads that); _putenv sets both. "NAME=" removes the variable:
        // Windows holds no empty one.
        ::_putenv ((std::string (name) + "=" + value.value_or ("")).c_str());
#else
        if (value.has_value())
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
#endif
    }

    const char* name;
    std::optional<std::string> previous;
};
} // namespace harrowvane::testing
