#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::ui_velmar::controls
{
// One row of the header menu. The owner builds and handles the rows; the menu control only
// draws them and reports the chosen one.
struct MenuItem
{
    enum Kind
    {
        action = 0,
        link = 1,   // drawn with an external-link arrow
        toggle = 2, // drawn with a check mark when checked
        separator = 3,
        header = 4,
        about = 5 // drawn and chosen like an action
    };

    juce::String id;
    int kind = action;
    juce::String label;
    juce::String description;
    juce::String url;
    juce::String section; // for the owner's grouping; not drawn
    bool enabled = true;
    bool checked = false;
    bool alternateColour = false;
};

// The licence-agreement entry every product menu carries, pointing at the given address.
MenuItem makeEulaMenuItem (juce::String target);
} // namespace harrowvane::ui_velmar::controls
