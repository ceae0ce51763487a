/*
 * Draws a footer readout of the output mode: a recessed, outlined box with the caption over the
 * mode name, and a child knob at fixed bounds from the theme's output-mode tokens. The owner
 * pushes the mode through setMode and the knob's visibility through setKnobVisible, and both skip
 * the repaint when nothing changes. paint reads the mode only through getModeText, so whatever
 * modeName returns is what appears.
 */
#include "ui_kit/effect/OutputModeControl.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
OutputModeControl::OutputModeControl()
{
    const auto& tokens = style::outputModeTokens();
    knob.setLabelVisible (false);
    knob.setValueVisible (true);
    knob.setLayoutMode (0);
    knob.setBounds (tokens.knobBounds);
    addAndMakeVisible (knob);
    setSize (tokens.width, tokens.height);
}

OutputModeControl::~OutputModeControl() = default;

void OutputModeControl::setMode (int newMode)
{
    if (newMode == mode)
        return;
    mode = newMode;
    repaint();
}

void OutputModeControl::setKnobVisible (bool shouldBeVisible)
{
    if (shouldBeVisible == knob.isVisible())
        return;
    knob.setVisible (shouldBeVisible);
    repaint();
}

juce::String OutputModeControl::modeName (int m)
{
    switch (m)
    {
        case 0: return "Mono";
        case 1: return "Stereo";
        case 2: return "Multi";
        default: return {};
    }
}

juce::String OutputModeControl::getModeText() const
{
    return modeName (mode);
}

juce::String OutputModeControl::getCaptionText()
{
    return "OUT:";
}

juce::String OutputModeControl::getDisplayText() const
{
    return getCaptionText() + "\n" + getModeText();
}

juce::Rectangle<int> OutputModeControl::getDefaultBounds()
{
    const auto& tokens = style::outputModeTokens();
    return { 0, 0, tokens.width, tokens.height };
}

void OutputModeControl::mouseUp (const juce::MouseEvent&) {}

void OutputModeControl::paint (juce::Graphics& g)
{
    const auto& tokens = style::outputModeTokens();
    const auto enabled = isEnabled();
    const auto b = getLocalBounds();
    const auto radius = (float) tokens.cornerRadius;

    // Inset by half a pixel so the thin outline falls on pixel centres. The size is clamped, so
    // zero width or height gives an empty box rather than a negative one.
    const juce::Rectangle<float> box ((float) b.getX() + 0.5f, (float) b.getY() + 0.5f,
                                      (float) juce::jmax (b.getWidth() - 1, 0),
                                      (float) juce::jmax (b.getHeight() - 1, 0));
    style::drawRecessedSurface (g, box, enabled ? tokens.fill : tokens.disabledFill, radius);

    g.setColour (tokens.outline);
    g.drawRoundedRectangle (box, radius, style::strokeWidths().strokeThin);

    const auto textX = b.getX() + tokens.textInsetX;
    // The text column starts at the left edge and is inset by textInsetX on both sides. Text too
    // long for it is cut with an ellipsis.
    const auto textWidth = tokens.textColumnWidth - 2 * tokens.textInsetX;

    g.setFont (style::uiFont (tokens.captionFontSize));
    g.setColour (enabled ? tokens.captionColour : tokens.disabledText);
    g.drawText (getCaptionText(), textX, b.getY() + tokens.captionTop, textWidth, 14,
                juce::Justification::centredLeft, true);

    g.setFont (style::uiFont (tokens.modeFontSize));
    g.setColour (enabled ? tokens.modeColour : tokens.disabledText);
    g.drawText (getModeText(), textX, b.getY() + tokens.modeTop, textWidth, 18,
                juce::Justification::centredLeft, true);
}

void OutputModeControl::resized()
{
    // The knob keeps its token bounds whatever size the control is given.
    knob.setBounds (style::outputModeTokens().knobBounds);
}
} // namespace harrowvane::ui_velmar::controls
