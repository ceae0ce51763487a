#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::brackenmoor
{
// The plug-in's display name, tagline, version and web addresses, read from the embedded
// manifest.json so that they live in one place outside the code.
struct PluginInfo
{
    juce::String name { "BRACKENMOOR" };
    juce::String tagline { "PROGRAM EQUALIZER" };
    juce::String version { "1.2.0" };
    juce::String quickStartUrl;
    juce::String userManualUrl;
    juce::String websiteUrl;
    juce::String supportUrl;
};

// Reads the manifest's text. Name, tagline and version keep their defaults when the text gives
// none (or an empty one); the addresses are empty when absent. Never fails.
PluginInfo parsePluginInfo (const juce::String& manifestText);

// The information of the embedded manifest, read on first use and kept while the module is loaded.
const PluginInfo& getPluginInfo();
} // namespace harrowvane::brackenmoor
