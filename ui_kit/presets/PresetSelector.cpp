/*
 * Draws the header's preset strip and keeps the preset browser's model: the entry list,
 * collection, category, author and search filters, sort order and selected id. setPresets cleans
 * incoming entries, and each filter setter moves the selection onto a visible entry when the old
 * one drops out. visibleEntries filters and sorts for the popup. Clicks on the strip map to zones
 * that fire callbacks or toggle the browser popup. The popup is created, scaled to the strip's
 * frame and placed on a host component. Callbacks that may delete this selector are guarded by
 * SafePointer checks before any member is touched again.
 */
#include "ui_kit/presets/PresetSelector.h"

#include "ui_kit/presets/PresetSelectorBrowserPopup.h"
#include "ui_kit/overlays/PopupHosting.h"
#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace harrowvane::ui_velmar::controls
{
namespace
{
// Strip layout in pixels: INIT takes 0 to 56, the main box starts at 64, each arrow is 34 wide at
// one end of the box, and the name text is inset 6 on each side.
constexpr int initWidth = 56;
constexpr int mainBoxX = 64;
constexpr int arrowWidth = 34;
constexpr int nameInset = 6;

juce::String trimmedOr (const juce::String& text, const char* placeholder)
{
    const auto trimmed = text.trim();
    return trimmed.isEmpty() ? juce::String (placeholder) : trimmed;
}

// Filling blanks with placeholders means the browser and search never see empty text. A search for
// "unknown" therefore also matches entries with no author.
void normalise (PresetSelector::Entry& entry)
{
    entry.name = trimmedOr (entry.name, "Untitled");
    entry.category = trimmedOr (entry.category, "Uncategorized");
    entry.author = trimmedOr (entry.author, "Unknown");
    entry.mode = trimmedOr (entry.mode, "Default");
    entry.description = trimmedOr (entry.description, "No description.");
    entry.created = trimmedOr (entry.created, "-");
    entry.modified = trimmedOr (entry.modified, "-");

    juce::StringArray tags;
    for (const auto& tag : entry.tags)
        if (auto trimmed = tag.trim(); trimmed.isNotEmpty())
            tags.add (trimmed);
    entry.tags = std::move (tags);
}

// An empty filter or "All" in any case lets everything through.
bool passesTextFilter (const juce::String& filter, const juce::String& value)
{
    const auto trimmed = filter.trim();
    if (trimmed.isEmpty() || trimmed.equalsIgnoreCase ("All"))
        return true;
    return value.equalsIgnoreCase (trimmed);
}

// This is a case-insensitive substring test over the text fields and tags; created, modified and
// the id are not searched.
bool containsSearch (const PresetSelector::Entry& entry, const juce::String& text)
{
    if (entry.name.containsIgnoreCase (text) || entry.category.containsIgnoreCase (text)
        || entry.author.containsIgnoreCase (text) || entry.mode.containsIgnoreCase (text)
        || entry.description.containsIgnoreCase (text))
        return true;

    for (const auto& tag : entry.tags)
        if (tag.containsIgnoreCase (text))
            return true;
    return false;
}
} // namespace

PresetSelector::PresetSelector() = default;

PresetSelector::~PresetSelector()
{
    // The owner may still be listening for the close, so it runs before any member goes.
    closeBrowser();
}

//==============================================================================
void PresetSelector::setPresets (std::vector<Entry> newEntries)
{
    // Every current flag is cleared and the lowest non-negative id among the flagged entries is
    // remembered. If ids 7 and 3 are both flagged, only 3 stays current.
    auto currentId = std::numeric_limits<int>::max();
    for (auto& entry : newEntries)
    {
        normalise (entry);
        if (entry.isCurrent && entry.id >= 0)
        {
            entry.isCurrent = false;
            currentId = std::min (currentId, entry.id);
        }
    }

    if (currentId != std::numeric_limits<int>::max())
    {
        for (auto& entry : newEntries)
        {
            // When ids repeat, only the first entry with that id gets the flag back.
            if (entry.id == currentId)
            {
                entry.isCurrent = true;
                break;
            }
        }
    }

    entries = std::move (newEntries);

    // A previous selection is kept whenever its id still exists; filters are not tested here.
    if (findEntry (selectedId) == nullptr)
    {
        selectedId = -1;
        for (const auto& entry : entries)
        {
            // With no selection left, the current entry is preferred even if the filters hide it;
            // failing that, the first visible entry is used, or -1 when none is visible.
            if (entry.isCurrent && entry.id >= 0)
            {
                selectedId = entry.id;
                break;
            }
        }

        if (findEntry (selectedId) == nullptr)
        {
            const auto visible = visiblePresetIds();
            selectedId = visible.empty() ? -1 : visible.front();
        }
    }

    repaintBrowser();
}

void PresetSelector::setCurrentPreset (int index, int count, const juce::String& name)
{
    currentIndex = index;
    // Storing a negative count as 0 makes displayText fall back to its placeholder.
    presetCount = std::max (count, 0);
    currentName = name;
    repaint();
    repaintBrowser();
}

void PresetSelector::setCollection (int newCollection)
{
    collection = newCollection;
    fixSelectionAfterFilterChange();
}

void PresetSelector::setCategoryFilter (const juce::String& category)
{
    categoryFilter = category.trim();
    fixSelectionAfterFilterChange();
}

void PresetSelector::setAuthorFilter (const juce::String& author)
{
    authorFilter = author.trim();
    fixSelectionAfterFilterChange();
}

void PresetSelector::setSearchText (const juce::String& text)
{
    searchText = text;
    fixSelectionAfterFilterChange();
}

// Any non-zero value sorts Z to A.
void PresetSelector::setSortDescending (int newSortOrder)
{
    sortOrder = newSortOrder;
    repaintBrowser();
}

void PresetSelector::fixSelectionAfterFilterChange()
{
    const auto* selected = findEntry (selectedId);
    // The selection moves to the first entry in the sorted visible order, or to -1 when nothing
    // passes.
    if (selected == nullptr || ! matchesFilters (*selected))
    {
        const auto visible = visiblePresetIds();
        selectedId = visible.empty() ? -1 : visible.front();
    }
    repaintBrowser();
}

void PresetSelector::selectPreset (int id)
{
    const auto* entry = findEntry (id);
    // An unknown or filtered-out id leaves the selection unchanged.
    if (entry == nullptr || ! matchesFilters (*entry))
        return;

    selectedId = id;
    repaintBrowser();
}

void PresetSelector::loadPreset (int id)
{
    if (findEntry (id) == nullptr)
        return;

    // onLoad may delete this selector, so the browser is closed only if it still exists.
    juce::Component::SafePointer<PresetSelector> safeThis (this);
    if (onLoad)
        onLoad (id);

    if (safeThis != nullptr)
        closeBrowser();
}

//==============================================================================
juce::String PresetSelector::displayText() const
{
    // For example, index 4 of 10 named "Pad" shows "05  Pad"; an index outside 0 to count - 1
    // shows the placeholder.
    if (presetCount > 0 && currentIndex >= 0 && currentIndex < presetCount)
        return formatPresetNumber (currentIndex) + "  " + currentName;
    return "--  No Preset";
}

bool PresetSelector::matchesFilters (const Entry& entry) const
{
    if (! belongsToCollection (entry, collection))
        return false;

    if (! passesTextFilter (categoryFilter, entry.category) || ! passesTextFilter (authorFilter, entry.author))
        return false;

    // Category and author are trimmed when set, but the search text is stored raw and trimmed here
    // on every match.
    const auto search = searchText.trim();
    return search.isEmpty() || containsSearch (entry, search);
}

bool PresetSelector::belongsToCollection (const Entry& entry, int collectionToTest)
{
    if (entry.id < 0)
        return false;

    // Collections 1 and 2 compare against the source; 3 and 4 test the flags; 0 and any other
    // value accept every non-negative id.
    switch (collectionToTest)
    {
        case 1:
        case 2: return entry.source == collectionToTest;
        case 3: return entry.recent;
        case 4: return entry.favourite;
        default: return true;
    }
}

std::vector<const PresetSelector::Entry*> PresetSelector::visibleEntries() const
{
    struct Keyed
    {
        juce::String key;
        const Entry* entry;
    };

    std::vector<Keyed> keyed;
    for (const auto& entry : entries)
        if (matchesFilters (entry))
            keyed.push_back ({ entry.name.trim().toLowerCase(), &entry });

    const bool descending = sortOrder != 0;
    // Equal names are ordered by ascending id in both directions. For example, two "Bass" entries
    // with ids 9 and 2 list 2 first whether the sort is A to Z or Z to A.
    std::stable_sort (keyed.begin(), keyed.end(), [descending] (const Keyed& a, const Keyed& b) {
        // juce::String::compare works on character codes, never on the locale.
        const auto order = a.key.compare (b.key);
        if (order != 0)
            return descending ? order > 0 : order < 0;
        return a.entry->id < b.entry->id;
    });

    std::vector<const Entry*> result;
    result.reserve (keyed.size());
    for (const auto& k : keyed)
        result.push_back (k.entry);
    return result;
}

std::vector<int> PresetSelector::visiblePresetIds() const
{
    std::vector<int> ids;
    for (const auto* entry : visibleEntries())
        ids.push_back (entry->id);
    return ids;
}

const PresetSelector::Entry* PresetSelector::findEntry (int id) const
{
    if (id < 0)
        return nullptr;

    // This is a linear scan; with duplicate ids the first entry wins.
    for (const auto& entry : entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

const PresetSelector::Entry* PresetSelector::selectedEntry() const
{
    return findEntry (selectedId);
}

bool PresetSelector::isCurrentEntry (const Entry& entry) const
{
    // Because either test counts, a flagged entry and another whose id equals the strip index can
    // both count as current.
    return entry.isCurrent || entry.id == currentIndex;
}

juce::String PresetSelector::collectionName (int collectionToName)
{
    switch (collectionToName)
    {
        case 1: return "Factory";
        case 2: return "User";
        case 3: return "Recent";
        case 4: return "Favorites";
        default: return "All Presets";
    }
}

int PresetSelector::collectionForRow (int row)
{
    // Row 3 maps to collection 4 and row 4 to collection 3, so Favorites lists above Recent; rows
    // outside 0 to 4 give All Presets.
    static constexpr int rows[] { 0, 1, 2, 4, 3 };
    return row >= 0 && row < 5 ? rows[row] : 0;
}

juce::String PresetSelector::formatPresetNumber (int index)
{
    if (index < 0)
        return "--";

    // The 64-bit sum keeps the largest int from overflowing. Numbers below 10 get one leading
    // zero: 0 gives "01", 9 gives "10" and 99 gives "100".
    const auto number = (juce::int64) index + 1;
    return (number < 10 ? "0" : "") + juce::String (number);
}

//==============================================================================
void PresetSelector::openBrowser()
{
    if (browserOpen)
        return;

    // The flag is set before the popup and callbacks, so a re-entrant openBrowser returns at once.
    browserOpen = true;
    showBrowserPopup();

    // onBrowserOpening may delete this selector, so onBrowserOpened is reached only through a live
    // safeThis.
    juce::Component::SafePointer<PresetSelector> safeThis (this);
    if (onBrowserOpening)
        onBrowserOpening();
    if (safeThis != nullptr && onBrowserOpened)
        onBrowserOpened();
}

void PresetSelector::closeBrowser()
{
    // The early return applies only when the browser is neither flagged open nor holding a popup.
    if (! browserOpen && browserPopup == nullptr)
        return;

    const bool wasOpen = browserOpen;
    // The flag is cleared and the pointer moved out before the release, so a re-entrant
    // closeBrowser finds nothing left to do.
    browserOpen = false;

    overlays::releasePopup (std::move (browserPopup));

    // onBrowserClosed fires only when the browser was flagged open.
    if (wasOpen && onBrowserClosed)
        onBrowserClosed();
}

void PresetSelector::toggleBrowser()
{
    if (browserOpen)
        closeBrowser();
    else
        openBrowser();
}

void PresetSelector::setBrowserOpen (bool shouldBeOpen)
{
    if (shouldBeOpen)
        openBrowser();
    else
        closeBrowser();
}

juce::Component* PresetSelector::browserHost()
{
    // The host is the top-level component when that is not this strip, otherwise the grandparent,
    // the parent, or this strip itself.
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        return top;

    if (auto* parent = getParentComponent())
    {
        if (auto* grandParent = parent->getParentComponent())
            return grandParent;
        return parent;
    }
    return this;
}

void PresetSelector::showBrowserPopup()
{
    // closeBrowser hands the popup to releasePopup, so each opening after a close builds a new
    // one.
    if (browserPopup == nullptr)
        browserPopup = std::make_unique<BrowserPopup> (*this);

    auto* host = browserHost();
    overlays::attachPopup (*browserPopup, *host);

    const auto& tokens = style::presetBrowserTokens();

    // The header may sit inside a scaled frame (the editor draws its design-size layout through
    // a scale transform). The browser takes the same scale, and its position is worked out in
    // those design units, so that at any window size it keeps its proportions to the strip and
    // fits the window instead of spilling a full-size panel past the window's edges.
    float scale = 1.0f;
    if (host != this)
    {
        // Mapping a 100-unit horizontal step gives the host-to-strip scale. For example, points
        // landing at x 10 and x 60 give 0.5; a non-finite or near-zero result keeps 1.
        const auto origin = host->getLocalPoint (this, juce::Point<float> {});
        const auto unitX = host->getLocalPoint (this, juce::Point<float> { 100.0f, 0.0f });
        const auto measured = origin.getDistanceFrom (unitX) / 100.0f;
        if (std::isfinite (measured) && measured > 0.001f)
            scale = measured;
    }

    const auto strip = host->getLocalArea (this, getLocalBounds().toFloat());
    const auto stripBottom = strip.getBottom() / scale;
    // Floor keeps the integer centre (x + w / 2) of an unscaled strip exactly.
    const auto stripCentreX = (int) std::floor ((strip.getX() + strip.getWidth() * 0.5f) / scale);

    const bool hasParent = getParentComponent() != nullptr;
    // Without a parent, the host's width is not used; the theme's design width is taken instead.
    const int hostWidth = hasParent ? host->getWidth() : style::theme().designWidth;
    // Whole design pixels that fit inside the host, so the scaled panel never crosses its edge.
    const int width = (int) std::floor ((float) hostWidth / scale);

    const int margin = tokens.horizontalMargin;
    // The panel is centred under the strip but kept at least a margin from the left. For example,
    // with popupWidth 400, margin 8 and centre 300, x is 100. A width of 450 then pulls x back to
    // 450 - 408 = 42.
    int x = std::max (margin, stripCentreX - tokens.popupWidth / 2);
    if (hostWidth > 0 && width - (tokens.popupWidth + margin) < x)
        x = width - (tokens.popupWidth + margin);
    // When the panel cannot fit at all, it is pinned to the left margin.
    if (x < margin + 1)
        x = margin;

    const int y = juce::roundToInt (stripBottom) + tokens.selectorGap;

    // An unscaled frame gets the identity transform rather than a scale of 1.
    browserPopup->setTransform (scale == 1.0f ? juce::AffineTransform()
                                              : juce::AffineTransform::scale (scale));
    browserPopup->setBounds (x, y, tokens.popupWidth, tokens.popupHeight);

    browserPopup->setAlwaysOnTop (true);
    overlays::raisePopup (*browserPopup);
}

void PresetSelector::repaintBrowser()
{
    // Nothing is repainted while the browser is closed or has no popup.
    if (browserOpen && browserPopup != nullptr)
        browserPopup->repaint();
}

//==============================================================================
juce::Rectangle<int> PresetSelector::getInitArea() const
{
    // On a strip narrower than 56 pixels, INIT takes the whole width.
    return { 0, 0, std::min (initWidth, getWidth()), getHeight() };
}

juce::Rectangle<int> PresetSelector::getMainBoxArea() const
{
    return { mainBoxX, 0, std::max (0, getWidth() - mainBoxX), getHeight() };
}

juce::Rectangle<int> PresetSelector::getPreviousArrowArea() const
{
    // The previous arrow is clamped to the width left after mainBoxX, so it is empty on a very
    // narrow strip.
    return { mainBoxX, 0, std::clamp (getWidth() - mainBoxX, 0, arrowWidth), getHeight() };
}

juce::Rectangle<int> PresetSelector::getNextArrowArea() const
{
    const auto box = getMainBoxArea();
    // On a narrow box the two arrows overlap; mouseUp tests the previous arrow first.
    const auto width = std::min (arrowWidth, box.getWidth());
    return { box.getRight() - width, 0, width, getHeight() };
}

juce::Rectangle<int> PresetSelector::getNameArea() const
{
    const auto left = mainBoxX + arrowWidth;
    const auto right = getWidth() - arrowWidth;
    // The name area is the space between the arrows and shrinks to zero width when they meet.
    return { left, 0, std::max (0, right - left), getHeight() };
}

void PresetSelector::mouseUp (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();

    // Zones are tested in order and the first match wins; a click in the gap between INIT and the
    // box does nothing.
    if (getInitArea().contains (position))
    {
        if (onInit)
            onInit();
    }
    else if (getPreviousArrowArea().contains (position))
    {
        if (onPrevious)
            onPrevious();
    }
    else if (getNextArrowArea().contains (position))
    {
        if (onNext)
            onNext();
    }
    else if (getNameArea().contains (position))
    {
        toggleBrowser();
    }
}

//==============================================================================
void PresetSelector::drawBox (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill,
                              juce::Colour outlineColour, float radius)
{
    // Shrinking by half a pixel on each side puts the 1-pixel outline on pixel centres; sizes are
    // held at 0.
    const juce::Rectangle<float> box { area.getX() + 0.5f, area.getY() + 0.5f,
                                       std::max (area.getWidth() - 1.0f, 0.0f),
                                       std::max (area.getHeight() - 1.0f, 0.0f) };
    style::drawRecessedSurface (g, box, fill, radius);
    g.setColour (outlineColour);
    g.drawRoundedRectangle (box, radius, 1.0f);
}

void PresetSelector::paint (juce::Graphics& g)
{
    const auto& colours = style::palette();
    const auto& type = style::typography();
    const auto radius = (float) style::surfaceRadii().panelRadiusSmall;
    const int w = getWidth();
    const int h = getHeight();

    const auto initArea = getInitArea();
    drawBox (g, initArea.toFloat(), colours.headerFill, colours.outline, radius);
    g.setColour (colours.accent);
    g.setFont (style::uiFont (type.listTextSize, style::FontWeight::bold));
    g.drawText ("INIT", initArea, juce::Justification::centred, false);

    drawBox (g, getMainBoxArea().toFloat(), colours.headerFill, colours.outline, radius);

    g.setColour (colours.outline);
    const auto separatorTop = 2.0f;
    const auto separatorBottom = (float) (h - 2);
    // Each separator is drawn on the inner edge of an arrow zone.
    g.drawVerticalLine (mainBoxX + arrowWidth, separatorTop, separatorBottom);
    g.drawVerticalLine (w - arrowWidth, separatorTop, separatorBottom);

    g.setColour (colours.textSecondary);
    g.setFont (style::uiFont (type.listTextSize));
    g.drawText ("<", getPreviousArrowArea(), juce::Justification::centred, false);
    g.drawText (">", getNextArrowArea(), juce::Justification::centred, false);

    const auto name = getNameArea();
    const juce::Rectangle<int> textArea { name.getX() + nameInset, name.getY(),
                                          std::max (0, name.getWidth() - 2 * nameInset), name.getHeight() };
    g.setColour (colours.textPrimary);
    // The font is fitted to the inset width; drawText then cuts the text with an ellipsis if it
    // still does not fit.
    g.setFont (fittedNameFont (displayText(), (float) textArea.getWidth()));
    g.drawText (displayText(), textArea, juce::Justification::centred, true);
}

juce::Font PresetSelector::fittedNameFont (const juce::String& text, float width)
{
    // A long name is set smaller, down to a size still read at a glance, before it is cut.
    const auto& type = style::typography();
    auto font = style::uiFont (type.selectorTextSize);

    // The loop steps down by 0.5 until the text fits or the minimum is reached. For example, from
    // 14 it takes at most six steps to 11. A selector size at or below the minimum skips the loop.
    for (auto height = type.selectorTextSize; height > minimumNameTextSize && font.getStringWidthFloat (text) > width;)
    {
        height = std::max (minimumNameTextSize, height - 0.5f);
        font = font.withHeight (height);
    }

    return font;
}
} // namespace harrowvane::ui_velmar::controls
