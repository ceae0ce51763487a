/*
 * Turns the embedded manifest JSON into a PluginInfo: readText walks a chain of object keys to one
 * trimmed string, takeUnlessEmpty lets name, tagline and version keep their defaults, and
 * getPluginInfo parses once and keeps the result.
 */
#include "editor/PluginInfo.h"

#include <BrackenmoorResources.h>

#include <initializer_list>

namespace harrowvane::brackenmoor
{
namespace
{
// The text at a key path; empty when any step is not an object or lacks the key.
juce::String readText (const juce::var& root, std::initializer_list<const char*> path)
{
    juce::var value = root;
    for (const auto* key : path)
    {
        // A manifest that fails to parse, or a step holding a non-object, yields a var with no
        // object, so the whole path reads as empty.
        auto* object = value.getDynamicObject();
        if (object == nullptr)
            return {};
        // A missing key gives a void var, whose text is empty.
        value = object->getProperty (juce::Identifier (key));
    }
    return value.toString().trim();
}

void takeUnlessEmpty (juce::String& field, const juce::String& text)
{
    if (text.isNotEmpty())
        field = text;
}
} // namespace

PluginInfo parsePluginInfo (const juce::String& manifestText)
{
    PluginInfo info;
    const auto root = juce::JSON::parse (manifestText);

    takeUnlessEmpty (info.name, readText (root, { "plugin", "name" }));
    takeUnlessEmpty (info.tagline, readText (root, { "plugin", "tagline" }));
    takeUnlessEmpty (info.version, readText (root, { "plugin", "version" }));
    // Addresses have no default, so they are assigned even when empty.
    info.quickStartUrl = readText (root, { "resources", "quickStartUrl" });
    info.userManualUrl = readText (root, { "resources", "userManualUrl" });
    info.websiteUrl = readText (root, { "resources", "websiteUrl" });
    info.supportUrl = readText (root, { "resources", "supportUrl" });
    return info;
}

const PluginInfo& getPluginInfo()
{
    // A function-local static is initialised once, even under concurrent first calls.
    static const PluginInfo info = parsePluginInfo (
        juce::String::fromUTF8 (BrackenmoorResources::manifest_json, BrackenmoorResources::manifest_jsonSize));
    return info;
}
} // namespace harrowvane::brackenmoor
