#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harrowvane::ui_velmar::style
{
// Shared surface painters of the kit. Every function that takes a rectangle draws nothing when
// its width or height is 0 or less (clipToRoundedRect excepted), and every function that clips
// leaves the graphics state as it found it.

void clipToRoundedRect (juce::Graphics& g, juce::Rectangle<float> r, float radius);

void drawRaisedSurface (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour base, float radius);
void drawRecessedSurface (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour base, float radius);
void drawVignette (juce::Graphics& g, juce::Rectangle<float> r, float radius);
void drawEdgeHighlightLines (juce::Graphics& g, juce::Rectangle<float> r, float radius, float alpha);
void drawInnerShade (juce::Graphics& g, juce::Rectangle<float> r, float radius, float alpha);
void drawHaloOutline (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, float radius, float intensity);
void drawGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float intensity);
void drawKnobCap (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom);
void drawButtonBase (juce::Graphics& g, juce::Rectangle<float> r, bool on, juce::Colour accent, float radius);
void drawMeterWell (juce::Graphics& g, juce::Rectangle<float> r, float radius);
void drawBrushedTexture (juce::Graphics& g, juce::Rectangle<float> r, float radius, float opacity);
void drawNoiseTexture (juce::Graphics& g, juce::Rectangle<float> r, float radius, float opacity);
} // namespace harrowvane::ui_velmar::style
