/*
 * Draws and handles input for the preset browser popup at fixed design pixel positions: a toolbar,
 * a collections column, the preset list, a details column with action buttons, and a status line.
 * paint draws a raised rounded body and then calls the five section painters in order. Each
 * painter reads the selector's entries, filters and selection afresh, so the popup keeps only a
 * reference to its selector. mouseUp tests regions in a fixed order (close mark, collection rows,
 * list body, action buttons), and the first hit wins. Hits are reported back as selector calls or
 * as optional callbacks. Hit testing and painting share the constants in the anonymous namespace,
 * so a moved area must change in both places.
 */
#include "ui_kit/presets/PresetSelectorBrowserPopup.h"

#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

#include <algorithm>
#include <cmath>

namespace harrowvane::ui_velmar::controls
{
namespace
{
// One details-column button: the area serves both for drawing and for hit testing. drawnLabel is
// what fits on the button, and reportedLabel is the word mouseUp dispatches on.
struct ActionButton
{
    juce::Rectangle<int> area;
    // Shown on the button; may be shortened, as "DUPL." is.
    const char* drawnLabel;
    // Returned by actionAt and compared in mouseUp, so changing it without changing mouseUp's
    // strings disconnects the button.
    const char* reportedLabel;
};

// Must match the array's entry count, because paintDetails loops up to it.
constexpr int numActions = 7;
// The areas do not overlap, so the array order does not affect hit testing. paintDetails does
// treat index 0 as LOAD and gives it the accent style, so LOAD must stay first.
const ActionButton actionButtons[numActions] {
    { { 834, 427, 186, 34 }, "LOAD", "LOAD" },
    { { 834, 468, 186, 30 }, "SAVE AS", "SAVE AS" },
    { { 834, 503, 186, 30 }, "RENAME", "RENAME" },
    { { 834, 538, 90, 30 }, "DUPL.", "DUPLICATE" },
    { { 930, 538, 90, 30 }, "DELETE", "DELETE" },
    { { 834, 573, 90, 30 }, "IMPORT", "IMPORT" },
    { { 930, 573, 90, 30 }, "EXPORT", "EXPORT" },
};

// Tested first in mouseUp and drawn as the "X" in paintToolbar.
const juce::Rectangle<int> closeMarkArea { 1008, 20, 28, 34 };

// Collection rows: 34 high at a 40-pixel pitch; the 6 pixels between rows do nothing.
constexpr int collectionRowLeft = 16;
// Exclusive, so x 224 already misses; mouseUp tests with x < collectionRowRight.
constexpr int collectionRowRight = 224; // exclusive
// Row r starts at collectionRowTop + r * collectionRowPitch, so row 2 starts at y 172 and ends at
// y 205.
constexpr int collectionRowTop = 92;
constexpr int collectionRowPitch = 40;
// Added to a row's top for the inclusive bottom: top + 33 gives 34 lines.
constexpr int collectionRowLastY = 33; // inclusive offset of a row's last line
// The same count drives the collection painter and the click test;
// PresetSelector::collectionForRow must accept rows 0 to 4.
constexpr int numCollectionRows = 5;

// List body in popup coordinates, edges inclusive.
constexpr int listLeft = 238;
// Inclusive, and matches the 239..807 span of the row boxes drawn in paintList.
constexpr int listRight = 807;
constexpr int listTop = 104;
// Inclusive, so the body covers y 104 to 617.
constexpr int listBottom = 617;
// listBottom - listTop + 1 = 617 - 104 + 1 = 514; shownRowCount divides this by the row height.
constexpr int listBodyHeight = 514;

// Tag chips in the details column.
constexpr int chipLeft = 834;
// Right edge no chip may pass; it also caps a single chip's width at 1020 - 834 = 186.
constexpr int chipRightLimit = 1020;
// Horizontal space between neighbouring chips.
constexpr int chipGap = 6;

// Moves the rectangle in by half a pixel and shrinks it by one, so a 1-pixel stroke lands on the
// rectangle's outermost pixels instead of straddling two. Example: {10, 20, 100, 30} gives {10.5,
// 20.5, 99, 29}. Sizes under one clamp to zero rather than going negative.
juce::Rectangle<float> pixelAligned (juce::Rectangle<int> r)
{
    return { (float) r.getX() + 0.5f, (float) r.getY() + 0.5f,
             (float) std::max (r.getWidth() - 1, 0), (float) std::max (r.getHeight() - 1, 0) };
}

// Text area with 10 pixels trimmed from each side. A width under 20 gives zero, so no negative
// width reaches drawText.
juce::Rectangle<int> textInset (juce::Rectangle<int> r)
{
    return { r.getX() + 10, r.getY(), std::max (r.getWidth() - 20, 0), r.getHeight() };
}

// Rounds the measured width up and adds one pixel of slack. Example: 37.2 gives 38 + 1 = 39, so
// the boxes sized from it never cut the text by a fraction of a pixel.
int textWidth (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text)) + 1;
}

