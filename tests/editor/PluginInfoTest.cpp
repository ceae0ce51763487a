/*
 * Tests the product manifest. The shipped info is one shared instance with a fixed name, tagline,
 * version and secure addresses. parsePluginInfo keeps built-in defaults for text that is absent,
 * empty, blank, wrongly typed or unparsable, trims what it keeps, and renders numbers as text.
 */
#include <gtest/gtest.h>

#include "editor/PluginInfo.h"

namespace
{
using namespace harrowvane::brackenmoor;

TEST (PluginInfo, TheShippedManifestNamesTheProductAndItsAddresses)
{
    const auto& info = getPluginInfo();
    // Comparing addresses shows that every call to getPluginInfo returns the same object, not a
    // fresh copy.
    EXPECT_EQ (&info, &getPluginInfo());
    EXPECT_EQ (info.name, "Bracken Moor EQ");
    EXPECT_EQ (info.tagline, "Mastering Parametric EQ");
    EXPECT_EQ (info.version, "1.2.0");
    for (const auto* address : { &info.quickStartUrl, &info.userManualUrl, &info.websiteUrl, &info.supportUrl })
        EXPECT_TRUE (address->startsWith ("https://")) << *address;
    EXPECT_EQ (info.supportUrl, info.websiteUrl);
}

TEST (PluginInfo, ParsingKeepsDefaultsForMissingOrEmptyTextsAndReadsAnyValueAsText)
{
    // Each row gives the input and the expected name, tagline, version, website and manual. A "
    // " tagline keeps the default because it is empty once trimmed, and a version of 3 is read as
    // "3".
    const struct
    {
        const char* json;
        const char* name;
        const char* tagline;
        const char* version;
        const char* website;
        const char* manual;
    } cases[] {
        { "", "BRACKENMOOR", "PROGRAM EQUALIZER", "1.2.0", "", "" },
        { "not json {", "BRACKENMOOR", "PROGRAM EQUALIZER", "1.2.0", "", "" },
        { "[1, 2]", "BRACKENMOOR", "PROGRAM EQUALIZER", "1.2.0", "", "" },
        { R"({"plugin": "flat text", "resources": 5})", "BRACKENMOOR", "PROGRAM EQUALIZER", "1.2.0", "", "" },
        { R"({"plugin": {"name": "", "tagline": "   ", "version": "2.0"}})", "BRACKENMOOR", "PROGRAM EQUALIZER", "2.0", "", "" },
        { R"({"plugin": {"name": "  Spaced \t", "version": 3}})", "Spaced", "PROGRAM EQUALIZER", "3", "", "" },
        { R"({"plugin": {"name": null}, "resources": {"websiteUrl": " https://a.example/ ", "userManualUrl": ""}})",
          "BRACKENMOOR", "PROGRAM EQUALIZER", "1.2.0", "https://a.example/", "" },
        { R"({"resources": {"websiteUrl": "https://w.example", "userManualUrl": "https://m.example"}})", "BRACKENMOOR",
          "PROGRAM EQUALIZER", "1.2.0", "https://w.example", "https://m.example" },
        { R"({"Plugin": {"Name": "wrong case"}})", "BRACKENMOOR", "PROGRAM EQUALIZER", "1.2.0", "", "" },
    };

    for (const auto& c : cases)
    {
        const auto info = parsePluginInfo (juce::String::fromUTF8 (c.json));
        SCOPED_TRACE (c.json);
        EXPECT_EQ (info.name, c.name);
        EXPECT_EQ (info.tagline, c.tagline);
        EXPECT_EQ (info.version, c.version);
        EXPECT_EQ (info.websiteUrl, c.website);
        EXPECT_EQ (info.userManualUrl, c.manual);
        // No row sets a quick-start or support address, so both stay empty for every input,
        // including rows that have a resources object.
        EXPECT_EQ (info.quickStartUrl, "");
        EXPECT_EQ (info.supportUrl, "");
    }
}
} // namespace
