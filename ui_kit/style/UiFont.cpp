/*
 * Builds a kit font from the framework's default sans-serif name, bold only for FontWeight::bold.
 */
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::style
{
juce::Font uiFont (float height, FontWeight weight)
{
    return juce::Font (juce::Font::getDefaultSansSerifFontName(),
                       height,
                       weight == FontWeight::bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace harrowvane::ui_velmar::style