// "All" stands for an empty filter as well as for the word itself.
juce::String filterLabel (const juce::String& filter)
{
    // Trimming is used only for the test. Any other value is returned untrimmed, so " Bass " is
    // shown with its spaces.
    const auto trimmed = filter.trim();
    return trimmed.isEmpty() || trimmed.equalsIgnoreCase ("All") ? juce::String ("All") : filter;
}

// Whole rows only. With a row height of 34, 514 / 34 = 15 rows (510 pixels), which leaves 4 pixels
// at the bottom that show and pick nothing. A zero or negative height gives 0 rows instead of
// dividing by zero.
int shownRowCount (int rowHeight)
{
    return rowHeight > 0 ? listBodyHeight / rowHeight : 0;
}
} // namespace

// Members are initialised in declaration order, selector before focusKeeper, and the focus keeper
// is given this popup.
PresetSelector::BrowserPopup::BrowserPopup (PresetSelector& owner) : selector (owner), focusKeeper (*this)
{
    // Needed for keyPressed to receive Escape.
    setWantsKeyboardFocus (true);
}

//==============================================================================
juce::String PresetSelector::BrowserPopup::actionAt (juce::Point<int> position)
{
    // First match wins. A miss returns an empty string, which matches none of mouseUp's action
    // names, so the click does nothing.
    for (const auto& button : actionButtons)
        if (button.area.contains (position))
            return button.reportedLabel;
    return {};
}

// The rectangle test repeats the list body bounds, so the method also stands alone, as
// mouseDoubleClick uses it.
int PresetSelector::BrowserPopup::listRowIdAt (juce::Point<int> position) const
{
    if (position.x < listLeft || position.x > listRight || position.y < listTop || position.y > listBottom)
        return -1;

    // Read from the style tokens on each call, so it always agrees with the row height paintList
    // draws with.
    const auto rowHeight = style::presetBrowserTokens().rowHeight;
    if (rowHeight <= 0)
        return -1;

    // Only rows that are drawn answer: the last few pixels of the body lie below the last shown
    // row, and a click there must not pick an entry the user cannot see.
    const auto row = (position.y - listTop) / rowHeight;
    // Position in this list equals the drawn row index, because paintList draws visibleEntries in
    // the same order. Example: with row height 34, y 150 gives (150 - 104) / 34 = 1, the second
    // id.
    const auto ids = selector.visiblePresetIds();
    // The row must also exist: with 3 visible presets, a click in row 5 returns -1.
    if (row >= shownRowCount (rowHeight) || row >= (int) ids.size())
        return -1;
    return ids[(size_t) row];
}

