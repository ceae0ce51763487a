#pragma once

#include "ui_kit/effect/IoSectionLayout.h"
#include "ui_kit/controls/KnobControl.h"
#include "ui_kit/controls/LinkIconButton.h"
#include "ui_kit/controls/OnOffButton.h"
#include "ui_kit/primitives/SectionTitle.h"
#include "ui_kit/primitives/SidePanel.h"

namespace harrowvane::ui_velmar::controls
{
// The INPUT and OUTPUT sections of the effect area's right column: per section a gain link,
// two gain knobs and an AUTO GAIN switch. It only lays its children out; whoever owns it binds
// them to parameters and tells it the channel count and the auto-gain states.
class InputOutputPanel : public juce::Component
{
public:
    explicit InputOutputPanel (juce::Colour accent);
    ~InputOutputPanel() override;

    // Each setter lays the panel out again when the flag changed.
    void setSingleChannel (bool single);
    void setInputAutoGain (bool on);
    void setOutputAutoGain (bool on);

    bool isSingleChannel() const noexcept { return singleChannel; }
    bool isInputAutoGain() const noexcept { return inputAutoGain; }
    bool isOutputAutoGain() const noexcept { return outputAutoGain; }

    primitives::SectionTitle& getInputTitle() { return inputTitle; }
    primitives::SectionTitle& getOutputTitle() { return outputTitle; }
    juce::Label& getInputLinkLabel() { return inputLinkLabel; }
    juce::Label& getOutputLinkLabel() { return outputLinkLabel; }
    KnobControl& getInputGain1() { return inputGain1; }
    KnobControl& getInputGain2() { return inputGain2; }
    LinkIconButton& getInputLinkButton() { return inputLinkButton; }
    OnOffButton& getInputAutoGainButton() { return inputAutoGainButton; }
    KnobControl& getOutputGain1() { return outputGain1; }
    KnobControl& getOutputGain2() { return outputGain2; }
    LinkIconButton& getOutputLinkButton() { return outputLinkButton; }
    OnOffButton& getOutputAutoGainButton() { return outputAutoGainButton; }

    void resized() override;

private:
    IoSectionParts inputParts();
    IoSectionParts outputParts();

    primitives::SidePanel background;
    primitives::SectionTitle inputTitle { "INPUT" };
    primitives::SectionTitle outputTitle { "OUTPUT" };
    juce::Label inputLinkLabel;
    juce::Label outputLinkLabel;
    KnobControl inputGain1;
    KnobControl inputGain2;
    LinkIconButton inputLinkButton;
    OnOffButton inputAutoGainButton;
    KnobControl outputGain1;
    KnobControl outputGain2;
    LinkIconButton outputLinkButton;
    OnOffButton outputAutoGainButton;
    bool singleChannel = false;
    bool inputAutoGain = false;
    bool outputAutoGain = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputOutputPanel)
};
} // namespace harrowvane::ui_velmar::controls
