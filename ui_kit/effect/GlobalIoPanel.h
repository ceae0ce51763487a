#pragma once

#include "ui_kit/effect/IoSectionLayout.h"
#include "ui_kit/controls/KnobControl.h"
#include "ui_kit/controls/LinkIconButton.h"
#include "ui_kit/controls/OnOffButton.h"
#include "ui_kit/primitives/SectionTitle.h"
#include "ui_kit/primitives/SidePanel.h"

namespace harrowvane::ui_velmar::controls
{
// The GLOBAL section of the effect area's right column (master bypass, L/R link, M/S and a slot
// for one component of the owner's choice), followed by INPUT and OUTPUT sections of its own.
// The effect area shows only the GLOBAL part; the input/output controls it binds live in
// InputOutputPanel. Layout only: the owner binds the children and sets the flags.
class GlobalIoPanel : public juce::Component
{
public:
    explicit GlobalIoPanel (juce::Colour accent);
    ~GlobalIoPanel() override;

    // Not owned: the previous component is removed as a child, never deleted.
    void setGlobalComponent (juce::Component* component);
    juce::Component* getGlobalComponent() const noexcept { return globalComponent; }
    juce::Rectangle<int> getGlobalComponentBounds() const;

    // Never below 180.
    void setGlobalComponentHeight (int height);
    int getGlobalComponentHeight() const noexcept { return globalComponentHeight; }

    // Each setter lays the panel out again when the flag changed.
    void setSingleChannel (bool single);
    void setInputAutoGain (bool on);
    void setOutputAutoGain (bool on);

    bool isSingleChannel() const noexcept { return singleChannel; }
    bool isInputAutoGain() const noexcept { return inputAutoGain; }
    bool isOutputAutoGain() const noexcept { return outputAutoGain; }

    primitives::SidePanel& getGlobalBackground() { return globalBackground; }
    primitives::SidePanel& getIoBackground() { return ioBackground; }
    primitives::SectionTitle& getGlobalTitle() { return globalTitle; }
    primitives::SectionTitle& getInputTitle() { return inputTitle; }
    primitives::SectionTitle& getOutputTitle() { return outputTitle; }
    juce::Label& getBypassCaption() { return bypassCaption; }
    juce::Label& getLinkCaption() { return linkCaption; }
    juce::Label& getMsCaption() { return msCaption; }
    juce::Label& getInputLinkLabel() { return inputLinkLabel; }
    juce::Label& getOutputLinkLabel() { return outputLinkLabel; }
    OnOffButton& getBypassButton() { return bypassButton; }
    LinkIconButton& getLinkButton() { return linkButton; }
    OnOffButton& getMsButton() { return msButton; }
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
    int leftColumnWidth() const;
    void layoutGlobalSection();

    primitives::SidePanel globalBackground;
    primitives::SidePanel ioBackground;
    primitives::SectionTitle globalTitle { "GLOBAL" };
    primitives::SectionTitle inputTitle { "INPUT" };
    primitives::SectionTitle outputTitle { "OUTPUT" };
    juce::Label bypassCaption;
    juce::Label linkCaption;
    juce::Label msCaption;
    juce::Label inputLinkLabel;
    juce::Label outputLinkLabel;
    OnOffButton bypassButton;
    LinkIconButton linkButton;
    OnOffButton msButton;
    KnobControl inputGain1;
    KnobControl inputGain2;
    LinkIconButton inputLinkButton;
    OnOffButton inputAutoGainButton;
    KnobControl outputGain1;
    KnobControl outputGain2;
    LinkIconButton outputLinkButton;
    OnOffButton outputAutoGainButton;
    juce::Component* globalComponent = nullptr;
    int globalComponentHeight = 180;
    bool singleChannel = false;
    bool inputAutoGain = false;
    bool outputAutoGain = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalIoPanel)
};
} // namespace harrowvane::ui_velmar::controls
