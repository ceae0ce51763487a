#pragma once

#include "ui_kit/effect/GlobalIoPanel.h"
#include "ui_kit/effect/InputOutputPanel.h"
#include "ui_kit/controls/LaneStackPanel.h"
#include "ui_kit/controls/ParameterBinding.h"
#include "ui_kit/controls/ParameterKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace harrowvane::ui_velmar::controls
{
// The central effect area: the lane stack on the left and a 260-px column on the right with the
// global panel above the input/output panel. It binds those controls to the plug-in's parameters
// by id and keeps the lane display (mode, titles, accents, which gain knobs show) in step with
// the link and M/S parameters. Message thread only.
class EffectEditorScaffold : public juce::Component
{
public:
    // Every id may be null, meaning the plug-in has no such parameter.
    struct ParameterIds
    {
        const char* bypass = "bypass";
        const char* link = "link";
        const char* msMode = "msMode"; // a switch, or a choice when its range ends above 1.5
        const char* lane1Enable = nullptr;
        const char* lane2Enable = nullptr;
        const char* inputGainLink = "inputGainLink";
        const char* outputGainLink = "outputGainLink";
        const char* inputAutoGain = "autoGainIn";
        const char* outputAutoGain = "autoGainOut";
        const char* inputGain1 = "inputGain1";
        const char* inputGain2 = "inputGain2";
        const char* outputGain1 = "outputTrim";
        const char* outputGain2 = "outputTrim2";
        int msModeChoiceValue = 1; // the M/S choice index that means M/S on
        // One choice parameter in place of link and msMode, when set.
        const char* laneModeChoice = nullptr;
        // Choice indices for (link, no M/S), (no link, no M/S), (link, M/S), (no link, M/S).
        int laneModeChoiceValues[4] { 0, 1, 2, 3 };
    };

    // After a click changed link, M/S, the lane mode, a lane power button or a gain link, and
    // after a parameter change reached the M/S or lane-mode choice binding.
    std::function<void()> onLanesChanged;
    // After a click on either AUTO GAIN switch.
    std::function<void()> onAutoGainChanged;

    // The second accent is accepted for symmetry with the frame's configuration; nothing uses it.
    EffectEditorScaffold (juce::AudioProcessorValueTreeState& state, const ParameterIds& parameterIds,
                          juce::Colour primaryAccent, juce::Colour secondaryAccent);
    ~EffectEditorScaffold() override;

    // Re-reads the parameters and updates the lane display and the auto-gain layouts.
    void refresh();

    // 0 stereo, 1 left/right, 2 mid/side, from the current parameter values.
    int getLaneMode() const;

    LaneStackPanel& getLanes() { return lanes; }
    GlobalIoPanel& getGlobalPanel() { return globalPanel; }
    InputOutputPanel& getIoPanel() { return ioPanel; }

    void resized() override;

private:
    using ButtonAttachmentPtr = std::unique_ptr<ButtonParameterAttachment>;
    using AttachmentPtr = std::unique_ptr<ParameterAttachment>;
    using KnobPtr = std::unique_ptr<ParameterKnob>;

    juce::RangedAudioParameter* findParameter (const char* id) const;
    // The parameter's current value in its own range, 0 when it is absent.
    float currentValue (const char* id) const;

    void wireBoolButton (const char* id, juce::Button& button, ButtonAttachmentPtr& attachment,
                         std::function<void()> changeCallback);
    void wireLaneEnableButton (const char* id, juce::Button& button, AttachmentPtr& attachment,
                               std::function<void()> changeCallback);
    void wireMsModeButton();
    void wireLaneModeChoice();
    void wireKnob (const char* id, KnobControl& knob, KnobPtr& binding);

    void refreshFromParameters();
    void notifyLanesChanged();
    void notifyAutoGainChanged();

    juce::AudioProcessorValueTreeState& state;
    ParameterIds ids;
    LaneStackPanel lanes;
    GlobalIoPanel globalPanel;
    InputOutputPanel ioPanel;
    ButtonAttachmentPtr bypassAttachment;
    ButtonAttachmentPtr linkAttachment;
    ButtonAttachmentPtr msModeButtonAttachment;
    AttachmentPtr msModeChoiceAttachment;
    AttachmentPtr laneModeAttachment;
    AttachmentPtr lane1EnableAttachment;
    AttachmentPtr lane2EnableAttachment;
    ButtonAttachmentPtr inputGainLinkAttachment;
    ButtonAttachmentPtr outputGainLinkAttachment;
    ButtonAttachmentPtr inputAutoGainAttachment;
    ButtonAttachmentPtr outputAutoGainAttachment;
    KnobPtr inputGain1Attachment;
    KnobPtr inputGain2Attachment;
    KnobPtr outputGain1Attachment;
    KnobPtr outputGain2Attachment;
    bool msModeIsChoice = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectEditorScaffold)
};
} // namespace harrowvane::ui_velmar::controls
