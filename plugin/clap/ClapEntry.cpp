// The module's CLAP entry: one factory offering the one plug-in.

#include "plugin/clap/ClapPluginInstance.h"

#include <cstring>

namespace harrowvane::brackenmoor::clap
{
namespace
{
// The feature list ends with a null entry, which marks where it stops.
const char* const features[] = { "audio-effect", "equalizer", nullptr };

const clap_plugin_descriptor_t descriptor {
    CLAP_VERSION,
    "com.harrowvane.brackenmoor-eq",
    "BrackenmoorEQ",
    "Harrowvane",
    "",
    "",
    "",
    "1.2.0",
    "",
    features,
};

// The factory's entries: a plug-in count of 1, a descriptor lookup that answers only index 0, and
// plug-in creation.
const clap_plugin_factory_t factory {
    [] (const clap_plugin_factory_t*) -> std::uint32_t { return 1; },
    [] (const clap_plugin_factory_t*, std::uint32_t index) -> const clap_plugin_descriptor_t* { return index == 0 ? &descriptor : nullptr; },
    [] (const clap_plugin_factory_t*, const clap_host_t* host, const char* pluginId) -> const clap_plugin_t* {
        // Creation is refused for a null host or id, for any id other than the descriptor's, and
        // for a host whose version is incompatible.
        if (host == nullptr || pluginId == nullptr || std::strcmp (pluginId, descriptor.id) != 0
            || ! clap_version_is_compatible (host->clap_version))
            return nullptr;

        // The processor itself is made in init, on the main thread, once the framework runs.
        return (new ClapPluginInstance (*host, descriptor))->getClapPlugin();
    },
};
} // namespace
} // namespace harrowvane::brackenmoor::clap

// The exported entry: init always succeeds, deinit does nothing, and get_factory returns the
// factory only for the plug-in factory id, otherwise null.
extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {
    CLAP_VERSION,
    [] (const char*) { return true; },
    [] {},
    [] (const char* factoryId) -> const void* {
        return factoryId != nullptr && std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) == 0
            ? &harrowvane::brackenmoor::clap::factory
            : nullptr;
    },
};