// Acts on release. Each region returns once it is hit, so a point is handled by at most one
// region, in this order.
void PresetSelector::BrowserPopup::mouseUp (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();

    // Checked before anything else; the close mark sits in the toolbar and overlaps no other area.
    if (closeMarkArea.contains (position))
    {
        selector.closeBrowser();
        return;
    }

    // A click between rows, for example at y 206 to 211 under row 2, matches no row. It then falls
    // through to the later tests, none of which reach an x below 224, so it does nothing.
    if (position.x >= collectionRowLeft && position.x < collectionRowRight)
    {
        for (int row = 0; row < numCollectionRows; ++row)
        {
            const auto top = collectionRowTop + row * collectionRowPitch;
            if (position.y >= top && position.y <= top + collectionRowLastY)
            {
                selector.setCollection (PresetSelector::collectionForRow (row));
                // Repaints at once, because the collection highlight is drawn here.
                repaint();
                return;
            }
        }
    }

    // Any click in the list body ends handling here, even on empty space below the rows, so it can
    // never also trigger an action button.
    if (position.x >= listLeft && position.x <= listRight && position.y >= listTop && position.y <= listBottom)
    {
        // A miss (-1) leaves the current selection unchanged.
        if (const auto id = listRowIdAt (position); id >= 0)
            selector.selectPreset (id);
        return;
    }

    // Only clicks that missed every area above get this far; an empty action falls through every
    // branch below.
    const auto action = actionAt (position);
    // Callbacks are optional; an unset one is skipped instead of being invoked.
    auto run = [] (const std::function<void()>& callback) {
        if (callback)
            callback();
    };

    // LOAD is the only action handled by the selector directly, and it uses the current selection.
    // The others are left to the host through its callbacks.
    if (action == "LOAD")
        selector.loadPreset (selector.getSelectedId());
    else if (action == "SAVE AS")
        run (selector.onSaveAs);
    else if (action == "RENAME")
        run (selector.onRename);
    else if (action == "DUPLICATE")
        run (selector.onDuplicate);
    else if (action == "DELETE")
        run (selector.onDelete);
    else if (action == "IMPORT")
        run (selector.onImport);
    else if (action == "EXPORT")
        run (selector.onExport);
}

// A double click also produces mouseUp events, so the row is already selected by the time this
// runs; selecting again here makes load act on the row under the pointer.
void PresetSelector::BrowserPopup::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Double clicks outside the shown rows are ignored, including the collections and action
    // areas.
    const auto id = listRowIdAt (event.getPosition());
    if (id < 0)
        return;

    auto& owner = selector; // loading deletes this popup
    // Selection comes before loading, so the selector's selected id and loaded preset agree.
    owner.selectPreset (id);
    owner.loadPreset (id);
}

bool PresetSelector::BrowserPopup::keyPressed (const juce::KeyPress& key)
{
    // Only a plain Escape closes; Escape with a modifier falls through as unhandled.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown())
    {
        selector.closeBrowser();
        return true;
    }
    // Returning false leaves every other key unhandled, so JUCE offers it to the parent
    // components.
    return false;
}

void PresetSelector::BrowserPopup::parentSizeChanged()
{
    // Nothing happens while the browser is reported closed; otherwise the selector's show routine
    // places and sizes the popup again.
    if (selector.isBrowserOpen())
        selector.showBrowserPopup();
}

//==============================================================================
juce::Rectangle<int> PresetSelector::BrowserPopup::toolbarFilterBox (const juce::Font& font)
{
    // The box's right edge stays at x 318 and its width stays between 38 and 180.
    constexpr int right = 318, minimumWidth = 38, widestBox = 180;
    // The 20 matches textInset's two 10-pixel margins. Example: a word measuring 50 gives 70, so
    // the box is {248, 20, 70, 34}.
    const auto w = juce::jlimit (minimumWidth, widestBox, textWidth (font, "FILTER") + 20);
    // Same top and height as the other toolbar boxes.
    return { right - w, 20, w, 34 };
}

int PresetSelector::BrowserPopup::tagChipWidth (const juce::Font& font, const juce::String& tag)
{
    // The 20 matches the chip's two 10-pixel text margins. The width is at least 42 and at most
    // 186, the details column's width.
    return juce::jlimit (42, chipRightLimit - chipLeft, textWidth (font, tag) + 20);
}

// Shared style for all toolbar boxes. Highlighted swaps fill, outline and text to accent colours;
// every call in paintToolbar passes false.
void PresetSelector::BrowserPopup::drawToolbarBox (juce::Graphics& g, juce::Rectangle<int> area,
                                                   const juce::String& text, bool highlighted)
{
    const auto& colours = style::palette();
    // pixelAligned is used for the outline, while the text keeps the integer area.
    const auto box = pixelAligned (area);

    g.setColour (highlighted ? colours.accent.withAlpha (0.2f) : colours.headerFill);
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (highlighted ? colours.accent : colours.outline);
    g.drawRoundedRectangle (box, 4.0f, 1.0f);
    g.setColour (highlighted ? colours.accent : colours.textSecondary);
    // The final true lets JUCE shorten text that does not fit, adding an ellipsis.
    g.drawText (text, textInset (area), juce::Justification::centred, true);
}

