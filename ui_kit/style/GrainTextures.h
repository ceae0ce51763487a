#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harrowvane::ui_velmar::style
{
// The two grain images the tiled textures blit. Generated once from fixed seeds, so every run
// and every plug-in instance shows the same grain; kept until the module is unloaded.

// 64 x 64 opaque greys in 96..159.
const juce::Image& noiseTextureImage();

// 256 x 64 opaque greys in 96..160; each row a random walk, which reads as horizontal streaks.
const juce::Image& brushedTextureImage();
} // namespace harrowvane::ui_velmar::style
