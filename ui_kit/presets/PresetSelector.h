#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace harrowvane::ui_velmar::controls
{
/** The preset strip of the header: INIT, previous, the current preset's number and name, next.
    A click on the name opens the preset browser. The selector keeps the browser's entries,
    filters, sort order and selection, and reports every user action through its callbacks; it
    loads, saves and stores nothing itself.

    Entries with a negative id are never listed, counted, selected or loaded. */
class PresetSelector : public juce::Component
{
public:
    /** One preset as the browser shows it. */
    struct Entry
    {
        int id = -1; // the owner's number, handed back by onLoad
        juce::String name;
        int source = 0; // 1 factory, 2 user; anything else belongs to no collection of its own
        bool isCurrent = false;
        bool favourite = false;
        bool recent = false;
        juce::String category;
        juce::String author;
        juce::String mode;
        juce::String description;
        juce::StringArray tags;
        juce::String created; // display texts, never parsed
        juce::String modified;
    };

    class BrowserPopup;

    PresetSelector();
    ~PresetSelector() override;

    // Every callback is skipped while empty.
    std::function<void()> onInit;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onBrowserOpening;
    std::function<void()> onBrowserOpened;
    std::function<void()> onBrowserClosed;
    std::function<void (int id)> onLoad;
    std::function<void()> onSave;
    std::function<void()> onSaveAs;
    std::function<void()> onRename;
    std::function<void()> onDuplicate;
    std::function<void()> onDelete;
    std::function<void()> onImport;
    std::function<void()> onExport;

    /** Takes over the list after cleaning it up (placeholders for blank texts, trimmed tags, at
        most one current entry) and keeps the selection on an existing entry. */
    void setPresets (std::vector<Entry> entries);

    /** What the strip shows; a negative count is stored as 0. */
    void setCurrentPreset (int index, int count, const juce::String& name);

    /** 0 All Presets, 1 Factory, 2 User, 3 Recent, 4 Favorites; other values show everything. */
    void setCollection (int collection);
    void setCategoryFilter (const juce::String& category);
    void setAuthorFilter (const juce::String& author);
    void setSearchText (const juce::String& text);
    /** 0 sorts names A to Z, any other value Z to A. */
    void setSortDescending (int sortOrder);

    /** Selects the entry when it exists and passes the filters; otherwise nothing changes. */
    void selectPreset (int id);
    /** Reports the entry through onLoad and closes the browser; an unknown id does nothing. */
    void loadPreset (int id);

    void openBrowser();
    void closeBrowser();
    void toggleBrowser();
    void setBrowserOpen (bool shouldBeOpen);

    juce::String displayText() const;
    std::vector<int> visiblePresetIds() const;
    std::vector<const Entry*> visibleEntries() const;
    const Entry* selectedEntry() const;
    /** Null for a negative id or one that names no entry. */
    const Entry* findEntry (int id) const;
    bool matchesFilters (const Entry& entry) const;

    /** The entry is the loaded preset: flagged current, or its id is the current index. */
    bool isCurrentEntry (const Entry& entry) const;
    /** The id >= 0 and the collection test alone (no category, author or search filter). */
    static bool belongsToCollection (const Entry& entry, int collection);

    static juce::String collectionName (int collection);
    /** The collection shown in the browser's collection row 0 to 4 (Favorites above Recent). */
    static int collectionForRow (int row);
    static juce::String formatPresetNumber (int index);

    /** The smallest size the strip sets a long preset name in before it cuts it. */
    static constexpr float minimumNameTextSize = 11.0f;
    /** The strip's font for text in a box width wide: the selector text size, smaller in steps
        of half a point while the text does not fit, but not below minimumNameTextSize. */
    static juce::Font fittedNameFont (const juce::String& text, float width);

    const std::vector<Entry>& getEntries() const noexcept { return entries; }
    int getCurrentIndex() const noexcept { return currentIndex; }
    int getPresetCount() const noexcept { return presetCount; }
    const juce::String& getCurrentName() const noexcept { return currentName; }
    int getCollection() const noexcept { return collection; }
    const juce::String& getCategoryFilter() const noexcept { return categoryFilter; }
    const juce::String& getAuthorFilter() const noexcept { return authorFilter; }
    const juce::String& getSearchText() const noexcept { return searchText; }
    int getSortOrder() const noexcept { return sortOrder; }
    int getSelectedId() const noexcept { return selectedId; }
    bool isBrowserOpen() const noexcept { return browserOpen; }
    BrowserPopup* getBrowserPopup() const noexcept { return browserPopup.get(); }

    // Strip zones in local coordinates; the 8 pixels between INIT and the main box belong to none.
    juce::Rectangle<int> getInitArea() const;
    juce::Rectangle<int> getMainBoxArea() const;
    juce::Rectangle<int> getPreviousArrowArea() const;
    juce::Rectangle<int> getNextArrowArea() const;
    juce::Rectangle<int> getNameArea() const;

    /** A recessed box with a thin rounded outline, shrunk by half a pixel to sit on pixel centres. */
    static void drawBox (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill,
                         juce::Colour outlineColour, float radius);

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    // Creates the popup when needed and places it on the host, scaled like the strip.
    void showBrowserPopup();
    void fixSelectionAfterFilterChange();
    void repaintBrowser();
    juce::Component* browserHost();

    int currentIndex = -1;
    int presetCount = 0;
    juce::String currentName;
    std::vector<Entry> entries;
    int collection = 0;
    juce::String categoryFilter;
    juce::String authorFilter;
    int sortOrder = 0;
    int selectedId = -1;
    juce::String searchText;
    bool browserOpen = false;
    std::unique_ptr<BrowserPopup> browserPopup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSelector)
};
} // namespace harrowvane::ui_velmar::controls
