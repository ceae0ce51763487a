#pragma once

namespace harrowvane::brackenmoor
{
// Which plug-in client hosts this copy of the processor. The framework's own wrapper types
// name no CLAP client, so the CLAP entry records itself here before it creates a processor.
enum class PluginClientKind
{
    unknown,
    vst3,
    clap
};

struct PluginClient
{
    // Called by the CLAP entry; each module holds its own copy of this state.
    static void setKind (PluginClientKind kind) noexcept;

    // The recorded kind; otherwise what the framework's wrapper type says (VST3 in the VST3
    // module), or unknown (tests, benchmarks).
    static PluginClientKind getKind() noexcept;

    static const char* getName (PluginClientKind kind) noexcept;
};
} // namespace harrowvane::brackenmoor
