/*
 * Exercises the preset selector strip through its public interface. The model tests feed entry
 * lists into setPresets and check several results: how texts are normalised, which entry stays
 * current, how the selection survives new lists and filter changes, and how filters and sorting
 * shape visiblePresetIds. The strip tests place a selector in a host window and drive synthetic
 * mouse clicks through it. A CallbackLog then shows which callbacks fired and in what order.
 * Lifecycle tests open and close the browser popup, check where it lands on the host and check
 * that destruction removes it; the last test renders the strip and probes its pixels.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/ImageProbe.h"
#include "support/MouseEvents.h"
#include "support/PresetEntryFixture.h"
#include "ui_kit/presets/PresetSelector.h"
#include "ui_kit/presets/PresetSelectorBrowserPopup.h"
#include "ui_kit/style/Theme.h"

namespace preset_selector_test
{
using harrowvane::ui_velmar::controls::PresetSelector;
using Entry = PresetSelector::Entry;

namespace
{
// Builds an entry whose every text field is non-blank, so normalisation leaves it as it is and
// only the fields a test overrides matter. The source defaults to 1, which is what collection 1
// (Factory) passes in the filter table.
Entry makeEntry (int id, const juce::String& name, int source = 1)
{
    auto e = harrowvane::testing::makePresetEntry (id, name, source);
    e.category = "Mastering";
    e.author = "House";
    e.mode = "Stereo";
    e.description = "Gentle lift.";
    e.created = "2024-01-01";
    e.modified = "2024-02-01";
    return e;
}

// Turns a braced list into a std::vector so it compares directly with visiblePresetIds inside
// EXPECT_EQ.
std::vector<int> ids (std::initializer_list<int> list) { return list; }

// Reads the stored list by position; the tests rely on getEntries keeping the input order, not the
// sorted display order.
const Entry* entryAt (const PresetSelector& selector, size_t index)
{
    return &selector.getEntries().at (index);
}

// Records the callbacks of a selector in the order they fire.
struct CallbackLog
{
    // One token per fired callback; load tokens carry the id, e.g. "load 4".
    juce::StringArray calls;

    // Each lambda captures this, so the log must stay alive for as long as the selector can still
    // fire a callback.
    void attach (PresetSelector& s)
    {
        s.onInit = [this] { calls.add ("init"); };
        s.onPrevious = [this] { calls.add ("previous"); };
        s.onNext = [this] { calls.add ("next"); };
        s.onBrowserOpening = [this] { calls.add ("opening"); };
        s.onBrowserOpened = [this] { calls.add ("opened"); };
        s.onBrowserClosed = [this] { calls.add ("closed"); };
        s.onLoad = [this] (int id) { calls.add ("load " + juce::String (id)); };
    }

    // Comma-joins the tokens so a whole sequence is checked with one string, e.g.
    // "opening,opened,closed".
    juce::String joined() const { return calls.joinIntoString (","); }
};

// A logged selector where the editor's header puts it, in a window of the design size.
struct StripInWindow
{
    // Host for the selector; while the browser is open its popup is added here as a second child.
    juce::Component window;
    CallbackLog log; // outlives the selector, which may still report a close
    // Declared after log, so members are destroyed in reverse order and the selector goes first,
    // while the log it may report a close to is still alive.
    PresetSelector selector;

    StripInWindow()
    {
        // The design-size host and the header position; the popup placement cases below derive
        // their numbers from these bounds.
        window.setSize (1672, 951);
        window.addAndMakeVisible (selector);
        selector.setBounds (1150, 30, 286, 32);
        log.attach (selector);
    }
};
} // namespace

//==============================================================================
TEST (PresetSelectorModel, BlankTextsBecomePlaceholdersAndTagsAreCleaned)
{
    // Empty or whitespace-only fields become fixed placeholders, tags are trimmed and tags left
    // empty are dropped, and padded non-blank fields are trimmed.
    PresetSelector selector;
    Entry blank;
    blank.id = 0;
    blank.name = "   ";
    blank.category = {};
    blank.author = "\t";
    blank.mode = " ";
    blank.description = {};
    blank.created = "  ";
    blank.modified = {};
    blank.tags = { " air ", "", "  " };

    auto padded = makeEntry (1, "  Warm Master  ");
    padded.category = " Bus ";
    padded.tags = { "glue", " warm" };

    selector.setPresets ({ blank, padded });

    const auto& b = *entryAt (selector, 0);
    EXPECT_EQ (b.name, "Untitled");
    EXPECT_EQ (b.category, "Uncategorized");
    EXPECT_EQ (b.author, "Unknown");
    EXPECT_EQ (b.mode, "Default");
    EXPECT_EQ (b.description, "No description.");
    EXPECT_EQ (b.created, "-");
    EXPECT_EQ (b.modified, "-");
    EXPECT_EQ (b.tags, juce::StringArray ("air"));

    const auto& p = *entryAt (selector, 1);
    EXPECT_EQ (p.name, "Warm Master");
    EXPECT_EQ (p.category, "Bus");
    EXPECT_EQ (p.tags, juce::StringArray ("glue", "warm"));
}

TEST (PresetSelectorModel, OnlyTheFirstFlaggedEntryWithTheSmallestIdStaysCurrent)
{
    PresetSelector selector;
    std::vector<Entry> list { makeEntry (7, "a"), makeEntry (3, "b"), makeEntry (3, "c"), makeEntry (-1, "hidden"),
                              makeEntry (5, "d") };
    // Ids 7, 3 and 3 are flagged: the smallest id is 3, and of its two entries only the first
    // (index 1) keeps the flag.
    list[0].isCurrent = list[1].isCurrent = list[2].isCurrent = true;
    list[3].isCurrent = true; // negative ids are left alone and never count as the current entry
    selector.setPresets (std::move (list));

    std::vector<bool> flags;
    for (const auto& e : selector.getEntries())
        flags.push_back (e.isCurrent);
    EXPECT_EQ (flags, (std::vector<bool> { false, true, false, true, false }));
}

TEST (PresetSelectorModel, NewListKeepsOrRepairsTheSelection)
{
    PresetSelector selector;
    // Sorted by name the order is b, c, d, so with no selection and no current entry the first
    // visible id, 1, is chosen.
    selector.setPresets ({ makeEntry (4, "d"), makeEntry (1, "b"), makeEntry (2, "c") });
    EXPECT_EQ (selector.getSelectedId(), 1) << "nothing selected and nothing current: first visible (sorted)";

    selector.selectPreset (2);
    auto withCurrent = std::vector<Entry> { makeEntry (4, "d"), makeEntry (2, "c"), makeEntry (9, "z") };
    withCurrent[2].isCurrent = true;
    selector.setPresets (withCurrent);
    EXPECT_EQ (selector.getSelectedId(), 2) << "a selection that still exists stays";

    withCurrent.erase (withCurrent.begin() + 1);
    selector.setPresets (withCurrent);
    EXPECT_EQ (selector.getSelectedId(), 9) << "a vanished selection moves to the current entry";

    // The current entry is taken even when the filters hide it: the selection need not be visible.
    selector.setCollection (2);
    // Collection 2 passes only source 2, so entry 5 (source 1) is hidden, yet it still becomes the
    // selection because it is current.
    auto currentIsFactory = std::vector<Entry> { makeEntry (5, "e", 1), makeEntry (6, "f", 2) };
    currentIsFactory[0].isCurrent = true;
    selector.setPresets (currentIsFactory);
    EXPECT_EQ (selector.getSelectedId(), 5);

    // The negative id is never visible or selectable, leaving 8 as the only candidate.
    selector.setPresets ({ makeEntry (-3, "hidden"), makeEntry (8, "u", 2) });
    EXPECT_EQ (selector.getSelectedId(), 8) << "no current entry: first visible";

    // With no candidate at all the id falls back to -1 and no entry is returned.
    selector.setPresets ({ makeEntry (-3, "hidden") });
    EXPECT_EQ (selector.getSelectedId(), -1);
    EXPECT_EQ (selector.selectedEntry(), nullptr);

    selector.setPresets ({});
    EXPECT_EQ (selector.getSelectedId(), -1);
}

TEST (PresetSelectorModel, FilterChangesKeepAPassingSelectionOrMoveToTheFirstVisible)
{
    PresetSelector selector;
    auto a = makeEntry (1, "alpha", 1);
    auto b = makeEntry (2, "beta", 2);
    auto c = makeEntry (3, "gamma", 2);
    c.favourite = true;
    selector.setPresets ({ a, b, c });
    selector.selectPreset (3);

    selector.setCollection (2);
    EXPECT_EQ (selector.getSelectedId(), 3) << "still passes";

    // Collection 1 passes only alpha (source 1), so the selection leaves 3 for 1.
    selector.setCollection (1);
    EXPECT_EQ (selector.getSelectedId(), 1) << "moves to the first visible";

    // None of these entries is recent, so collection 3 shows nothing.
    selector.setCollection (3);
    EXPECT_EQ (selector.getSelectedId(), -1) << "nothing recent";

    selector.setCollection (0);
    selector.setSearchText ("zzz");
    EXPECT_EQ (selector.getSelectedId(), -1);
    // Clearing the search brings all three back, and alpha, first in name order, is selected
    // again.
    selector.setSearchText ("");
    EXPECT_EQ (selector.getSelectedId(), 1);

    // Every entry has the category Mastering from makeEntry, so this filter still passes all
    // three; the author filter then matches none.
    selector.setCategoryFilter ("  Mastering  ");
    EXPECT_EQ (selector.getCategoryFilter(), "Mastering") << "filters are stored trimmed";
    selector.setAuthorFilter (" nobody ");
    EXPECT_EQ (selector.getAuthorFilter(), "nobody");
    EXPECT_EQ (selector.getSelectedId(), -1);
}

TEST (PresetSelectorModel, FilterTable)
{
    auto plain = makeEntry (1, "Warm Master", 1);
    plain.category = "Mastering";
    plain.author = "Ann";
    plain.mode = "Mid/Side";
    plain.description = "Airy top end.";
    plain.tags = { "glue" };
    plain.created = "findme-created";
    plain.modified = "findme-modified";

    auto user = makeEntry (2, "Bright Bus", 2);
    user.category = "Bus";
    user.author = "Bob";
    user.tags = { "air" };
    user.favourite = true;

    auto other = makeEntry (3, "Third Kind", 4);
    other.category = "Utility";
    other.recent = true;

    auto hidden = makeEntry (-1, "Hidden");

    struct Case
    {
        int collection;
        juce::String category, author, search;
        std::vector<int> expected;
    };

    // With no filters the order is by name: Bright Bus (2), Third Kind (3), Warm Master (1).
    // Collections 1 to 4 pass source 1, source 2, recent and favourite entries. The entry with
    // source 4 therefore appears under collection 3 but not under collection 4. A category or
    // author of "all" in any case, with padding, or left blank applies no filter.
    const Case cases[] {
        { 0, "", "", "", { 2, 3, 1 } },
        { 1, "", "", "", { 1 } },
        { 2, "", "", "", { 2 } },
        { 3, "", "", "", { 3 } },
        { 4, "", "", "", { 2 } },
        { 7, "", "", "", { 2, 3, 1 } }, // unknown collections pass everything
        { -1, "", "", "", { 2, 3, 1 } },
        { 0, "All", "", "", { 2, 3, 1 } },
        { 0, "aLL", "", "", { 2, 3, 1 } },
        { 0, "  all  ", "", "", { 2, 3, 1 } },
        { 0, "   ", "", "", { 2, 3, 1 } },
        { 0, "mastering", "", "", { 1 } },
        { 0, "master", "", "", {} }, // equality, not containment
        { 0, "", "BOB", "", { 2 } },
        { 0, "", " ALL", "", { 2, 3, 1 } },
        { 0, "Bus", "Ann", "", {} },
        { 0, "", "", "AIR", { 2, 1 } },   // a tag "air" and the description "Airy"
        { 0, "", "", "  warm ", { 1 } },  // name; the search text is trimmed
        { 0, "", "", "bus", { 2 } },      // category
        { 0, "", "", "bob", { 2 } },      // author
        { 0, "", "", "mid/side", { 1 } }, // mode
        { 0, "", "", "GLUE", { 1 } },     // tag
        { 0, "", "", "findme", {} },      // dates are not searched
        { 0, "", "", "hidden", {} },      // a negative id is never listed
        { 2, "bus", "bob", "air", { 2 } },
        { 1, "", "", "air", { 1 } },
    };

    // A fresh selector per case, so no filter from an earlier case carries over.
    for (const auto& c : cases)
    {
        PresetSelector selector;
        selector.setPresets ({ plain, user, other, hidden });
        selector.setCollection (c.collection);
        selector.setCategoryFilter (c.category);
        selector.setAuthorFilter (c.author);
        selector.setSearchText (c.search);
        EXPECT_EQ (selector.visiblePresetIds(), c.expected)
            << "collection " << c.collection << " category '" << c.category << "' author '" << c.author
            << "' search '" << c.search << "'";
    }
}

TEST (PresetSelectorModel, SortsByLowerCaseNameWithTiesByAscendingIdInBothDirections)
{
    PresetSelector selector;
    selector.setPresets ({ makeEntry (5, "b"), makeEntry (9, "A"), makeEntry (2, "a") });

    // Lower-cased, A (9) and a (2) tie and fall back to ascending id, giving 2, 9, then b (5).
    EXPECT_EQ (selector.visiblePresetIds(), ids ({ 2, 9, 5 }));
    selector.setSortDescending (1);
    // Descending reverses the names but keeps ties in ascending id: 5, then 2 and 9.
    EXPECT_EQ (selector.visiblePresetIds(), ids ({ 5, 2, 9 }));
    selector.setSortDescending (-4);
    EXPECT_EQ (selector.visiblePresetIds(), ids ({ 5, 2, 9 })) << "any non-zero order sorts Z to A";

    // Character codes, not the locale: an accented letter comes after z.
    selector.setSortDescending (0);
    // Eve lower-cases to eve, and the accented name sorts after zeta by character code, so the
    // order is 3, 2, 1.
    selector.setPresets ({ makeEntry (1, juce::String (juce::CharPointer_UTF8 ("\xc3\xa9mile"))),
                           makeEntry (2, "zeta"), makeEntry (3, "Eve") });
    EXPECT_EQ (selector.visiblePresetIds(), ids ({ 3, 2, 1 }));

    // visibleEntries yields pointers in the same order as visiblePresetIds.
    const auto entries = selector.visibleEntries();
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[0]->name, "Eve");
}

TEST (PresetSelectorModel, SelectAndLoadIgnoreUnknownFilteredAndNegativeIds)
{
    CallbackLog log; // outlives the selector, which may still report a close
    PresetSelector selector;
    log.attach (selector);
    selector.setPresets ({ makeEntry (-1, "hidden"), makeEntry (1, "one", 1), makeEntry (2, "two", 2) });
    // Collection 1 leaves only entry 1 visible, so it becomes the selection.
    selector.setCollection (1);
    ASSERT_EQ (selector.getSelectedId(), 1);

    selector.selectPreset (2); // exists but filtered out
    selector.selectPreset (42);
    selector.selectPreset (-1); // an entry carries it, but negative ids are never selected
    EXPECT_EQ (selector.getSelectedId(), 1);
    EXPECT_EQ (selector.findEntry (-1), nullptr);

    selector.loadPreset (42);
    selector.loadPreset (-1);
    // Unknown and negative ids fire no callback at all.
    EXPECT_TRUE (log.calls.isEmpty());

    selector.loadPreset (2); // loading does not look at the filters
    EXPECT_EQ (log.joined(), "load 2");
}

TEST (PresetSelectorModel, PresetNumbersAndStripText)
{
    struct Case
    {
        int index, count;
        const char* expected;
    };
    // The text is the one-based number, two spaces, then the name. An index outside 0..count-1
    // shows "--  No Preset" instead, e.g. index 12 of 12 or any index when the count is not
    // positive.
    const Case cases[] {
        { 0, 12, "01  Warm Master" },
        { 2, 12, "03  Warm Master" },
        { 9, 12, "10  Warm Master" },
        { 99, 200, "100  Warm Master" },
        { -1, 12, "--  No Preset" },
        { 12, 12, "--  No Preset" },
        { 0, 0, "--  No Preset" },
        { 0, -3, "--  No Preset" },
    };

    for (const auto& c : cases)
    {
        PresetSelector selector;
        selector.setCurrentPreset (c.index, c.count, "Warm Master");
        EXPECT_EQ (selector.displayText(), c.expected) << c.index << " of " << c.count;
    }

    PresetSelector selector;
    // A negative count is stored as 0.
    selector.setCurrentPreset (0, -3, "x");
    EXPECT_EQ (selector.getPresetCount(), 0);

    // The number shown is the index plus one, padded to two digits, and a negative index gives
    // dashes. For the largest int the test expects 2147483648, so the addition must not wrap.
    EXPECT_EQ (PresetSelector::formatPresetNumber (-7), "--");
    EXPECT_EQ (PresetSelector::formatPresetNumber (8), "09");
    EXPECT_EQ (PresetSelector::formatPresetNumber (std::numeric_limits<int>::max()), "2147483648");
}

TEST (PresetSelectorModel, CollectionNamesAndRowOrder)
{
    // Any collection outside 1..4 is named All Presets.
    const std::pair<int, const char*> names[] { { 0, "All Presets" }, { 1, "Factory" }, { 2, "User" }, { 3, "Recent" }, { 4, "Favorites" }, { 5, "All Presets" }, { -1, "All Presets" } };
    for (const auto& [collection, name] : names)
        EXPECT_EQ (PresetSelector::collectionName (collection), name) << collection;

    std::vector<int> rows;
    // Rows map to collections so that Favorites (4) is row 3 and Recent (3) is row 4.
    for (int row = 0; row < 5; ++row)
        rows.push_back (PresetSelector::collectionForRow (row));
    EXPECT_EQ (rows, ids ({ 0, 1, 2, 4, 3 })) << "Favorites sits above Recent";
}

//==============================================================================
TEST (PresetSelectorStrip, ReleaseZonesFireTheirCallbacks)
{
    struct Case
    {
        float x;
        const char* expected;
    };
    // Strip 286 wide: INIT 0..55, gap 56..63, previous 64..97, name 98..251, next 252..285.
    const Case cases[] {
        { 0, "init" },
        { 55, "init" },
        { 56, "" },
        { 63, "" },
        { 64, "previous" },
        { 97, "previous" },
        { 98, "opening,opened" },
        { 251, "opening,opened" },
        { 252, "next" },
        { 285, "next" },
        { 300, "" },
        { -1, "" },
    };

    for (const auto& c : cases)
    {
        // A fresh strip per case keeps each log to one click. y 16 is mid-height of the 32-tall
        // strip, and x 300 and -1 lie outside it, so they fire nothing.
        StripInWindow strip;

        harrowvane::testing::SyntheticMouse mouse (strip.selector);
        mouse.click ({ c.x, 16.0f });
        EXPECT_EQ (strip.log.joined(), c.expected) << "release at x " << c.x;
    }
}

TEST (PresetSelectorStrip, OnlyTheReleaseCountsAndTheNameTogglesTheBrowser)
{
    StripInWindow strip;
    harrowvane::testing::SyntheticMouse mouse (strip.selector);

    // Pressed on INIT, released on the previous arrow: the release decides.
    mouse.down ({ 10, 16 });
    mouse.up ({ 80, 16 });
    EXPECT_EQ (strip.log.joined(), "previous");
    strip.log.calls.clear();

    // A second click on the name closes the open browser, drops the popup and fires closed once.
    mouse.click ({ 150, 16 });
    EXPECT_TRUE (strip.selector.isBrowserOpen());
    mouse.click ({ 150, 16 });
    EXPECT_FALSE (strip.selector.isBrowserOpen());
    EXPECT_EQ (strip.selector.getBrowserPopup(), nullptr);
    EXPECT_EQ (strip.log.joined(), "opening,opened,closed");
}

TEST (PresetSelectorStrip, NarrowStripsKeepZonesInsideTheStrip)
{
    PresetSelector selector;
    // At 40 wide the strip is narrower than the 64 pixels that INIT and the gap take, so INIT
    // fills it and every other zone is empty.
    selector.setSize (40, 20);
    EXPECT_EQ (selector.getInitArea(), juce::Rectangle<int> (0, 0, 40, 20));
    EXPECT_TRUE (selector.getPreviousArrowArea().isEmpty());
    EXPECT_TRUE (selector.getNextArrowArea().isEmpty());
    EXPECT_TRUE (selector.getNameArea().isEmpty());

    selector.setSize (100, 20); // main box 36 wide: both arrows share it, no name area
    // Both arrows keep their 34-pixel width inside the 36-wide box: previous starts at 64 and next
    // ends at the right edge, 100, so the two overlap.
    EXPECT_EQ (selector.getPreviousArrowArea(), juce::Rectangle<int> (64, 0, 34, 20));
    EXPECT_EQ (selector.getNextArrowArea(), juce::Rectangle<int> (66, 0, 34, 20));
    EXPECT_TRUE (selector.getNameArea().isEmpty());
}

//==============================================================================
TEST (PresetSelectorLifecycle, OpenAndCloseFireTheirCallbacksOnceInOrder)
{
    StripInWindow strip;

    // The popup already exists and is placed when the owner hears about the opening.
    strip.selector.onBrowserOpening = [&] {
        strip.log.calls.add ("opening");
        EXPECT_NE (strip.selector.getBrowserPopup(), nullptr);
        EXPECT_EQ (strip.selector.getBrowserPopup()->getParentComponent(), &strip.window);
    };

    strip.selector.closeBrowser();
    EXPECT_TRUE (strip.log.calls.isEmpty()) << "closing a closed browser is silent";

    strip.selector.openBrowser();
    // A second open request while already open fires nothing more.
    strip.selector.setBrowserOpen (true);
    EXPECT_EQ (strip.log.joined(), "opening,opened");
    ASSERT_NE (strip.selector.getBrowserPopup(), nullptr);
    EXPECT_TRUE (strip.selector.getBrowserPopup()->isAlwaysOnTop());
    EXPECT_TRUE (strip.selector.getBrowserPopup()->getWantsKeyboardFocus());

    strip.selector.setBrowserOpen (false);
    // Likewise a second close after the first is silent.
    strip.selector.closeBrowser();
    EXPECT_EQ (strip.log.joined(), "opening,opened,closed");
    // Only the selector remains as a child of the window.
    EXPECT_EQ (strip.window.getNumChildComponents(), 1) << "the popup is gone from the host";

    // Each toggle flips the state, so two toggles give one full open and close cycle.
    strip.selector.toggleBrowser();
    strip.selector.toggleBrowser();
    EXPECT_EQ (strip.log.joined(), "opening,opened,closed,opening,opened,closed");
}

TEST (PresetSelectorLifecycle, LoadingReportsTheIdThenClosesTheBrowser)
{
    StripInWindow strip;
    strip.selector.setPresets ({ makeEntry (4, "four") });

    strip.selector.openBrowser();
    strip.selector.loadPreset (4);
    // The load is reported before closed fires.
    EXPECT_EQ (strip.log.joined(), "opening,opened,load 4,closed");
    EXPECT_FALSE (strip.selector.isBrowserOpen());

    // With the browser closed a load still reports, and nothing closes.
    strip.selector.loadPreset (4);
    EXPECT_EQ (strip.log.joined(), "opening,opened,load 4,closed,load 4");
}

TEST (PresetSelectorLifecycle, DestroyingTheSelectorClosesAnOpenBrowserFirst)
{
    juce::Component window;
    window.setSize (1672, 951);
    juce::StringArray calls;
    {
        PresetSelector selector;
        window.addAndMakeVisible (selector);
        selector.setBounds (1150, 30, 286, 32);
        selector.onBrowserClosed = [&] { calls.add ("closed"); };
        selector.openBrowser();
        // Two children: the selector and its popup, both on the window.
        ASSERT_EQ (window.getNumChildComponents(), 2);
    }
    // Destruction closes the open browser, firing closed once, and the popup leaves the window
    // along with the selector.
    EXPECT_EQ (calls, juce::StringArray ("closed"));
    EXPECT_EQ (window.getNumChildComponents(), 0) << "no popup is left behind on the host";

    {
        // Never opened, so its destruction must stay silent.
        PresetSelector selector;
        selector.onBrowserClosed = [&] { calls.add ("closed again"); };
    }
    EXPECT_EQ (calls.size(), 1) << "a closed browser reports nothing on destruction";
}

TEST (PresetSelectorLifecycle, PopupSitsBelowTheStripAndInsideTheHostWidth)
{
    struct Case
    {
        int hostWidth;
        juce::Rectangle<int> strip;
        int expectedX;
    };
    // The popup is 1052 by 660 and sits 8 below the strip. Its x is the strip centre minus 526,
    // capped at the host width minus 1064 (the width plus a 12 margin) and then raised to at least
    // 12. For example, with a 2400 host and the strip at 1150 the x is 1150 + 143 - 526 = 767.
    // That is under 2400 - 1064, so it stays.
    const Case cases[] {
        { 1672, { 1150, 30, 286, 32 }, 608 }, // centre 1293 - 526 = 767, capped at 1672 - 1064
        { 2400, { 1150, 30, 286, 32 }, 767 },
        { 2400, { 20, 30, 286, 32 }, 12 },  // centre - 526 is negative
        { 1000, { 300, 30, 286, 32 }, 12 }, // 1000 - 1064 = -64 is raised to 12
        { 1076, { 800, 30, 286, 32 }, 12 }, // 1076 - 1064 = 12 stays 12
        { 1078, { 800, 30, 286, 32 }, 14 },
    };

    for (const auto& c : cases)
    {
        juce::Component window;
        window.setSize (c.hostWidth, 951);
        juce::Component header;
        window.addAndMakeVisible (header);
        // The header offsets the strip by (10, 5) and the translation below cancels it, so the
        // case bounds are window coordinates and the popup position is checked in window space.
        header.setBounds (10, 5, c.hostWidth - 20, 80);
        PresetSelector selector;
        header.addAndMakeVisible (selector);
        selector.setBounds (c.strip.translated (-10, -5));

        selector.openBrowser();
        auto* popup = selector.getBrowserPopup();
        ASSERT_NE (popup, nullptr);
        EXPECT_EQ (popup->getParentComponent(), &window);
        EXPECT_EQ (popup->getBoundsInParent(), juce::Rectangle<int> (c.expectedX, c.strip.getBottom() + 8, 1052, 660))
            << "host width " << c.hostWidth;
        selector.closeBrowser();
    }
}

//==============================================================================
TEST (PresetSelectorStrip, PaintsItsBoxesAndLeavesTheGapEmpty)
{
    const auto& colours = harrowvane::ui_velmar::style::palette();
    PresetSelector selector;
    selector.setSize (286, 32);
    selector.setCurrentPreset (2, 12, "Warm Master");
    const auto image = harrowvane::testing::renderComponent (selector);

    // The gap covers 56..63; this probe spans x 57..62, strictly inside it, with zero tolerance.
    EXPECT_TRUE (harrowvane::testing::areaIs (image, { 57, 0, 6, 32 }, juce::Colours::transparentBlack, 0))
        << "the gap between INIT and the main box stays untouched";
    // x 98 and 252 are the edges between the arrows and the name area, drawn in the outline
    // colour.
    EXPECT_TRUE (harrowvane::testing::pixelIs (image, 98, 16, colours.outline));
    EXPECT_TRUE (harrowvane::testing::pixelIs (image, 286 - 34, 16, colours.outline));

    // Some glyph pixel of "INIT" comes close to the accent colour.
    int nearest = 255;
    // Antialiased glyphs need not hit the accent exactly, so the test takes the closest pixel
    // within the INIT box and asks for a distance under 40.
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 48; ++x)
            nearest = std::min (nearest, harrowvane::testing::colourDistance (image.getPixelAt (x, y), colours.accent));
    EXPECT_LT (nearest, 40);

    // Narrow and empty strips paint without fault.
    for (const int width : { 0, 1, 40, 63, 64, 100 })
    {
        // Widths 0, 1, 40 and 63 leave no main box, 64 leaves an empty one and 100 has overlapping
        // arrows; each must still render.
        selector.setSize (width, 32);
        harrowvane::testing::renderComponent (selector);
    }
}
} // namespace preset_selector_test
