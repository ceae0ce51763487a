#pragma once

#include "editor/BrackenmoorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace harrowvane::testing
{
// One control a user can click, with its rectangle in the editor window's pixels.
struct InteractiveControl
{
    juce::Component* component = nullptr;
    juce::Rectangle<float> bounds;
    juce::String name;
};

// Every control of the editor that takes clicks and is shown (its whole parent chain visible):
// buttons, knobs, the header and footer controls, the curve views, the resize corner.
std::vector<InteractiveControl> interactiveControls (brackenmoor::BrackenmoorEditor& editor);

// Names each pair of controls (neither inside the other) whose rectangles overlap.
std::vector<juce::String> overlappingControls (const std::vector<InteractiveControl>& controls);
} // namespace harrowvane::testing
