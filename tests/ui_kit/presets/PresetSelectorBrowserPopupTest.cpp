/*
 * Checks the preset browser popup that PresetSelector opens below its strip. It covers the fixed
 * design-pixel hit tests for the action buttons, collection rows and preset list, the callbacks
 * that each click or key fires, and whether the popup stays open afterwards. It also covers the
 * drawing of tag chips, the filter box and the empty state, and placement when the editor scales
 * its design-size frame. OpenBrowser builds an unscaled window that logs every callback as a
 * string, so each case compares one comma-joined log. ScaledWindow reproduces the scaled frame, to
 * check that the popup lands in window space at the frame's scale.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/MouseEvents.h"
#include "support/PresetEntryFixture.h"
#include "ui_kit/presets/PresetSelector.h"
#include "ui_kit/presets/PresetSelectorBrowserPopup.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

#include <cmath>

using harrowvane::ui_velmar::controls::PresetSelector;
using Popup = PresetSelector::BrowserPopup;
using Entry = PresetSelector::Entry;
using namespace harrowvane::testing;
namespace style = harrowvane::ui_velmar::style;

namespace
{
// Entries get ids 0 to count - 1 and zero-padded names, so name order matches id order below 100
// entries.
std::vector<Entry> numberedEntries (int count)
{
    std::vector<Entry> list;
    for (int i = 0; i < count; ++i)
        list.push_back (makePresetEntry (i, "Preset " + juce::String (i).paddedLeft ('0', 2)));
    return list;
}

// A window with the strip where the editor's header puts it, the browser open, and every
// selector callback counted.
struct OpenBrowser
{
    juce::StringArray calls;
    juce::Component window;
    PresetSelector selector;

    explicit OpenBrowser (std::vector<Entry> entries)
    {
        // 1672 x 951 is the design size that ScaledWindow scales from; nothing is scaled here.
        window.setSize (1672, 951);
        window.addAndMakeVisible (selector);
        selector.setBounds (1150, 30, 286, 32);
        selector.setPresets (std::move (entries));

        // Each callback appends a fixed word to calls, or the preset id for onLoad.
        auto note = [this] (const char* what) { return [this, what] { calls.add (what); }; };
        selector.onBrowserClosed = note ("closed");
        selector.onLoad = [this] (int id) { calls.add ("load " + juce::String (id)); };
        selector.onSave = note ("save");
        selector.onSaveAs = note ("save as");
        selector.onRename = note ("rename");
        selector.onDuplicate = note ("duplicate");
        selector.onDelete = note ("delete");
        selector.onImport = note ("import");
        selector.onExport = note ("export");
        selector.openBrowser();
    }

    Popup& popup() { return *selector.getBrowserPopup(); }

    // A press and release at a popup-local point; nothing after the release touches the popup,
    // since a click may close and delete it.
    void click (juce::Point<float> position)
    {
        SyntheticMouse mouse (popup());
        mouse.down (position);
        mouse.up (position); // the popup may be gone after this
    }

    juce::String log() const { return calls.joinIntoString (","); }
};
} // namespace

//==============================================================================
TEST (PresetBrowserPopup, ActionAtReportsTheButtonUnderThePoint)
{
    struct Case
    {
        juce::Point<int> position;
        const char* expected;
    };
    // Action rectangles exclude their right and bottom edges: LOAD spans x 834 to 1019 and y 427
    // to 460, so x 1020 and y 461 miss. DUPLICATE ends at x 923 and DELETE starts at 930, which
    // leaves 926 in a gap. EXPORT's last row is y 602.
    const Case cases[] {
        { { 834, 427 }, "LOAD" },
        { { 1019, 460 }, "LOAD" },
        { { 1020, 440 }, "" },
        { { 834, 461 }, "" },
        { { 900, 480 }, "SAVE AS" },
        { { 900, 515 }, "RENAME" },
        { { 834, 538 }, "DUPLICATE" },
        { { 923, 567 }, "DUPLICATE" },
        { { 926, 550 }, "" },
        { { 930, 538 }, "DELETE" },
        { { 850, 590 }, "IMPORT" },
        { { 1000, 602 }, "EXPORT" },
        { { 1000, 603 }, "" },
        { { 833, 430 }, "" },
        { { 500, 300 }, "" },
        { { -5, -5 }, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Popup::actionAt (c.position), c.expected) << c.position.toString();
}

TEST (PresetBrowserPopup, ActionButtonsFireTheirCallbacksAndKeepTheBrowserOpen)
{
    struct Case
    {
        juce::Point<float> position;
        const char* expected;
    };
    const Case cases[] {
        { { 900, 480 }, "save as" },
        { { 900, 515 }, "rename" },
        { { 870, 550 }, "duplicate" },
        { { 970, 550 }, "delete" },
        { { 870, 585 }, "import" },
        { { 970, 585 }, "export" },
    };

    // A fresh browser per case keeps the log to exactly one call.
    for (const auto& c : cases)
    {
        OpenBrowser browser (numberedEntries (3));
        browser.click (c.position);
        EXPECT_EQ (browser.log(), c.expected);
        EXPECT_TRUE (browser.selector.isBrowserOpen());
    }

    // Unassigned callbacks are skipped without a fault.
    OpenBrowser browser (numberedEntries (3));
    browser.selector.onRename = nullptr;
    browser.click ({ 900, 515 });
    EXPECT_TRUE (browser.calls.isEmpty());
    EXPECT_TRUE (browser.selector.isBrowserOpen());
}

TEST (PresetBrowserPopup, LoadLoadsTheSelectionAndClosesOnlyWhenSomethingIsSelected)
{
    OpenBrowser browser (numberedEntries (3));
    browser.selector.selectPreset (2);
    // LOAD fires onLoad with the selected id first and then onBrowserClosed.
    browser.click ({ 900, 440 });
    EXPECT_EQ (browser.log(), "load 2,closed");
    EXPECT_FALSE (browser.selector.isBrowserOpen());

    // Nothing selected (the only entry carries a negative id): LOAD does nothing and stays open.
    OpenBrowser empty ({ makePresetEntry (-1, "hidden") });
    ASSERT_EQ (empty.selector.getSelectedId(), -1);
    // The click at (900, 440) is inside LOAD's rectangle, yet it fires nothing.
    empty.click ({ 900, 440 });
    EXPECT_TRUE (empty.calls.isEmpty());
    EXPECT_TRUE (empty.selector.isBrowserOpen());
}

TEST (PresetBrowserPopup, CloseMarkClosesOnce)
{
    OpenBrowser browser (numberedEntries (3));
    browser.click ({ 1007, 30 }); // just left of the mark
    EXPECT_TRUE (browser.selector.isBrowserOpen());
    // The close mark begins at x 1008; the earlier click at 1007 missed it, and the log shows a
    // single closed call.
    browser.click ({ 1008, 20 });
    EXPECT_FALSE (browser.selector.isBrowserOpen());
    EXPECT_EQ (browser.log(), "closed");
}

TEST (PresetBrowserPopup, CollectionRowsChooseTheCollectionAndTheGapsDoNothing)
{
    auto list = numberedEntries (4);
    // Varied source, favourite and recent flags, so the collections differ in content.
    list[0].source = 2;
    list[3].favourite = true;
    list[2].recent = true;

    struct Case
    {
        float y;
        int expected;
    };
    // Rows at 92 + 40 r, 34 high (both edges inclusive): All, Factory, User, Favorites, Recent.
    const Case cases[] {
        { 92, 0 },
        { 125, 0 },
        { 126, -1 },
        { 131, -1 },
        { 132, 1 },
        { 180, 2 },
        { 212, 4 },
        { 245, 4 },
        { 252, 3 },
        { 285, 3 },
        { 286, -1 },
        { 60, -1 },
    };

    for (const auto& c : cases)
    {
        OpenBrowser browser (list);
        // No row sets collection 9, so a miss shows up as the value staying 9.
        browser.selector.setCollection (9);
        browser.click ({ 100, c.y });
        // Row 3 spans y 212 to 245 and sets collection 4, and row 4 spans y 252 to 285 and sets 3,
        // so the Favorites and Recent rows map to ids 4 and 3.
        EXPECT_EQ (browser.selector.getCollection(), c.expected == -1 ? 9 : c.expected) << "y " << c.y;
        EXPECT_TRUE (browser.selector.isBrowserOpen());
    }

    OpenBrowser browser (list);
    browser.click ({ 15, 100 });
    // Both clicks are at y 100, inside row 0's band; the collection stays at its initial 0 only
    // because the x range rejects them.
    browser.click ({ 224, 100 });
    EXPECT_EQ (browser.selector.getCollection(), 0) << "x outside 16..223";
}

TEST (PresetBrowserPopup, ChoosingFavoritesMovesTheSelectionToTheFirstFavouriteInSortOrder)
{
    auto list = std::vector<Entry> { makePresetEntry (1, "alpha"), makePresetEntry (2, "zulu"), makePresetEntry (3, "mike") };
    list[1].favourite = list[2].favourite = true;
    OpenBrowser browser (list);
    ASSERT_EQ (browser.selector.getSelectedId(), 1);

    // y 220 is in the Favorites row; by name, mike sorts before zulu, so id 3 becomes selected
    // even though id 2 is listed first.
    browser.click ({ 100, 220 });
    EXPECT_EQ (browser.selector.getCollection(), 4);
    EXPECT_EQ (browser.selector.getSelectedId(), 3);

    browser.click ({ 100, 260 }); // Recent: nothing in it
    // An empty collection leaves nothing selected.
    EXPECT_EQ (browser.selector.getSelectedId(), -1);
}

TEST (PresetBrowserPopup, ListClicksSelectOnlyShownRows)
{
    OpenBrowser browser (numberedEntries (20));
    struct Case
    {
        juce::Point<float> position;
        int expected; // -1: the selection stays at entry 0
    };
    // Rows of 34 from y 104; fifteen are shown (up to y 613), the body reaches y 617.
    const Case cases[] {
        { { 238, 104 }, 0 },
        { { 807, 137 }, 0 },
        { { 400, 138 }, 1 },
        { { 400, 600 }, 14 },
        { { 400, 615 }, -1 },
        { { 400, 617 }, -1 },
        { { 237, 200 }, -1 },
        { { 808, 200 }, -1 },
        { { 400, 103 }, -1 },
    };

    for (const auto& c : cases)
    {
        // Reset before each click, so a missed click shows up as the id staying 0.
        browser.selector.selectPreset (0);
        browser.click (c.position);
        // Row r spans y 104 + 34 r to 137 + 34 r, so y 137 is still row 0, y 138 is row 1 and y
        // 600 is row 14; x must lie between 238 and 807.
        EXPECT_EQ (browser.selector.getSelectedId(), c.expected == -1 ? 0 : c.expected) << c.position.toString();
    }

    OpenBrowser few (numberedEntries (2));
    // y 200 is row (200 - 104) / 34 = 2.8, truncated to 2, which two entries do not fill.
    few.click ({ 400, 200 }); // row 2 has no entry
    EXPECT_EQ (few.selector.getSelectedId(), 0);
    EXPECT_TRUE (few.calls.isEmpty());
}

TEST (PresetBrowserPopup, DoubleClickOnARowLoadsItOnceAndCloses)
{
    OpenBrowser browser (numberedEntries (5));
    auto& popup = browser.popup();
    SyntheticMouse mouse (popup);
    // Ten pixels into row 3, which starts at 104 + 3 x 34 = 206.
    const juce::Point<float> row3 { 400, 104 + 3 * 34 + 10 };

    // The framework's sequence; the final release goes nowhere because the popup is gone.
    mouse.down (row3);
    mouse.up (row3);
    mouse.down (row3, {}, 2);
    // The first click already selects row 3; the double click loads it once and closes, deleting
    // the popup, so the popup reference dangles from here on.
    popup.mouseDoubleClick (makeMouseEvent (popup, row3, juce::ModifierKeys::leftButtonModifier, 2, row3));

    EXPECT_EQ (browser.log(), "load 3,closed");
    EXPECT_EQ (browser.selector.getSelectedId(), 3);
    EXPECT_EQ (browser.selector.getBrowserPopup(), nullptr);

    // Elsewhere, and on a row without an entry, a double click does nothing.
    OpenBrowser other (numberedEntries (2));
    auto& otherPopup = other.popup();
    // A point below the two rows, the LOAD button, and a collection row.
    for (const auto position : { juce::Point<float> { 400, 300 }, juce::Point<float> { 900, 440 },
                                 juce::Point<float> { 100, 100 } })
        otherPopup.mouseDoubleClick (makeMouseEvent (otherPopup, position, {}, 2, position));
    EXPECT_TRUE (other.calls.isEmpty());
    EXPECT_TRUE (other.selector.isBrowserOpen());
}

TEST (PresetBrowserPopup, EscapeClosesOnlyWithoutModifiers)
{
    OpenBrowser browser (numberedEntries (2));
    auto& popup = browser.popup();

    // Only an unmodified Escape is handled; Escape with Shift or Ctrl, and Return, return false
    // and leave the browser open.
    EXPECT_FALSE (popup.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (popup.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE (popup.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (browser.selector.isBrowserOpen());

    EXPECT_TRUE (popup.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (browser.selector.isBrowserOpen());
    // Escape logs a single closed call and no load.
    EXPECT_EQ (browser.log(), "closed");
}

//==============================================================================
TEST (PresetBrowserPopup, TagChipsRunLeftToRightUntilOneDoesNotFit)
{
    auto entry = makePresetEntry (0, "Tagged");
    entry.tags = { "air", "warm", "glue", "a tag of twenty-two", "x" };
    OpenBrowser browser ({ entry });
    const auto image = renderComponent (browser.popup());
    const auto font = style::uiFont (style::typography().browserSmallSize);

    const auto& colours = style::palette();
    // Three short chips side by side with 6-pixel gaps; the long fourth would run past x 1020, so
    // neither it nor the short tag after it is drawn.
    int left = 834;
    // Each chip's fill is sampled 3 px inside its left edge at y 351, its outline on the left edge
    // at y 357, and the following 6 px gap at its middle, w + 3.
    for (const auto* tag : { "air", "warm", "glue" })
    {
        const auto w = Popup::tagChipWidth (font, tag);
        EXPECT_TRUE (pixelIs (image, left + 3, 351, colours.headerFill, 3)) << "chip fill of " << tag;
        EXPECT_TRUE (pixelIs (image, left, 357, colours.outline, 40)) << "chip outline of " << tag;
        EXPECT_TRUE (pixelIs (image, left + w + 3, 351, colours.surfaceRaised, 3)) << "gap after " << tag;
        left += w + 6;
    }
    // The fourth chip would start 6 px after the third and pass x 1020; the area from there to
    // 1020 must stay background.
    ASSERT_GT (left + Popup::tagChipWidth (font, "a tag of twenty-two"), 1020);
    EXPECT_TRUE (areaIs (image, { left, 344, 1020 - left, 26 }, colours.surfaceRaised, 3)) << "no fourth chip";
}

TEST (PresetBrowserPopup, FilterBoxAndTagChipsShowTheirWholeWord)
{
    // Each word must fit the text area inside the box's 10-pixel insets, or it is cut to "...".
    const auto toolbarFont = style::uiFont (style::typography().listTextSize);
    const auto chipFont = style::uiFont (style::typography().browserSmallSize);
    struct Case
    {
        const char* word;
        int boxWidth;
        juce::Font font;
    };
    const auto filterBox = Popup::toolbarFilterBox (toolbarFont);
    const Case cases[] = {
        { "FILTER", filterBox.getWidth(), toolbarFont },
        { "warm", Popup::tagChipWidth (chipFont, "warm"), chipFont },
        { "WARM", Popup::tagChipWidth (chipFont, "WARM"), chipFont },
        { "atmosphere", Popup::tagChipWidth (chipFont, "atmosphere"), chipFont },
        { "WIDESTEREO", Popup::tagChipWidth (chipFont, "WIDESTEREO"), chipFont },
    };
    for (const auto& c : cases)
        EXPECT_LE (c.font.getStringWidthFloat (c.word), (float) (c.boxWidth - 20)) << c.word << " in " << c.boxWidth;

    // The FILTER box keeps its right edge and the 20-pixel gap before Category; the search box
    // gives up the room and keeps a 10-pixel gap before it.
    EXPECT_EQ (filterBox.getRight(), 318);
    EXPECT_GE (filterBox.getWidth(), 38);

    auto entry = makePresetEntry (0, "Tagged");
    entry.tags = { "warm", "atmosphere" };
    OpenBrowser browser ({ entry });
    const auto image = renderComponent (browser.popup());
    const auto& colours = style::palette();
    EXPECT_TRUE (pixelIs (image, filterBox.getX(), 37, colours.outline, 40)) << "FILTER box's left border";
    EXPECT_TRUE (pixelIs (image, filterBox.getX() - 10, 37, colours.outline, 40)) << "search box's right border";
    EXPECT_TRUE (pixelIs (image, filterBox.getX() - 5, 37, colours.surfaceRaised, 3)) << "gap between them";
    // Saves the render for inspection by eye; nothing is asserted on the file.
    saveProbeImage (image, "preset_browser_filter_and_chips.png");
}

TEST (PresetBrowserPopup, EmptyBrowserDrawsADimPreviewAndNoRows)
{
    OpenBrowser empty ({});
    auto dim = renderComponent (empty.popup());
    OpenBrowser withEntry ({ makePresetEntry (0, "One") });
    auto bright = renderComponent (withEntry.popup());

    const auto& colours = harrowvane::ui_velmar::style::palette();
    // First list row: plain background when empty, the selection's accent tint with an entry.
    EXPECT_TRUE (pixelIs (dim, 245, 110, colours.surfaceRaised, 3));
    EXPECT_TRUE (areaHasPixelsOtherThan (bright, { 240, 106, 10, 10 }, colours.surfaceRaised, 10));

    // The preview curve's first segment runs from (846, 202) to (882, 198): bright only with a selection.
    int dimMax = 0, brightMax = 0;
    // The dim and bright renders are compared by red channel at x 864 over y 190 to 204, a column
    // that crosses the curve's first segment: above 180 with a selection, below 120 without.
    for (int y = 190; y <= 204; ++y)
    {
        dimMax = std::max (dimMax, (int) dim.getPixelAt (864, y).getRed());
        brightMax = std::max (brightMax, (int) bright.getPixelAt (864, y).getRed());
    }
    EXPECT_GT (brightMax, 180);
    EXPECT_LT (dimMax, 120);
}

//==============================================================================
namespace
{
// A window that draws a design-size frame through a scale transform, as the editor does, with
// the strip at its header position inside the frame.
struct ScaledWindow : juce::Component
{
    juce::Component frame;
    PresetSelector selector;
    // Frame-to-window scale, kept for the placement checks.
    float scale = 1.0f;

    ScaledWindow()
    {
        addAndMakeVisible (frame);
        frame.addAndMakeVisible (selector);
        selector.setBounds (1150, 30, 286, 32);
    }

    // The browser popup is placed in this window, as the parent check below shows, so it is closed
    // while the window and the selector still exist.
    ~ScaledWindow() override { selector.closeBrowser(); }

    void resized() override
    {
        const auto w = (float) getWidth();
        const auto h = (float) getHeight();
        // Fits the 1672 x 951 design into the window, never below 0.01, and the frame grows in
        // logical pixels to fill any spare width or height: 836 x 476 gives scale 0.5 (476 / 951
        // is 0.5005) and a 1672 x 952 frame.
        scale = std::max (0.01f, std::min (h / 951.0f, w / 1672.0f));
        const auto logicalW = std::max (1672, (int) std::ceil (w / scale));
        const auto logicalH = std::max (951, (int) std::ceil (h / scale));
        frame.setBounds (0, 0, logicalW, logicalH);
        frame.setTransform (juce::AffineTransform::scale (scale));
    }

    juce::Rectangle<float> inWindow (juce::Rectangle<int> popupArea)
    {
        // Maps a popup-local rectangle into this window, through any transforms in between.
        return getLocalArea (selector.getBrowserPopup(), popupArea.toFloat());
    }
};

// The seven action rectangles in popup coordinates, in the order LOAD, SAVE AS, RENAME, DUPLICATE,
// DELETE, IMPORT, EXPORT, matching the actionAt cases.
const juce::Rectangle<int> actionRects[] { { 834, 427, 186, 34 }, { 834, 468, 186, 30 }, { 834, 503, 186, 30 }, { 834, 538, 90, 30 }, { 930, 538, 90, 30 }, { 834, 573, 90, 30 }, { 930, 573, 90, 30 } };
} // namespace

TEST (PresetBrowserPopup, BrowserFollowsTheWindowScaleAndStaysInside)
{
    // Half size, smaller than half, extra width, extra height, design size, and about one and a
    // half times the design size.
    const juce::Point<int> sizes[] { { 836, 476 }, { 669, 380 }, { 1000, 476 }, { 836, 700 }, { 1672, 951 }, { 2508, 1427 } };

    for (const auto size : sizes)
    {
        ScaledWindow window;
        window.setSize (size.x, size.y);
        window.selector.openBrowser();
        auto* popup = window.selector.getBrowserPopup();
        ASSERT_NE (popup, nullptr);
        EXPECT_EQ (popup->getParentComponent(), &window);

        // The 0.01 pixel margin absorbs float rounding of the mapped edges.
        const auto bounds = window.getLocalBounds().toFloat().expanded (0.01f);
        for (const auto& rect : actionRects)
            EXPECT_TRUE (bounds.contains (window.inWindow (rect)))
                << size.toString() << ": action " << window.inWindow (rect).toString() << " outside";
        EXPECT_TRUE (bounds.contains (window.inWindow (popup->getLocalBounds())))
            << size.toString() << ": popup " << window.inWindow (popup->getLocalBounds()).toString();

        // Same scale as the frame, and still right under the strip.
        const auto strip = window.getLocalArea (&window.selector, window.selector.getLocalBounds().toFloat());
        const auto panel = window.inWindow (popup->getLocalBounds());
        // The popup is 1052 design pixels wide and sits 8 scaled pixels below the strip's bottom,
        // within one window pixel.
        EXPECT_NEAR (panel.getWidth(), 1052.0f * window.scale, 0.01f) << size.toString();
        EXPECT_NEAR (panel.getY(), strip.getBottom() + 8.0f * window.scale, 1.0f) << size.toString();

        // Clicks arrive in popup coordinates, so the design-pixel hit tests still hold.
        EXPECT_EQ (Popup::actionAt (popup->getLocalPoint (&window, window.inWindow (actionRects[4]).getCentre()).toInt()),
                   "DELETE");
    }
}

TEST (PresetBrowserPopup, UnscaledPlacementIsUnchangedAndAResizeWhileOpenPlacesItAgain)
{
    ScaledWindow window;
    window.setSize (1672, 951);
    window.selector.openBrowser();
    auto* popup = window.selector.getBrowserPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_TRUE (popup->getTransform().isIdentity());
    // Unscaled, the popup's top is 30 + 32 + 8 = 70 and its right edge is 608 + 1052 = 1660, 12 px
    // inside the window.
    EXPECT_EQ (popup->getBoundsInParent(), juce::Rectangle<int> (608, 70, 1052, 660));

    window.setSize (836, 476);
    // The resize keeps the same popup open rather than replacing it, and its new placement keeps
    // every action inside the smaller window.
    ASSERT_EQ (window.selector.getBrowserPopup(), popup);
    const auto bounds = window.getLocalBounds().toFloat().expanded (0.01f);
    for (const auto& rect : actionRects)
        EXPECT_TRUE (bounds.contains (window.inWindow (rect))) << window.inWindow (rect).toString();
}
