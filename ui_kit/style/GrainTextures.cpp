/*
 * Generates the two grain tiles with a small xorshift generator from fixed seeds. Each tile is
 * held in a function-local static created on the first call, so each is built once and every
 * caller gets the same image.
 */
#include "ui_kit/style/GrainTextures.h"

#include <cstdint>

namespace harrowvane::ui_velmar::style
{
namespace
{
struct XorShift32
{
    std::uint32_t state;

    std::uint32_t next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

juce::Colour grey (int v) noexcept
{
    return juce::Colour ((juce::uint8) v, (juce::uint8) v, (juce::uint8) v);
}

juce::Image makeNoise()
{
    juce::Image image (juce::Image::ARGB, 64, 64, false, juce::SoftwareImageType());
    XorShift32 rng { 0x9E3779B9u };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixelAt (x, y, grey ((int) ((rng.next() >> 8) & 0x3Fu) + 96));
    return image;
}

juce::Image makeBrushed()
{
    juce::Image image (juce::Image::ARGB, 256, 64, false, juce::SoftwareImageType());
    XorShift32 rng { 0xC2B2AE35u };
    for (int y = 0; y < 64; ++y)
    {
        int v = 128;
        for (int x = 0; x < 256; ++x)
        {
            // Each step moves the grey by -3..+4 from its left neighbour, clamped to 96..160.
            // Every row restarts at 128, so each row is its own walk.
            v = juce::jlimit (96, 160, v + (int) (rng.next() & 7u) - 3);
            image.setPixelAt (x, y, grey (v));
        }
    }
    return image;
}
} // namespace

// Deliberately never freed: painting may still happen while static destructors run at unload.
const juce::Image& noiseTextureImage()
{
    static const auto* image = new juce::Image (makeNoise());
    return *image;
}

const juce::Image& brushedTextureImage()
{
    static const auto* image = new juce::Image (makeBrushed());
    return *image;
}
} // namespace harrowvane::ui_velmar::style
