/*
 * Lays out the INPUT and OUTPUT sections of the right column over one background. Each section
 * goes to layoutIoSection with the shared single-channel flag and its own auto-gain flag.
 */
#include "ui_kit/effect/InputOutputPanel.h"

namespace harrowvane::ui_velmar::controls
{
namespace
{
// Measured from GlobalIoPanel's io background at 356, its sections start at 368 and 540, the same
// offsets of 12 and 184 used here, so the sections sit alike in both panels.
constexpr int inputSectionTop = 12;
constexpr int outputSectionTop = 184;
} // namespace

InputOutputPanel::InputOutputPanel (juce::Colour accent)
    : inputLinkButton (accent),
      inputAutoGainButton (accent),
      outputLinkButton (accent),
      outputAutoGainButton (accent)
{
    // The background passes clicks on to the controls above it.
    background.setInterceptsMouseClicks (false, false);
    configureIoSection (inputParts());
    configureIoSection (outputParts());

    for (auto* child : std::initializer_list<juce::Component*> {
             &background, &inputTitle, &outputTitle, &inputLinkLabel, &outputLinkLabel,
             &inputGain1, &inputGain2, &inputLinkButton, &inputAutoGainButton,
             &outputGain1, &outputGain2, &outputLinkButton, &outputAutoGainButton })
        addAndMakeVisible (child);

    // Setting the size triggers the first layout pass.
    setSize (260, 348);
}

InputOutputPanel::~InputOutputPanel() = default;

IoSectionParts InputOutputPanel::inputParts()
{
    return { inputTitle, inputLinkLabel, inputLinkButton, inputGain1, inputGain2, inputAutoGainButton };
}

IoSectionParts InputOutputPanel::outputParts()
{
    return { outputTitle, outputLinkLabel, outputLinkButton, outputGain1, outputGain2, outputAutoGainButton };
}

void InputOutputPanel::setSingleChannel (bool single)
{
    if (single == singleChannel)
        return;
    singleChannel = single;
    resized();
}

void InputOutputPanel::setInputAutoGain (bool on)
{
    if (on == inputAutoGain)
        return;
    inputAutoGain = on;
    resized();
}

void InputOutputPanel::setOutputAutoGain (bool on)
{
    if (on == outputAutoGain)
        return;
    outputAutoGain = on;
    resized();
}

void InputOutputPanel::resized()
{
    const auto bounds = getLocalBounds();
    background.setBounds (bounds);
    layoutIoSection (inputParts(), bounds.getX(), bounds.getWidth(), inputSectionTop, singleChannel, inputAutoGain);
    layoutIoSection (outputParts(), bounds.getX(), bounds.getWidth(), outputSectionTop, singleChannel, outputAutoGain);
}
} // namespace harrowvane::ui_velmar::controls
