/*
 * Checks MenuControl and its popup: which items can be chosen, label cleanup, scale clamping,
 * where the panel is placed, and the open, choose and close cycle with its notifications. It also
 * covers handlers that rebuild the list or destroy the control, mouse hover and clicks on the
 * popup, Escape handling, and rendering of disabled, hovered and scaled rows. MenuFixture gives
 * most tests a window-sized root with the button where the header puts it, five mixed rows, and
 * counters for the callbacks. Handlers return true to keep the menu open and false to close it.
 * The popup is a sheet on the top-level component, and selection happens on mouse release.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/MouseEvents.h"
#include "support/RepaintCounter.h"
#include "ui_kit/menu/MenuControl.h"
#include "ui_kit/menu/MenuControlPopup.h"

#include <cmath>
#include <limits>
#include <memory>

namespace controls = harrowvane::ui_velmar::controls;
using namespace harrowvane::testing;
using controls::MenuItem;

namespace
{
// Fills only id, kind, label and url; the other fields keep MenuItem's defaults.
MenuItem item (juce::String id, int kind, juce::String label = "Item", juce::String url = {})
{
    MenuItem m;
    m.id = std::move (id);
    m.kind = kind;
    m.label = std::move (label);
    m.url = std::move (url);
    return m;
}

// A window-sized root with the menu button where the header puts it.
struct MenuFixture
{
    // Rows 0 to 4 are action, separator, link, header and toggle, which the index-based tests
    // below rely on.
    MenuFixture()
    {
        root.setSize (1672, 951);
        root.addAndMakeVisible (menu);
        menu.setTopLeftPosition (1620, 18);
        menu.setItems ({ item ("a", MenuItem::action, "Action"), item ("s", MenuItem::separator, ""),
                         item ("l", MenuItem::link, "Link", "https://example.org"), item ("h", MenuItem::header, "Head"),
                         item ("t", MenuItem::toggle, "Toggle") });
        // Records each chosen id and returns keepOpen, so a test can decide whether a choice
        // closes the menu.
        menu.onItemSelected = [this] (const MenuItem& chosen) { chosenIds.add (chosen.id); return keepOpen; };
        menu.onOpened = [this] { ++opened; };
        menu.onClosed = [this] { ++closed; };
    }

    // Centre of row i in popup coordinates.
    juce::Point<float> rowCentre (int index) const
    {
        // The panel has 8 pixels of top padding, and rows advance by 12 for a separator, 34 for a
        // header and 42 otherwise. Row 2 starts at top + 8 + 42 + 12 = top + 62, with its centre
        // at top + 83.
        const auto panel = menu.menuBounds();
        int y = panel.getY() + 8;
        for (int i = 0; i < index; ++i)
            y += menu.getItems()[(size_t) i].kind == MenuItem::separator ? 12 : menu.getItems()[(size_t) i].kind == MenuItem::header ? 34
                                                                                                                                     : 42;
        const auto h = menu.getItems()[(size_t) index].kind == MenuItem::separator ? 12 : 42;
        return { (float) panel.getCentreX(), (float) (y + h / 2) };
    }

    void clickPopup (juce::Point<float> position)
    {
        auto* popup = menu.getPopup();
        ASSERT_NE (popup, nullptr);
        // Only a release is sent, since the popup chooses on mouse up.
        popup->mouseUp (makeMouseEvent (*popup, position, juce::ModifierKeys::leftButtonModifier));
    }

    juce::Component root;
    controls::MenuControl menu;
    juce::StringArray chosenIds;
    bool keepOpen = false;
    int opened = 0, closed = 0;
};
} // namespace

TEST (MenuControl, SelectableItems)
{
    struct Case
    {
        const char* name;
        MenuItem item;
        bool selectable;
    };

    auto disabled = item ("a", MenuItem::action);
    disabled.enabled = false;

    // Choosable items must be enabled, have an id that is not blank, and be an action, link,
    // toggle or about. Links also need a url that is not blank, while other kinds ignore the url.
    // Kind 7 is not one of these.
    const Case cases[] = {
        { "action", item ("a", MenuItem::action), true },
        { "link with a target", item ("l", MenuItem::link, "L", "https://x"), true },
        { "toggle", item ("t", MenuItem::toggle), true },
        { "about", item ("about", MenuItem::about), true },
        { "separator", item ("s", MenuItem::separator), false },
        { "header", item ("h", MenuItem::header), false },
        { "unknown kind", item ("x", 7), false },
        { "disabled action", disabled, false },
        { "empty id", item ("", MenuItem::action), false },
        { "id of spaces", item ("  ", MenuItem::action), false },
        { "link without a target", item ("l", MenuItem::link, "L", ""), false },
        { "link whose target is spaces", item ("l", MenuItem::link, "L", "   "), false },
        { "action with a url of spaces", item ("a", MenuItem::action, "A", "   "), true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (controls::MenuControl::isSelectable (c.item), c.selectable) << c.name;
}

TEST (MenuControl, EulaItem)
{
    const auto eula = controls::makeEulaMenuItem ("https://example.org/eula");
    EXPECT_EQ (eula.id, "eula");
    EXPECT_EQ (eula.kind, MenuItem::link);
    EXPECT_EQ (eula.label, "EULA");
    EXPECT_EQ (eula.description, "View the End User License Agreement");
    EXPECT_EQ (eula.url, "https://example.org/eula");
    EXPECT_EQ (eula.section, "Legal");
    EXPECT_TRUE (eula.enabled);
    EXPECT_FALSE (eula.checked || eula.alternateColour);
    EXPECT_TRUE (controls::MenuControl::isSelectable (eula));
}

TEST (MenuControl, SetItemsTrimsLabelsAndNamesChoosableRows)
{
    controls::MenuControl menu;
    // Blank labels on choosable kinds become "Untitled". Header and separator labels become empty.
    // Other labels are trimmed.
    menu.setItems ({ item ("a", MenuItem::action, " "), item ("l", MenuItem::link, "", "u"),
                     item ("t", MenuItem::toggle, "\t"), item ("b", MenuItem::about, " "),
                     item ("h", MenuItem::header, " "), item ("s", MenuItem::separator, ""),
                     item ("x", MenuItem::action, "  Save as  ") });

    const char* expected[] = { "Untitled", "Untitled", "Untitled", "Untitled", "", "", "Save as" };
    ASSERT_EQ (menu.getItems().size(), std::size (expected));
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (menu.getItems()[i].label, expected[i]) << "row " << i;
}

TEST (MenuControl, EmptyListClosesAnOpenMenu)
{
    MenuFixture f;
    f.menu.openMenu();
    // Replacing the list with a non-empty one keeps an open menu open; an empty list closes it,
    // drops the popup and notifies once.
    f.menu.setItems ({ item ("a", MenuItem::action) });
    EXPECT_TRUE (f.menu.isMenuOpen());
    f.menu.setItems ({});
    EXPECT_FALSE (f.menu.isMenuOpen());
    EXPECT_EQ (f.menu.getPopup(), nullptr);
    EXPECT_EQ (f.closed, 1);
}

TEST (MenuControl, ScaleIsClampedAndSmallChangesIgnored)
{
    controls::MenuControl menu;
    const struct
    {
        float input;
        float stored;
    } cases[] = { { 10.0f, 4.0f }, { 2.0f, 2.0f }, { std::numeric_limits<float>::quiet_NaN(), 1.0f }, { 0.1f, 0.25f }, { std::numeric_limits<float>::infinity(), 1.0f }, { -3.0f, 0.25f }, { 1.5f, 1.5f } };
    for (const auto& c : cases)
    {
        menu.setScale (c.input);
        EXPECT_FLOAT_EQ (menu.getScale(), c.stored) << "input " << c.input;
    }

    RepaintCounter repaints (menu);
    // A change of 0.0009 is ignored with no repaint; a change of 0.002 is stored and repaints
    // once.
    menu.setScale (1.5009f);
    EXPECT_FLOAT_EQ (menu.getScale(), 1.5f);
    EXPECT_EQ (repaints.count(), 0);
    menu.setScale (1.502f);
    EXPECT_FLOAT_EQ (menu.getScale(), 1.502f);
    EXPECT_EQ (repaints.count(), 1);
}

TEST (MenuControl, MenuBounds)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> root; // empty: the control has no parent
        juce::Point<int> control;
        int actions; // action rows, after one separator and one link
        float scale;
        juce::Rectangle<int> expected;
    };

    // At scale 1 the panel is 320 wide, right-aligned to the button's right edge, 8 below the
    // button, and kept 12 from the host's edges. The button at (1620, 18) ends at 1658 and 50,
    // giving (1338, 58). Height is 8 + 12 + 42 per row + 8, held between 220 and 620: five actions
    // give 280. In a 600-high root the panel lifts to 600 - 12 - 220 = 368. At scale 2 the margin
    // is 24, so the right edge stops at 1648.
    const Case cases[] = {
        { "header position, minimum height", { 0, 0, 1672, 951 }, { 1620, 18 }, 1, 1.0f, { 1338, 58, 320, 220 } },
        { "twenty rows reach the maximum height", { 0, 0, 1672, 951 }, { 1620, 18 }, 19, 1.0f, { 1338, 58, 320, 620 } },
        { "content height between the limits", { 0, 0, 1672, 951 }, { 1620, 18 }, 5, 1.0f, { 1338, 58, 320, 280 } },
        { "right edge of a 1000-wide root stops at 988", { 0, 0, 1000, 951 }, { 962, 10 }, 1, 1.0f, { 668, 50, 320, 220 } },
        { "right-aligned when it fits", { 0, 0, 1000, 951 }, { 600, 10 }, 1, 1.0f, { 318, 50, 320, 220 } },
        { "button near the left edge", { 0, 0, 1000, 951 }, { 5, 10 }, 1, 1.0f, { 12, 50, 320, 220 } },
        { "lower part of a 600-high root", { 0, 0, 1000, 600 }, { 100, 500 }, 1, 1.0f, { 12, 368, 320, 220 } },
        { "never above the top margin", { 0, 0, 1000, 200 }, { 100, 150 }, 1, 1.0f, { 12, 190, 320, 220 } },
        { "root narrower than the panel", { 0, 0, 300, 951 }, { 250, 10 }, 1, 1.0f, { 12, 50, 320, 220 } },
        { "scale 2 doubles the margin too", { 0, 0, 1672, 951 }, { 1620, 18 }, 1, 2.0f, { 1008, 66, 640, 440 } },
        { "scale 0.5 rounds every size", { 0, 0, 1672, 951 }, { 1620, 18 }, 19, 0.5f, { 1498, 54, 160, 310 } },
        { "no parent: the design size is the host", {}, { 0, 0 }, 1, 1.0f, { 12, 40, 320, 220 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Component root;
        controls::MenuControl menu;
        // An empty root leaves the control without a parent.
        if (! c.root.isEmpty())
        {
            root.setBounds (c.root);
            root.addAndMakeVisible (menu);
        }
        menu.setTopLeftPosition (c.control);
        std::vector<MenuItem> items { item ("s", MenuItem::separator), item ("l", MenuItem::link, "L", "u") };
        for (int i = 0; i < c.actions; ++i)
            items.push_back (item ("a" + juce::String (i), MenuItem::action));
        menu.setItems (items);
        menu.setScale (c.scale);
        EXPECT_EQ (menu.menuBounds(), c.expected);
    }
}

TEST (MenuControl, BoundsUseTheTopLevelComponentsCoordinates)
{
    juce::Component root, header;
    controls::MenuControl menu;
    root.setSize (1000, 700);
    root.addAndMakeVisible (header);
    header.setBounds (100, 40, 800, 60);
    header.addAndMakeVisible (menu);
    menu.setTopLeftPosition (700, 10); // right edge at 838, bottom at 82 in the root

    // The menu sits at (800, 50) in the root, so the panel's right edge is 838, giving x 518, and
    // its top is 82 + 8 = 90.
    EXPECT_EQ (menu.menuBounds(), juce::Rectangle<int> (518, 90, 320, 220));
}

TEST (MenuControl, OpeningPutsThePopupOnTheRoot)
{
    MenuFixture f;
    SyntheticMouse mouse (f.menu);

    // x 40 lies past the button's 38-pixel width.
    mouse.click ({ 40.0f, 10.0f }); // outside the button: nothing
    EXPECT_FALSE (f.menu.isMenuOpen());

    mouse.click ({ 10.0f, 10.0f });
    ASSERT_TRUE (f.menu.isMenuOpen());
    auto* popup = f.menu.getPopup();
    ASSERT_NE (popup, nullptr);
    // The popup covers the whole root, is its topmost child and takes keyboard focus.
    EXPECT_EQ (popup->getParentComponent(), &f.root);
    EXPECT_EQ (popup->getBounds(), f.root.getLocalBounds());
    EXPECT_EQ (f.root.getIndexOfChildComponent (popup), f.root.getNumChildComponents() - 1);
    EXPECT_TRUE (popup->getWantsKeyboardFocus());
    EXPECT_EQ (f.opened, 1);

    // Opening an open menu does not notify again.
    f.menu.openMenu();
    EXPECT_EQ (f.opened, 1);

    f.menu.toggleMenu();
    EXPECT_FALSE (f.menu.isMenuOpen());
    EXPECT_EQ (f.menu.getPopup(), nullptr);
    // Closing removes the popup from the root, leaving only the button.
    EXPECT_EQ (f.root.getNumChildComponents(), 1);
    EXPECT_EQ (f.closed, 1);
    // Closing a closed menu does not notify.
    f.menu.closeMenu();
    EXPECT_EQ (f.closed, 1);

    f.menu.setMenuOpen (true);
    EXPECT_EQ (f.opened, 2);
    EXPECT_NE (f.menu.getPopup(), nullptr);
}

TEST (MenuControl, TriggerItemResults)
{
    MenuFixture f;
    f.menu.openMenu();

    // Out-of-range indices and rows that cannot be chosen return false without calling the
    // handler.
    EXPECT_FALSE (f.menu.triggerItem (-1));
    EXPECT_FALSE (f.menu.triggerItem (5));
    EXPECT_FALSE (f.menu.triggerItem (1)); // separator
    EXPECT_FALSE (f.menu.triggerItem (3)); // header
    EXPECT_FALSE (f.menu.triggerItemById ("missing"));
    // Ids are matched case-sensitively.
    EXPECT_FALSE (f.menu.triggerItemById ("A")); // ids match exactly
    EXPECT_TRUE (f.chosenIds.isEmpty());

    // true from the handler keeps the menu open.
    f.keepOpen = true;
    EXPECT_TRUE (f.menu.triggerItem (4));
    EXPECT_TRUE (f.menu.isMenuOpen());

    // false closes it: one handler call, one close notification.
    f.keepOpen = false;
    EXPECT_TRUE (f.menu.triggerItemById ("l"));
    EXPECT_FALSE (f.menu.isMenuOpen());
    EXPECT_EQ (f.chosenIds, juce::StringArray ({ "t", "l" }));
    EXPECT_EQ (f.closed, 1);

    // Without a handler nothing can be chosen.
    f.menu.onItemSelected = nullptr;
    f.menu.openMenu();
    // Without a handler, triggering returns false and the menu stays open.
    EXPECT_FALSE (f.menu.triggerItem (0));
    EXPECT_TRUE (f.menu.isMenuOpen());
}

TEST (MenuControl, HandlersThatChangeTheMenuWhileRunning)
{
    // A toggle handler that rebuilds the list (its check mark) and keeps the menu open gets the
    // item it was chosen with, even though the list it came from is gone.
    MenuFixture f;
    f.menu.openMenu();
    juce::String seenLabel;
    // The handler replaces the list before reading chosen, so the control must pass an item that
    // outlives the old list.
    f.menu.onItemSelected = [&f, &seenLabel] (const MenuItem& chosen) {
        f.menu.setItems ({ item ("other", MenuItem::action, "Replaced label that is long enough") });
        seenLabel = chosen.label;
        return true;
    };
    EXPECT_TRUE (f.menu.triggerItem (4));
    EXPECT_EQ (seenLabel, "Toggle");
    EXPECT_TRUE (f.menu.isMenuOpen());

    // A handler that deletes the control from a click on the popup.
    auto owned = std::make_unique<controls::MenuControl>();
    juce::Component root;
    root.setSize (800, 600);
    root.addAndMakeVisible (*owned);
    owned->setItems ({ item ("a", MenuItem::action) });
    int closedCount = 0;
    owned->onClosed = [&closedCount] { ++closedCount; };
    // Destroys the control from inside the popup's mouseUp; afterwards onClosed has run once and
    // the root is empty.
    owned->onItemSelected = [&owned] (const MenuItem&) { owned.reset(); return true; };
    owned->openMenu();
    auto* popup = owned->getPopup();
    const auto row = owned->menuBounds().getPosition().toFloat() + juce::Point<float> (20.0f, 20.0f);
    popup->mouseUp (makeMouseEvent (*popup, row, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (owned, nullptr);
    EXPECT_EQ (closedCount, 1);
    EXPECT_EQ (root.getNumChildComponents(), 0);
}

TEST (MenuControl, PopupClicks)
{
    MenuFixture f;
    f.menu.openMenu();

    f.clickPopup (f.rowCentre (1)); // separator
    f.clickPopup (f.rowCentre (3)); // header
    const auto panel = f.menu.menuBounds();
    // y + 3 falls in the 8-pixel top padding, not on a row.
    f.clickPopup ({ (float) panel.getCentreX(), (float) panel.getY() + 3.0f }); // top padding
    EXPECT_TRUE (f.menu.isMenuOpen());
    EXPECT_TRUE (f.chosenIds.isEmpty());

    f.clickPopup (f.rowCentre (0));
    EXPECT_EQ (f.chosenIds, juce::StringArray ({ "a" }));
    EXPECT_FALSE (f.menu.isMenuOpen());

    // A release outside the panel (the sheet also covers the button) closes without choosing.
    f.menu.openMenu();
    // The sheet covers the root, so (1630, 30) lands on the button's area, above the panel that
    // starts at y 58.
    f.clickPopup ({ 1630.0f, 30.0f });
    EXPECT_FALSE (f.menu.isMenuOpen());
    EXPECT_EQ (f.chosenIds.size(), 1);
    EXPECT_EQ (f.closed, 2);
}

TEST (MenuControl, PopupHoverTracksRowsOfAnyKind)
{
    MenuFixture f;
    f.menu.openMenu();
    auto* popup = f.menu.getPopup();
    SyntheticMouse mouse (*popup);

    // Hover follows separators and headers too, even though they cannot be chosen.
    for (int row : { 0, 1, 2, 3, 4 })
    {
        mouse.move (f.rowCentre (row));
        EXPECT_EQ (popup->getHoveredRow(), row);
    }
    // (10, 10) is outside the panel, so nothing is hovered; leaving the popup also clears hover.
    mouse.move ({ 10.0f, 10.0f });
    EXPECT_EQ (popup->getHoveredRow(), -1);
    mouse.move (f.rowCentre (2));
    mouse.exit ({ 0.0f, 0.0f });
    EXPECT_EQ (popup->getHoveredRow(), -1);
}

TEST (MenuControl, EscapeClosesOnlyWithoutModifiers)
{
    MenuFixture f;
    f.menu.openMenu();

    for (auto mods : { juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::shiftModifier, juce::ModifierKeys::altModifier })
    {
        // Escape with Ctrl, Shift or Alt is not consumed and leaves the menu open; other keys are
        // not consumed either.
        EXPECT_FALSE (f.menu.getPopup()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, mods, 0)));
        EXPECT_TRUE (f.menu.isMenuOpen());
    }
    EXPECT_FALSE (f.menu.getPopup()->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));

    EXPECT_TRUE (f.menu.getPopup()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (f.menu.isMenuOpen());
    EXPECT_EQ (f.menu.getPopup(), nullptr);
    EXPECT_EQ (f.closed, 1);
}

TEST (MenuControl, DestroyedOpenItTellsTheOwnerAndLeavesTheRoot)
{
    // Destroying an open menu notifies once and removes both the popup and the button from the
    // root.
    juce::Component root;
    root.setSize (800, 600);
    int closed = 0;
    {
        controls::MenuControl menu;
        root.addAndMakeVisible (menu);
        menu.setItems ({ item ("a", MenuItem::action) });
        menu.onClosed = [&closed] { ++closed; };
        menu.openMenu();
        EXPECT_EQ (root.getNumChildComponents(), 2);
    }
    EXPECT_EQ (closed, 1);
    EXPECT_EQ (root.getNumChildComponents(), 0);
}

TEST (MenuControl, RowsThatCannotBeChosenLookDisabled)
{
    // A link whose target is only spaces and an action without an id are drawn exactly as a
    // disabled row, hovered or not.
    auto render = [] (MenuItem row, bool hover) {
        MenuFixture f;
        f.menu.setItems ({ row });
        f.menu.openMenu();
        if (hover)
            SyntheticMouse (*f.menu.getPopup()).move (f.rowCentre (0));
        return renderComponent (*f.menu.getPopup()).getClippedImage (f.menu.menuBounds());
    };

    auto disabledLink = item ("l", MenuItem::link, "Manual", "https://x");
    disabledLink.enabled = false;
    const auto reference = render (disabledLink, false);

    EXPECT_TRUE (sameImage (render (item ("l", MenuItem::link, "Manual", "   "), true), reference));
    EXPECT_FALSE (sameImage (render (item ("l", MenuItem::link, "Manual", "https://x"), false), reference));

    auto disabledAction = item ("a", MenuItem::action, "Reset");
    disabledAction.enabled = false;
    EXPECT_TRUE (sameImage (render (item ("", MenuItem::action, "Reset"), true), render (disabledAction, false)));

    // A selectable row shows its hover fill.
    const auto plain = render (item ("a", MenuItem::action, "Reset"), false);
    // Hovering a choosable row changes over 100 pixels.
    EXPECT_GT (countDifferingPixels (render (item ("a", MenuItem::action, "Reset"), true), plain), 100);
}

namespace
{
// Scale is set before the items and before opening. The hover point is the panel top + 8 plus half
// of a 42-pixel row scaled.
juce::Image renderMenu (std::vector<MenuItem> rows, float scale, bool hoverFirstRow)
{
    MenuFixture f;
    f.menu.setScale (scale);
    f.menu.setItems (std::move (rows));
    f.menu.openMenu();
    if (hoverFirstRow)
    {
        const auto panel = f.menu.menuBounds();
        SyntheticMouse (*f.menu.getPopup()).move ({ (float) panel.getCentreX(), (float) panel.getY() + 8.0f + 21.0f * scale });
    }
    return renderComponent (*f.menu.getPopup()).getClippedImage (f.menu.menuBounds());
}

// The bounding box of the pixels that differ between two renderings by more than a faint
// anti-aliasing edge.
juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    // Differences with a colour distance of 48 or less are treated as anti-aliasing and skipped;
    // with no difference an empty box is returned.
    juce::Rectangle<int> box;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (colourDistance (a.getPixelAt (x, y), b.getPixelAt (x, y)) > 48)
                box = box.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });
    return box;
}
} // namespace

TEST (MenuControl, HoveredRowIsVisiblyLighter)
{
    for (const float scale : { 1.0f, 0.5f })
    {
        SCOPED_TRACE (scale);
        const auto rows = std::vector<MenuItem> { item ("a", MenuItem::action, "Reset") };
        const auto plain = renderMenu (rows, scale, false);
        const auto hovered = renderMenu (rows, scale, true);
        // A point of the row left of its text, inside the hover fill.
        const auto x = juce::roundToInt (8 * scale) + 4, y = juce::roundToInt ((8 + 21) * scale);
        EXPECT_GE (colourDistance (hovered.getPixelAt (x, y), plain.getPixelAt (x, y)), 16)
            << describeColour (plain.getPixelAt (x, y)) << " -> " << describeColour (hovered.getPixelAt (x, y));
        if (scale == 1.0f)
            saveProbeImage (hovered, "menu_hovered_row.png");
    }
}

TEST (MenuControl, GlyphsScaleWithTheMenu)
{
    auto checked = item ("t", MenuItem::toggle, "Toggle");
    checked.checked = true;
    const auto unchecked = item ("t", MenuItem::toggle, "Toggle");
    const auto link = item ("l", MenuItem::link, "Link", "https://example.org");
    const auto action = item ("l", MenuItem::action, "Link");

    struct Glyph
    {
        const char* name;
        MenuItem with, without;
    };
    // Each pair differs only in the glyph: a checked toggle against an unchecked one, and a link
    // against an action with the same label.
    for (const auto& glyph : { Glyph { "check mark", checked, unchecked }, Glyph { "link arrow", link, action } })
    {
        SCOPED_TRACE (glyph.name);
        const auto full = differingArea (renderMenu ({ glyph.with }, 1.0f, false), renderMenu ({ glyph.without }, 1.0f, false));
        const auto half = differingArea (renderMenu ({ glyph.with }, 0.5f, false), renderMenu ({ glyph.without }, 0.5f, false));
        // The full-size glyph must be at least 8 by 8, so that halving it is measurable within the
        // tolerance of 3.
        ASSERT_GE (full.getWidth(), 8);
        ASSERT_GE (full.getHeight(), 8);
        // Half the menu, half the glyph in both directions (within the anti-aliased edge).
        EXPECT_NEAR (half.getWidth() * 2, full.getWidth(), 3) << full.toString() << " / " << half.toString();
        EXPECT_NEAR (half.getHeight() * 2, full.getHeight(), 3) << full.toString() << " / " << half.toString();
    }

    saveProbeImage (renderMenu ({ checked, link }, 0.5f, false), "menu_glyphs_scale_0.5.png");
    saveProbeImage (renderMenu ({ checked, link }, 1.0f, false), "menu_glyphs_scale_1.png");
}
