#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/RepaintCounter.h"
#include "ui_kit/effect/OutputModeControl.h"

using harrowvane::ui_velmar::controls::OutputModeControl;
using namespace harrowvane::testing;
using R = juce::Rectangle<int>;

namespace
{
const R captionLine { 8, 6, 56, 14 };
const R modeLine { 8, 20, 56, 18 };
} // namespace

TEST (OutputModeControl, ModeNamesAndDisplayText)
{
    const struct
    {
        int mode;
        const char* name;
    } cases[] = {
        { 0, "Mono" },
        { 1, "Stereo" },
        { 2, "Multi" },
        { 3, "" },
        { 5, "" },
        { -1, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        EXPECT_EQ (OutputModeControl::modeName (c.mode), c.name);
        OutputModeControl control;
        control.setMode (c.mode);
        EXPECT_EQ (control.getMode(), c.mode);
        EXPECT_EQ (control.getModeText(), c.name);
        EXPECT_EQ (control.getDisplayText(), juce::String ("OUT:\n") + c.name);
    }
    EXPECT_EQ (OutputModeControl::getCaptionText(), "OUT:");
}

TEST (OutputModeControl, NewControl)
{
    OutputModeControl control;
    EXPECT_EQ (control.getDisplayText(), "OUT:\nStereo");
    EXPECT_EQ (control.getBounds(), R (0, 0, 174, 44));
    EXPECT_EQ (OutputModeControl::getDefaultBounds(), R (0, 0, 174, 44));
    EXPECT_TRUE (control.getKnob().isVisible());
    EXPECT_FLOAT_EQ (control.getKnob().getValue(), 0.5f);
    EXPECT_EQ (control.getKnob().getBounds(), R (76, 0, 96, 44));

    // The knob keeps its place whatever size the control is given.
    control.setSize (300, 80);
    EXPECT_EQ (control.getKnob().getBounds(), R (76, 0, 96, 44));
}

TEST (OutputModeControl, SettersRepaintOnlyOnChange)
{
    OutputModeControl control;
    RepaintCounter repaints (control);

    const struct
    {
        const char* name;
        std::function<void()> call;
        bool repaints;
    } steps[] = {
        { "same mode", [&] { control.setMode (1); }, false },
        { "new mode", [&] { control.setMode (2); }, true },
        { "hide knob", [&] { control.setKnobVisible (false); }, true },
        { "hide knob again", [&] { control.setKnobVisible (false); }, false },
        { "show knob", [&] { control.setKnobVisible (true); }, true },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        repaints.reset();
        step.call();
        EXPECT_EQ (repaints.count() > 0, step.repaints);
    }
    EXPECT_TRUE (control.getKnob().isVisible());
}

TEST (OutputModeControl, TextLinesAndDisabledLook)
{
    OutputModeControl stereo;
    stereo.setKnobVisible (false);
    OutputModeControl unknown;
    unknown.setKnobVisible (false);
    unknown.setMode (5);

    const auto stereoImage = renderComponent (stereo);
    const auto unknownImage = renderComponent (unknown);

    // An unknown mode leaves the mode line empty and nothing else changes.
    EXPECT_TRUE (areaHasPixelsOtherThan (stereoImage, modeLine, stereoImage.getPixelAt (68, 40), 12));
    EXPECT_EQ (countDifferingPixels (stereoImage, unknownImage),
               countDifferingPixels (stereoImage.getClippedImage (modeLine), unknownImage.getClippedImage (modeLine)));
    EXPECT_GT (countDifferingPixels (stereoImage, unknownImage), 0);

    // Enabled texts use the caption and mode colours, disabled ones only the dim text colour.
    const juce::Colour caption { 0xFFAAB2BA }, mode { 0xFFF2F4F6 }, dim { 0xFF4A535B };
    EXPECT_GT (countPixelsNear (stereoImage, captionLine, caption, 6), 0);
    EXPECT_GT (countPixelsNear (stereoImage, modeLine, mode, 6), 0);

    stereo.setEnabled (false);
    const auto disabledImage = renderComponent (stereo);
    EXPECT_EQ (countPixelsNear (disabledImage, captionLine, caption, 6), 0);
    EXPECT_EQ (countPixelsNear (disabledImage, modeLine, mode, 6), 0);
#if defined(_WIN32)
    // The small caption's stems never cover a whole pixel with the glyph outlines Windows gives
    // (no hinting), so its darkest pixels stay a little short of the dim colour; 16 is still far
    // from the background and from the caption colour.
    EXPECT_GT (countPixelsNear (disabledImage, captionLine, dim, 16), 0);
#else
    EXPECT_GT (countPixelsNear (disabledImage, captionLine, dim, 6), 0);
#endif
    EXPECT_GT (countPixelsNear (disabledImage, modeLine, dim, 6), 0);

    // The box is darker where no text lies.
    const auto enabledFill = stereoImage.getPixelAt (68, 40);
    const auto disabledFill = disabledImage.getPixelAt (68, 40);
    EXPECT_LT (disabledFill.getBrightness(), enabledFill.getBrightness());
}
