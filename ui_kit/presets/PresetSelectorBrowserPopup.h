#pragma once

#include "ui_kit/overlays/PopupHosting.h"
#include "ui_kit/presets/PresetSelector.h"

namespace harrowvane::ui_velmar::controls
{
/** The preset browser panel under the preset strip: toolbar, collections, preset list, details
    with the action buttons, and a status line. It keeps no state of its own: it draws the
    selector's entries, filters and selection and reports clicks through the selector. The
    selector creates, places and deletes it. All positions are fixed design pixels. */
class PresetSelector::BrowserPopup : public juce::Component
{
public:
    explicit BrowserPopup (PresetSelector& owner);

    /** The action label under a point in popup coordinates ("DUPL." is reported as
        "DUPLICATE"), or an empty string. */
    static juce::String actionAt (juce::Point<int> position);

    static void drawToolbarBox (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text,
                                bool highlighted);

    /** The FILTER box for the toolbar font: right edge at x 318, at least 38 wide, wide enough
        for the whole word inside the box's text insets. */
    static juce::Rectangle<int> toolbarFilterBox (const juce::Font& font);

    /** A tag chip's width for the chip font: at least 42, wide enough for the whole tag inside
        the chip's text insets, at most the details column's width. */
    static int tagChipWidth (const juce::Font& font, const juce::String& tag);

    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

    // The window's size decides the placement and scale, so a resize while open places it again.
    void parentSizeChanged() override;

private:
    void paintToolbar (juce::Graphics& g);
    void paintCollections (juce::Graphics& g);
    void paintList (juce::Graphics& g);
    void paintDetails (juce::Graphics& g);
    void paintPreviewCard (juce::Graphics& g, bool hasSelection);
    void paintStatus (juce::Graphics& g);

    // Id of the shown list row under the point, or -1.
    int listRowIdAt (juce::Point<int> position) const;

    PresetSelector& selector;
    overlays::PopupFocusKeeper focusKeeper;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserPopup)
};
} // namespace harrowvane::ui_velmar::controls
