#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::ui::presets
{
/** True for Unicode letters (categories L*) and decimal digits (Nd), from a fixed table, so the
    answer does not depend on the process locale the way iswalnum and JUCE's letter test do. */
bool isUnicodeLetterOrDigit (juce::juce_wchar codePoint) noexcept;
} // namespace harrowvane::ui::presets