void PresetSelector::BrowserPopup::paint (juce::Graphics& g)
{
    const auto& colours = style::palette();
    const auto radius = (float) style::surfaceRadii().panelRadius;
    // The whole popup bounds, aligned so the 1-pixel outline sits on the outermost pixels.
    const auto body = pixelAligned (getLocalBounds());

    g.setColour (colours.surfaceRaised);
    // The body is filled first; every section is painted on top of it.
    g.fillRoundedRectangle (body, radius);
    g.setColour (colours.outline);
    g.drawRoundedRectangle (body, radius, 1.0f);

    // The sections do not overlap, so their order matters only for the shared font and colour
    // state each one sets for itself.
    paintToolbar (g);
    paintCollections (g);
    paintList (g);
    paintDetails (g);
    paintStatus (g);
}

void PresetSelector::BrowserPopup::paintToolbar (juce::Graphics& g)
{
    const auto& colours = style::palette();
    g.setFont (style::uiFont (style::typography().listTextSize));

    // FILTER keeps its right edge and grows to the left as far as its word needs, taking the room
    // from the search box, so the word is never cut to an ellipsis.
    const auto filterBox = toolbarFilterBox (g.getCurrentFont());
    const auto& search = selector.getSearchText();
    // The search box runs from x 16 to 10 pixels left of the FILTER box. With the box at x 248,
    // its width is 248 - 10 - 16 = 222. Empty search text shows the placeholder.
    drawToolbarBox (g, { 16, 20, filterBox.getX() - 10 - 16, 34 }, search.isEmpty() ? juce::String ("Search presets") : search, false);
    drawToolbarBox (g, filterBox, "FILTER", false);
    // filterLabel shows "All" for an empty or whitespace-only filter.
    drawToolbarBox (g, { 338, 20, 150, 34 }, "Category: " + filterLabel (selector.getCategoryFilter()), false);
    drawToolbarBox (g, { 504, 20, 146, 34 }, "Author: " + filterLabel (selector.getAuthorFilter()), false);
    // Sort order 0 shows A -> Z; any other value shows Z -> A.
    drawToolbarBox (g, { 662, 20, 150, 34 }, selector.getSortOrder() == 0 ? "Sort: A -> Z" : "Sort: Z -> A", false);

    g.setColour (colours.textSecondary);
    // Drawn in the same area mouseUp tests for closing.
    g.drawText ("X", closeMarkArea, juce::Justification::centred, true);
}

void PresetSelector::BrowserPopup::paintCollections (juce::Graphics& g)
{
    const auto& colours = style::palette();
    const auto& type = style::typography();
    // The dividing line comes from the tokens' area, while the rows use the fixed constants shared
    // with mouseUp.
    const auto area = style::presetBrowserTokens().collectionsArea;

    g.setColour (colours.outline);
    g.drawVerticalLine (area.getRight(), (float) area.getY(), (float) area.getBottom());

    g.setColour (colours.textSecondary);
    g.setFont (style::uiFont (type.browserHeadingSize, style::FontWeight::bold));
    g.drawText ("COLLECTIONS", juce::Rectangle<int> { 16, 72, 208, 20 }, juce::Justification::centredLeft, true);

    g.setFont (style::uiFont (type.listTextSize));
    for (int row = 0; row < numCollectionRows; ++row)
    {
        const auto collection = PresetSelector::collectionForRow (row);
        const bool selected = collection == selector.getCollection();
        const auto y = collectionRowTop + row * collectionRowPitch;
        // Row box 207 by 33 at half-pixel offsets: x 16 to 223, matching the click span of
        // collectionRowLeft to collectionRowRight.
        const juce::Rectangle<float> box { 16.5f, (float) y + 0.5f, 207.0f, 33.0f };

        if (selected)
        {
            g.setColour (colours.accent.withAlpha (0.18f));
            g.fillRoundedRectangle (box, 4.0f);
            g.setColour (colours.accent);
            g.drawRoundedRectangle (box, 4.0f, 1.0f);
        }
        else
        {
            g.setColour (colours.headerFill.withAlpha (0.12f));
            g.fillRoundedRectangle (box, 4.0f);
        }

        // Counts across all entries, not only the visible ones, so a collection's number does not
        // change with the search or the filters. It is counted again for each row on every paint.
        const auto count = std::count_if (selector.getEntries().begin(), selector.getEntries().end(),
                                          [collection] (const Entry& e) { return belongsToCollection (e, collection); });

        const juce::Rectangle<int> textArea { 30, y, 180, 34 };
        g.setColour (selected ? colours.accent : colours.textPrimary);
        g.drawText (PresetSelector::collectionName (collection), textArea, juce::Justification::centredLeft, true);
        // Name and count share the same area; one is aligned left and the other right.
        g.drawText (juce::String ((int) count), textArea, juce::Justification::centredRight, true);
    }
}

