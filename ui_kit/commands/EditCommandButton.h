#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harrowvane::ui_velmar::controls
{
// The body shared by the undo/redo and copy/paste buttons: base, surface, border. Returns the
// colour the caller draws its icon in, so both controls agree on every state's look.
juce::Colour paintEditCommandButton (juce::Graphics& g, juce::Rectangle<int> bounds, bool enabled, bool hot);
} // namespace harrowvane::ui_velmar::controls
