#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace harrowvane::testing
{
// Rendering here differs from other platforms in anti-aliasing and font hinting, so tests
// probe structure (a pixel well inside a solid shape, two renderings that must match, an
// image left untouched) rather than comparing against stored pictures.

// Paints the component and its children into a fresh ARGB image of its size, cleared to
// the background first. The component does not need to be on screen.
juce::Image renderComponent (juce::Component& component,
                             juce::Colour background = juce::Colours::transparentBlack);

// Runs a drawing call on a w x h ARGB image cleared to the background.
juce::Image renderDrawing (int width, int height,
                           const std::function<void (juce::Graphics&)>& draw,
                           juce::Colour background = juce::Colours::transparentBlack);

// Largest per-channel difference (alpha included) between two colours.
int colourDistance (juce::Colour a, juce::Colour b);

// The pixel at (x, y) is within tolerance of the expected colour on every channel.
::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y,
                                    juce::Colour expected, int tolerance = 2);

// Every pixel of the area is within tolerance of the expected colour.
::testing::AssertionResult areaIs (const juce::Image& image, juce::Rectangle<int> area,
                                   juce::Colour expected, int tolerance = 2);

// At least one pixel of the area differs from the colour by more than the tolerance.
::testing::AssertionResult areaHasPixelsOtherThan (const juce::Image& image, juce::Rectangle<int> area,
                                                   juce::Colour colour, int tolerance = 2);

// Same size and the same pixels exactly; on failure names the first differing pixel.
::testing::AssertionResult sameImage (const juce::Image& a, const juce::Image& b);

// Number of pixels of the area within tolerance of the colour on every channel.
int countPixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance);

// Number of pixels that differ between two images of the same size.
int countDifferingPixels (const juce::Image& a, const juce::Image& b);

// Pixel colour as 0xAARRGGBB text, for failure messages.
juce::String describeColour (juce::Colour c);

// Writes the image as a PNG into ui_images/ beside the test executable, so a person can look at
// what a test painted. A file that cannot be written is only reported as a test failure.
void saveProbeImage (const juce::Image& image, const juce::String& fileName);
} // namespace harrowvane::testing