void PresetSelector::BrowserPopup::paintList (juce::Graphics& g)
{
    const auto& colours = style::palette();
    const auto& type = style::typography();
    const auto& tokens = style::presetBrowserTokens();
    const auto area = tokens.listArea;

    g.setColour (colours.outline);
    g.drawVerticalLine (area.getRight(), (float) area.getY(), (float) area.getBottom());
    // The rule under the column headings sits at listTop, the first pixel row of the clickable
    // body.
    g.drawHorizontalLine (listTop, (float) area.getX(), (float) area.getRight());

    g.setColour (colours.textTertiary);
    g.setFont (style::uiFont (type.browserSmallSize, style::FontWeight::bold));
    g.drawText ("PRESET NAME", juce::Rectangle<int> { 302, 70, 188, 34 }, juce::Justification::centredLeft, true);
    g.drawText ("CATEGORY", juce::Rectangle<int> { 500, 70, 96, 34 }, juce::Justification::centredLeft, true);
    g.drawText ("AUTHOR", juce::Rectangle<int> { 602, 70, 98, 34 }, juce::Justification::centredLeft, true);
    g.drawText ("MODE", juce::Rectangle<int> { 714, 70, 80, 34 }, juce::Justification::centredLeft, true);

    // The same token listRowIdAt reads, so drawn rows and click rows line up.
    const auto rh = tokens.rowHeight;
    const auto visible = selector.visibleEntries();
    // Limited both by the number of entries and by the whole rows that fit; entries beyond that
    // are not drawn and cannot be clicked.
    const auto rows = std::min ((int) visible.size(), shownRowCount (rh));

    g.setFont (style::uiFont (type.listTextSize));
    for (int i = 0; i < rows; ++i)
    {
        const auto& entry = *visible[(size_t) i];
        const auto y = listTop + i * rh;
        // Inset by one pixel at top and bottom, so neighbouring row boxes leave a 2-pixel gap. x
        // 239 to 807 matches the list body's inclusive edges.
        const juce::Rectangle<float> box { 239.0f, (float) (y + 1), 568.0f, (float) std::max (rh - 2, 0) };

        // The selection highlight follows the selected id. The accent name colour below follows
        // isCurrentEntry, so a row can show either mark, or both.
        if (entry.id == selector.getSelectedId())
        {
            g.setColour (colours.accent.withAlpha (0.22f));
            g.fillRoundedRectangle (box, 4.0f);
            g.setColour (colours.accent.withAlpha (0.7f));
            g.drawRoundedRectangle (box, 4.0f, 1.0f);
        }
        else
        {
            g.setColour (colours.headerFill.withAlpha (0.2f));
            g.fillRoundedRectangle (box, 4.0f);
        }

        if (entry.favourite)
        {
            g.setColour (colours.accent);
            // Favourite marker in its own narrow column, left of the name.
            g.drawText ("*", juce::Rectangle<int> { 256, y, 28, rh }, juce::Justification::centred, true);
        }

        // The name is in accent for the entry the selector reports as current.
        g.setColour (selector.isCurrentEntry (entry) ? colours.accent : colours.textPrimary);
        g.drawText (entry.name, juce::Rectangle<int> { 302, y, 188, rh }, juce::Justification::centredLeft, true);

        g.setColour (colours.textSecondary);
        g.drawText (entry.category, juce::Rectangle<int> { 500, y, 96, rh }, juce::Justification::centredLeft, true);
        g.drawText (entry.author, juce::Rectangle<int> { 602, y, 98, rh }, juce::Justification::centredLeft, true);
        // The column x positions match the headings drawn above.
        g.drawText (entry.mode, juce::Rectangle<int> { 714, y, 80, rh }, juce::Justification::centredLeft, true);
    }
}

