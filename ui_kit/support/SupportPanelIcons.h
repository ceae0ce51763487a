#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harrowvane::ui_velmar::controls
{
// The support page's small line icons, drawn in code so that they scale with the page.
struct SupportPanelIcons
{
    enum CardIcon
    {
        information = 0,
        monitor = 1,
        shield = 2,
        lock = 3
    };

    enum ActionIcon
    {
        sheet = 0,
        download = 1,
        headset = 2,
        envelope = 3,
        warning = 4,
        folder = 5,
        book = 6,
        rocket = 7,
        none = 8
    };

    // A card icon on its rounded badge, in an S x S box (the badge reaches 2k beyond the box).
    static void drawCardIcon (juce::Graphics& g, juce::Rectangle<float> box, int icon, juce::Colour colour);

    // An action icon in the box; unknown numbers and none draw nothing.
    static void drawActionIcon (juce::Graphics& g, juce::Rectangle<float> box, int icon, juce::Colour colour);
};
} // namespace harrowvane::ui_velmar::controls
