/*
 * Tests the editor's main menu in two layers. A static builder turns plugin information into menu
 * items; its output is compared field by field against expected rows, and the expected rows show
 * that a link row is dropped when its address is empty. The other tests run against an open
 * editor. They check the items its menu control ships with, and select each item through the
 * editor with a recording desktop opener to show that only links launch. They also check that
 * support opens a single panel, that about and the separator leave the parameter state alone, and
 * that reset returns every parameter to its default.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/SupportInformation.h"
#include "support/MessagePump.h"

#include <vector>

namespace
{
using namespace harrowvane::brackenmoor;
using harrowvane::ui_velmar::controls::MenuItem;

// Every optional address is filled, so all eight rows appear; the other cases clear addresses on
// copies of this value.
PluginInfo fullInfo()
{
    PluginInfo info;
    info.name = "Bracken Moor EQ";
    info.version = "1.2.0";
    info.quickStartUrl = "https://harrowvane.com/q";
    info.userManualUrl = "https://harrowvane.com/m";
    info.websiteUrl = "https://www.harrowvane.com/p";
    info.supportUrl = "https://harrowvane.com/s";
    return info;
}

// One expected menu item. kind holds a MenuItem kind constant as an int so it compares directly
// with the built item's kind.
struct Row
{
    const char* id;
    int kind;
    juce::String label;
    juce::String description;
    juce::String url;
    const char* section;
};

TEST (MainMenu, ItemsFollowThePluginInformation)
{
    const auto full = fullInfo();
    auto noOptional = full;
    // With all three optional addresses cleared, the expected list loses quick start, manual and
    // website and keeps five rows.
    noOptional.quickStartUrl = noOptional.userManualUrl = noOptional.websiteUrl = {};
    auto noManual = full;
    noManual.userManualUrl = {};

    const Row reset { "reset", MenuItem::action, "Reset to Init", "Restore all parameters to defaults.", "", "Preset" };
    const Row separator { "sep_reset", MenuItem::separator, "", "", "", "" };
    const Row quick { "quickstart", MenuItem::link, "Quick Start", "Get up and running in minutes", full.quickStartUrl, "Docs" };
    const Row manual { "manual", MenuItem::link, "User Manual", "Full reference for every control", full.userManualUrl, "Docs" };
    const Row supportRow { "support", MenuItem::action, "Support", "Diagnostics + contact info", "", "Help" };
    const Row website { "website", MenuItem::link, "Harrowvane Website", "Open harrowvane.com", full.websiteUrl, "Help" };
    // The licence row takes its address from the support code rather than from PluginInfo, so it
    // stays in every case.
    const Row eula { "eula", MenuItem::link, "EULA", "View the End User License Agreement", support::licenceAddress(), "Legal" };
    const Row about { "about", MenuItem::about, "About Bracken Moor EQ", "Version 1.2.0", "", "About" };

    const struct
    {
        const char* name;
        PluginInfo info;
        std::vector<Row> rows;
    } cases[] {
        { "all addresses", full, { reset, separator, quick, manual, supportRow, website, eula, about } },
        { "no optional address", noOptional, { reset, separator, supportRow, eula, about } },
        { "no manual", noManual, { reset, separator, quick, supportRow, website, eula, about } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto items = BrackenmoorEditor::makeMainMenuItems (c.info);
        // ASSERT ends the case on a size mismatch, so the loop below never indexes past the
        // expected rows.
        ASSERT_EQ (items.size(), c.rows.size());
        for (size_t i = 0; i < items.size(); ++i)
        {
            const auto& item = items[i];
            const auto& row = c.rows[i];
            SCOPED_TRACE (row.id);
            EXPECT_EQ (item.id, row.id);
            EXPECT_EQ (item.kind, row.kind);
            EXPECT_EQ (item.label, row.label);
            EXPECT_EQ (item.description, row.description);
            EXPECT_EQ (item.url, row.url);
            EXPECT_EQ (item.section, row.section);
            EXPECT_TRUE (item.enabled);
            EXPECT_FALSE (item.checked);
            EXPECT_FALSE (item.alternateColour);
        }
    }
}

TEST (MainMenu, TheEditorsMenuControlHoldsTheShippedItems)
{
    harrowvane::testing::OpenEditor open;
    const auto& items = open.editor->getScaffold()->getMenuControl().getItems();
    // Eight matches the all-addresses case, so the shipped information fills every optional
    // address; in that order, index 5 is the website row.
    ASSERT_EQ (items.size(), 8u);
    EXPECT_EQ (items.front().id, "reset");
    EXPECT_EQ (items.back().label, "About Bracken Moor EQ");
    EXPECT_EQ (items[5].url, getPluginInfo().websiteUrl);
    EXPECT_EQ (items[5].description, "Open harrowvane.com");
}

TEST (MainMenu, LinksGoThroughTheOpenerAndOtherChoicesOpenNothing)
{
    harrowvane::testing::OpenEditor open;
    auto& editor = *open.editor;
    std::vector<juce::StringArray> launches;
    editor.setDesktopOpener (harrowvane::platform::DesktopOpener ([&launches] (const juce::StringArray& arguments) {
        launches.push_back (arguments);
        return true;
    }));

    for (const auto& item : editor.getScaffold()->getMenuControl().getItems())
    {
        launches.clear();
        SCOPED_TRACE (item.id);
        // The test expects every choice, link or not, to return false from the editor.
        EXPECT_FALSE (editor.onMenuItemSelected (item));
        if (item.kind == MenuItem::link)
        {
            ASSERT_EQ (launches.size(), 1u);
            // The opener receives an argument list, and only its last entry is checked against the
            // item's address, so earlier arguments can be anything.
            EXPECT_EQ (launches[0][launches[0].size() - 1], item.url);
        }
        else
        {
            EXPECT_TRUE (launches.empty());
        }
    }

    // A link the menu cannot trust is refused by the opener, not launched.
    launches.clear();
    MenuItem bad;
    bad.id = "x";
    bad.kind = MenuItem::link;
    // A local file address: selecting it must return false without the opener ever being called.
    bad.url = "file:///etc/passwd";
    EXPECT_FALSE (editor.onMenuItemSelected (bad));
    EXPECT_TRUE (launches.empty());
}

TEST (MainMenu, SupportTwiceOpensOnePanelAndAboutOrSeparatorChangeNothing)
{
    harrowvane::testing::OpenEditor open;
    auto& editor = *open.editor;
    auto& menu = editor.getScaffold()->getMenuControl();
    // A snapshot of the parameter tree, used to show that the separator and about change no
    // parameter.
    const auto before = open.processor.getValueTreeState().copyState();

    // The separator is no choice: the control leaves the menu open and calls nobody.
    menu.openMenu();
    EXPECT_FALSE (menu.triggerItemById ("sep_reset"));
    EXPECT_TRUE (menu.isMenuOpen());
    menu.triggerItemById ("about");
    EXPECT_FALSE (menu.isMenuOpen());
    EXPECT_EQ (editor.getSupportPanel(), nullptr);
    EXPECT_TRUE (open.processor.getValueTreeState().copyState().isEquivalentTo (before));

    menu.openMenu();
    menu.triggerItemById ("support");
    EXPECT_FALSE (menu.isMenuOpen());
    auto* first = editor.getSupportPanel();
    ASSERT_NE (first, nullptr);
    // Triggering support a second time yields the same panel pointer, and the overlay still holds
    // it, so no second panel is created.
    menu.triggerItemById ("support");
    EXPECT_EQ (editor.getSupportPanel(), first);
    EXPECT_EQ (editor.getOverlay().getContent(), first);
}

TEST (MainMenu, ResetRestoresEveryDefault)
{
    harrowvane::testing::OpenEditor open;

    // Every parameter is moved first so that reset has something to undo; a state already at its
    // defaults would pass without reset doing anything.
    open.moveEveryParameter();
    open.editor->getScaffold()->getMenuControl().triggerItemById ("reset");
    EXPECT_TRUE (open.everyParameterAtDefault());
}
} // namespace