void PresetSelector::BrowserPopup::paintDetails (juce::Graphics& g)
{
    const auto& colours = style::palette();
    const auto& type = style::typography();
    // May be null when nothing is selected; every field read below is guarded by this check.
    const auto* entry = selector.selectedEntry();

    g.setColour (colours.textPrimary);
    g.setFont (style::uiFont (type.browserHeadingSize, style::FontWeight::bold));
    g.drawText (entry != nullptr ? entry->name : juce::String ("No Preset"),
                juce::Rectangle<int> { 834, 96, 186, 30 }, juce::Justification::centredLeft, true);

    g.setFont (style::uiFont (type.browserSmallSize));
    g.setColour (colours.textSecondary);
    // No selection gives an empty subtitle line instead of a placeholder.
    g.drawText (entry != nullptr ? entry->category + "  -  " + entry->mode : juce::String(),
                juce::Rectangle<int> { 834, 126, 186, 24 }, juce::Justification::centredLeft, true);

    // Drawn with or without a selection; only its curve strength changes.
    paintPreviewCard (g, entry != nullptr);

    if (entry != nullptr)
    {
        // One details row: the label starts at x 834 and the value at x 906 in a 114-wide column.
        // labelWidth is 72 at every call, which ends the label area at x 906.
        auto labelled = [&g, &colours] (const char* label, int labelWidth, const juce::String& value, int y) {
            g.setColour (colours.textTertiary);
            g.drawText (label, juce::Rectangle<int> { 834, y, labelWidth, 24 }, juce::Justification::centredLeft, true);
            g.setColour (colours.textPrimary);
            g.drawText (value, juce::Rectangle<int> { 906, y, 114, 24 }, juce::Justification::centredLeft, true);
        };

        labelled ("Author", 72, entry->author, 240);

        g.setColour (colours.textTertiary);
        g.drawText ("Description", juce::Rectangle<int> { 834, 272, 186, 20 }, juce::Justification::centredLeft, true);
        g.setColour (colours.textSecondary);
        // Wrapped to at most two lines within 44 pixels.
        g.drawFittedText (entry->description, juce::Rectangle<int> { 834, 294, 186, 44 }, juce::Justification::topLeft, 2);

        // Chips are laid out left to right from x 834 on a single line.
        int x = chipLeft;
        for (const auto& tag : entry->tags)
        {
            // Uses the current font, which is still browserSmallSize from the subtitle, so
            // measuring and drawing agree.
            const auto w = tagChipWidth (g.getCurrentFont(), tag);
            // Stops at the first tag that does not fit, so a later, shorter tag is not tried.
            // Example: widths 60 and 70 end at 970; a third chip of 60 would end at 1036, past
            // 1020.
            if (x + w > chipRightLimit)
                break;

            // The chip's outline is aligned like pixelAligned, 22 pixels tall at y 346.
            const juce::Rectangle<float> chip { (float) x + 0.5f, 346.5f, (float) std::max (w - 1, 0), 21.0f };
            g.setColour (colours.headerFill);
            g.fillRoundedRectangle (chip, 4.0f);
            g.setColour (colours.outline);
            g.drawRoundedRectangle (chip, 4.0f, 1.0f);
            g.setColour (colours.textSecondary);
            // Text inset 10 pixels each side, matching the 20 added in tagChipWidth.
            g.drawText (tag, juce::Rectangle<int> { x + 10, 346, std::max (w - 20, 0), 22 }, juce::Justification::centred, true);
            x += w + chipGap;
        }

        labelled ("Created", 72, entry->created, 374);
        labelled ("Modified", 72, entry->modified, 398);
    }

    // Buttons are drawn whether or not a preset is selected, so LOAD also works without a
    // selection, using whatever id getSelectedId returns.
    for (int i = 0; i < numActions; ++i)
    {
        const auto& button = actionButtons[i];
        const bool isLoad = i == 0;
        const auto box = pixelAligned (button.area);

        g.setColour (isLoad ? colours.accent.withAlpha (0.2f) : colours.headerFill);
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (isLoad ? colours.accent : colours.outline);
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
        g.setColour (isLoad ? colours.accent : colours.textSecondary);
        // Draws the short label. mouseUp dispatches on reportedLabel through actionAt.
        g.drawText (button.drawnLabel, textInset (button.area), juce::Justification::centred, true);
    }
}

