/*
 * Builds the editor's main menu and acts on the entry chosen. makeMainMenuItems turns the plugin
 * info into an ordered list: reset, a separator, documentation links, support, website, the
 * licence entry and about. buildMainMenu hands that list to the scaffold's menu control.
 * onMenuItemSelected dispatches first by id and then by kind.
 */
#include "editor/BrackenmoorEditor.h"

#include "editor/SupportInformation.h"

namespace harrowvane::brackenmoor
{
namespace
{
using ui_velmar::controls::MenuItem;

MenuItem makeItem (const char* id, int kind, const juce::String& label, const juce::String& description,
                   const juce::String& url, const char* section)
{
    MenuItem item;
    item.id = id;
    item.kind = kind;
    item.label = label;
    item.description = description;
    item.url = url;
    item.section = section;
    return item;
}

// The maker's web domain as the website row names it.
juce::String websiteDomain (const juce::String& address)
{
    const auto domain = juce::URL (address).getDomain();
    return domain.startsWithIgnoreCase ("www.") ? domain.substring (4) : domain;
}
} // namespace

std::vector<MenuItem> BrackenmoorEditor::makeMainMenuItems (const PluginInfo& info)
{
    std::vector<MenuItem> items;
    items.push_back (makeItem ("reset", MenuItem::action, "Reset to Init", "Restore all parameters to defaults.", {}, "Preset"));
    items.push_back (makeItem ("sep_reset", MenuItem::separator, {}, {}, {}, ""));
    // Each documentation and website row is added only when its address is non-empty, so the menu
    // may carry none, some or all of them.
    if (info.quickStartUrl.isNotEmpty())
        items.push_back (makeItem ("quickstart", MenuItem::link, "Quick Start", "Get up and running in minutes",
                                   info.quickStartUrl, "Docs"));
    if (info.userManualUrl.isNotEmpty())
        items.push_back (makeItem ("manual", MenuItem::link, "User Manual", "Full reference for every control",
                                   info.userManualUrl, "Docs"));
    items.push_back (makeItem ("support", MenuItem::action, "Support", "Diagnostics + contact info", {}, "Help"));
    if (info.websiteUrl.isNotEmpty())
        items.push_back (makeItem ("website", MenuItem::link, "Harrowvane Website",
                                   "Open " + websiteDomain (info.websiteUrl), info.websiteUrl, "Help"));
    items.push_back (ui_velmar::controls::makeEulaMenuItem (support::licenceAddress()));
    items.push_back (makeItem ("about", MenuItem::about, "About " + info.name, "Version " + info.version, {}, "About"));
    return items;
}

void BrackenmoorEditor::buildMainMenu()
{
    auto items = makeMainMenuItems (getPluginInfo());
    // Without a scaffold the list is built and then dropped, and the menu stays as it was.
    if (scaffold != nullptr)
        scaffold->getMenuControl().setItems (std::move (items));
}

bool BrackenmoorEditor::onMenuItemSelected (const MenuItem& item)
{
    // "reset" and "support" are matched by id before the generic link case; a link whose url is
    // empty does nothing.
    if (item.id == "reset")
        resetToInit();
    else if (item.id == "support")
        openSupportPanel();
    else if (item.kind == MenuItem::link && item.url.isNotEmpty())
        desktopOpener.openWebAddress (item.url);

    // Every choice closes the menu.
    return false;
}
} // namespace harrowvane::brackenmoor
