#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harrowvane::ui_velmar::style
{
enum class FontWeight
{
    regular,
    bold
};

// Every text of the kit uses the framework's default sans-serif (the shipped DejaVu Sans once
// installDefaultTypefaces has run); this is the one place that
// builds such a font, so the typeface choice can never drift between components.
juce::Font uiFont (float height, FontWeight weight = FontWeight::regular);
} // namespace harrowvane::ui_velmar::style