void PresetSelector::BrowserPopup::paintPreviewCard (juce::Graphics& g, bool hasSelection)
{
    const auto& colours = style::palette();
    const auto& tokens = style::presetBrowserTokens();
    const auto card = tokens.previewCard;
    const auto x = card.getX();
    const auto y = card.getY();
    const auto w = card.getWidth();
    const auto h = card.getHeight();

    const auto box = pixelAligned (card);
    g.setColour (tokens.previewCardFill);
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (colours.outline);
    g.drawRoundedRectangle (box, 5.0f, 1.0f);

    // Inner plot area: 12-pixel side margins and 16 pixels above and below. Clamped so a small
    // card yields no negative sizes.
    const auto iw = std::max (w - 24, 0);
    const auto ih = std::max (h - 32, 0);
    g.setColour (tokens.previewGridColour);
    for (int k = 1; k <= 3; ++k)
    {
        // Three vertical lines at quarters of the inner width, using integer division. Example: iw
        // 162 puts them at +40, +81 and +121 from x + 12.
        const auto gx = (float) (x + 12 + (k * iw) / 4);
        g.drawLine (gx, (float) (y + 16), gx, (float) (y + 16 + ih));
    }
    // One horizontal line at half the inner height.
    const auto gy = (float) (y + 16 + ih / 2);
    g.drawLine ((float) (x + 12), gy, (float) (x + 12 + iw), gy);

    juce::Path curve;
    // A fixed decorative line. It starts 10 pixels above the plot bottom and ends at the plot's
    // right edge; the middle points are fixed offsets from the card's corner.
    curve.startNewSubPath ((float) (x + 12), (float) (y + 16 + ih - 10));
    curve.lineTo ((float) (x + 48), (float) (y + 44));
    curve.lineTo ((float) (x + 84), (float) (y + 38));
    curve.lineTo ((float) (x + 128), (float) (y + 50));
    curve.lineTo ((float) (x + 12 + iw), (float) (y + 34));
    // Dimmed to 0.35 alpha when no preset is selected.
    g.setColour (tokens.previewCurveColour.withAlpha (hasSelection ? 0.95f : 0.35f));
    g.strokePath (curve, juce::PathStrokeType (1.5f));

    g.setColour (colours.textTertiary);
    g.setFont (style::uiFont (style::typography().browserSmallSize));
    // Heading in the card's top 16 pixels, above the plot area.
    g.drawText ("PLUGIN PREVIEW", juce::Rectangle<int> { x + 10, y, std::max (w - 20, 0), 16 },
                juce::Justification::centredLeft, true);
}

void PresetSelector::BrowserPopup::paintStatus (juce::Graphics& g)
{
    const auto& colours = style::palette();
    // 16-pixel margins left and right; the count is aligned left and "Loaded" right in the same
    // area.
    const auto status = style::presetBrowserTokens().statusArea.reduced (16, 0);

    g.setFont (style::uiFont (style::typography().browserSmallSize));
    g.setColour (colours.textSecondary);
    // Counts every visible preset, including ones beyond the rows that fit in the list.
    g.drawText (juce::String ((int) selector.visiblePresetIds().size()) + " presets", status,
                juce::Justification::centredLeft, true);

    // "Loaded" appears only when the selected entry is also the current one; selecting another row
    // hides it.
    if (const auto* entry = selector.selectedEntry(); entry != nullptr && selector.isCurrentEntry (*entry))
    {
        g.setColour (colours.accent);
        g.drawText ("Loaded", status, juce::Justification::centredRight, true);
    }
}
} // namespace harrowvane::ui_velmar::controls
