#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harrowvane::ui_velmar::controls
{
// The shared look of the kit's toggle buttons: every button paints the frame, then its own
// content, then the interaction overlay, so the three stay identical apart from their content.
namespace toggleButtonFrame
{
inline constexpr juce::uint32 regularOutline = 0xFF1A2228;
inline constexpr juce::uint32 compactOffOutline = 0xFF4A5560;

// Drop shadow, button base and outline.
void drawFrame (juce::Graphics& g, juce::Rectangle<float> bounds, bool on, juce::Colour accent,
                juce::Colour outline);

// Pressed darkens, hover lightens; the two never combine (pressed wins).
void drawInteractionOverlay (juce::Graphics& g, juce::Rectangle<float> bounds, bool highlighted, bool down);
} // namespace toggleButtonFrame
} // namespace harrowvane::ui_velmar::controls
