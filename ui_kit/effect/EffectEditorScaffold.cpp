/*
 * Binds the lane stack, the global panel and the input/output panel to the plug-in's parameters
 * and keeps what they show in step with those values. The constructor wires each control through
 * one of the wire helpers, and each helper disables its control when the id is null or the
 * parameter is not found. Link and M/S come either from two parameters or from one lane-mode
 * choice parameter, chosen once by whether laneModeChoice is set. Most link and M/S paths end in
 * refreshFromParameters, which derives the mode through getLaneMode and pushes mode, accents,
 * channel count and auto-gain flags to the panels, followed by the owner's onLanesChanged; the
 * auto-gain switches end in onAutoGainChanged instead.
 */
#include "ui_kit/effect/EffectEditorScaffold.h"

#include "core/LaneMode.h"

namespace harrowvane::ui_velmar::controls
{
namespace
{
// The lanes get whatever width is left after this column and the gap.
constexpr int rightColumnWidth = 260;
constexpr int columnGap = 8;
constexpr int globalPanelHeight = 348; // shows only the global panel's GLOBAL section

struct LaneAccents
{
    style::AccentColorRole lane0, lane1;
};

// Maps a mode from getLaneMode to the accent roles for lane 0 and lane 1; mode 0 uses one role for
// both lanes, and any value other than 0 or 1 falls to the last pair.
LaneAccents laneAccentsFor (int laneMode)
{
    switch (laneMode)
    {
        case 0: return { 16, 16 };
        case 1: return { 19, 22 };
        default: return { 25, 28 };
    }
}

int choiceIndex (float value)
{
    return (int) (value + 0.5f);
}

// Chains a callback after whatever onClick the button already has.
void appendOnClick (juce::Button& button, std::function<void()> next)
{
    // The old handler moves into the new lambda and runs first, so logic attached earlier still
    // sees the click before next does.
    auto previous = std::move (button.onClick);
    button.onClick = [previous = std::move (previous), next = std::move (next)] {
        if (previous)
            previous();
        next();
    };
}
} // namespace

EffectEditorScaffold::EffectEditorScaffold (juce::AudioProcessorValueTreeState& s, const ParameterIds& parameterIds,
                                            juce::Colour primaryAccent, juce::Colour)
    : state (s),
      ids (parameterIds),
      lanes (primaryAccent, primaryAccent),
      globalPanel (primaryAccent),
      ioPanel (primaryAccent)
{
    addAndMakeVisible (lanes);
    addAndMakeVisible (globalPanel);
    addAndMakeVisible (ioPanel);

    // Both helpers re-read the parameters before telling the owner, so the owner's callback sees
    // the display already updated.
    const auto refreshThenLanes = [this] {
        refreshFromParameters();
        notifyLanesChanged();
    };
    const auto refreshThenAutoGain = [this] {
        refreshFromParameters();
        notifyAutoGainChanged();
    };

    // Bypass gets no change callback; the attachment alone keeps the button and the parameter in
    // step.
    wireBoolButton (ids.bypass, globalPanel.getBypassButton(), bypassAttachment, {});

    // A lane-mode choice parameter drives both the link and the M/S buttons; otherwise each button
    // binds its own parameter.
    if (ids.laneModeChoice != nullptr)
    {
        wireLaneModeChoice();
    }
    else
    {
        wireBoolButton (ids.link, globalPanel.getLinkButton(), linkAttachment, refreshThenLanes);
        wireMsModeButton();
    }

    // Lane power buttons only notify the owner: getLaneMode does not read them, so no refresh is
    // needed.
    wireLaneEnableButton (ids.lane1Enable, lanes.getPowerButton (0), lane1EnableAttachment, [this] { notifyLanesChanged(); });
    wireLaneEnableButton (ids.lane2Enable, lanes.getPowerButton (1), lane2EnableAttachment, [this] { notifyLanesChanged(); });

    wireBoolButton (ids.inputGainLink, ioPanel.getInputLinkButton(), inputGainLinkAttachment, refreshThenLanes);
    wireBoolButton (ids.outputGainLink, ioPanel.getOutputLinkButton(), outputGainLinkAttachment, refreshThenLanes);

    wireBoolButton (ids.inputAutoGain, ioPanel.getInputAutoGainButton(), inputAutoGainAttachment, refreshThenAutoGain);
    wireBoolButton (ids.outputAutoGain, ioPanel.getOutputAutoGainButton(), outputAutoGainAttachment, refreshThenAutoGain);

    wireKnob (ids.inputGain1, ioPanel.getInputGain1(), inputGain1Attachment);
    wireKnob (ids.inputGain2, ioPanel.getInputGain2(), inputGain2Attachment);
    wireKnob (ids.outputGain1, ioPanel.getOutputGain1(), outputGain1Attachment);
    wireKnob (ids.outputGain2, ioPanel.getOutputGain2(), outputGain2Attachment);

    // Brings the lane display and auto-gain layouts in line with the values present at
    // construction, including for paths whose wiring does not refresh on its own.
    refreshFromParameters();
}

EffectEditorScaffold::~EffectEditorScaffold() = default;

juce::RangedAudioParameter* EffectEditorScaffold::findParameter (const char* id) const
{
    // A null id stands for a parameter the plug-in lacks, so getParameter is never called with it.
    if (id == nullptr)
        return nullptr;
    return state.getParameter (id);
}

float EffectEditorScaffold::currentValue (const char* id) const
{
    // Read from the parameter itself, not the state's raw value: the state updates that copy only
    // after the parameter's other listeners have run, so a preset load or host change that reaches
    // a refresh through an attachment would otherwise still see the old value.
    if (auto* parameter = findParameter (id))
        return parameter->convertFrom0to1 (parameter->getValue());
    // Absent parameters read as 0, so a missing link or auto-gain parameter counts as off.
    return 0.0f;
}

void EffectEditorScaffold::notifyLanesChanged()
{
    if (onLanesChanged)
        onLanesChanged();
}

void EffectEditorScaffold::notifyAutoGainChanged()
{
    if (onAutoGainChanged)
        onAutoGainChanged();
}

// On success the button toggles on click, the attachment keeps button and parameter in step both
// ways, and changeCallback, if given, runs after each click.
void EffectEditorScaffold::wireBoolButton (const char* id, juce::Button& button, ButtonAttachmentPtr& attachment,
                                           std::function<void()> changeCallback)
{
    auto* parameter = findParameter (id);
    if (parameter == nullptr)
    {
        button.setEnabled (false);
        return;
    }

    button.setClickingTogglesState (true);
    attachment = std::make_unique<ButtonParameterAttachment> (*parameter, button, nullptr);

    // The framework calls onClick after the button's listeners, so the attachment has written the
    // parameter by the time the callback runs.
    if (changeCallback)
        appendOnClick (button, std::move (changeCallback));
}

// The power button's lit state is the inverse of the parameter, so a ParameterAttachment maps
// values to the toggle state and an appended click handler writes the inverse back.
void EffectEditorScaffold::wireLaneEnableButton (const char* id, juce::Button& button, AttachmentPtr& attachment,
                                                 std::function<void()> changeCallback)
{
    auto* parameter = findParameter (id);
    if (parameter == nullptr)
    {
        button.setEnabled (false);
        return;
    }

    button.setClickingTogglesState (true);
    // The power button is lit while the parameter is at 0.
    attachment = std::make_unique<ParameterAttachment> (
        *parameter, [&button] (float value) { button.setToggleState (value <= 0.5f, juce::dontSendNotification); }, nullptr);
    // Sets the button from the parameter's current value right away rather than waiting for the
    // first change.
    attachment->sendInitialUpdate();

    // The toggle has already flipped when onClick runs, so lit writes 0 and unlit writes 1; for
    // example, with the parameter at 1 the button is unlit, and a click lights it and writes 0.
    appendOnClick (button, [&button, &attachment, changeCallback = std::move (changeCallback)] {
        if (attachment != nullptr)
            attachment->setValueAsCompleteGesture (button.getToggleState() ? 0.0f : 1.0f);
        if (changeCallback)
            changeCallback();
    });
}

// With no msMode parameter the M/S button is left as it is; it is not disabled like the controls
// of the other helpers.
void EffectEditorScaffold::wireMsModeButton()
{
    auto* parameter = findParameter (ids.msMode);
    if (parameter == nullptr)
        return;

    auto& button = globalPanel.getMsButton();
    button.setClickingTogglesState (true);
    // A range ending above 1.5 has more than two values, so it cannot bind as a plain switch: a
    // range of 0 to 2 counts as a choice, 0 to 1 as a switch.
    msModeIsChoice = parameter->getNormalisableRange().end > 1.5f;

    if (msModeIsChoice)
    {
        msModeChoiceAttachment = std::make_unique<ParameterAttachment> (
            *parameter,
            [this, &button] (float value) {
                button.setToggleState (choiceIndex (value) == ids.msModeChoiceValue, juce::dontSendNotification);
                refreshFromParameters();
                notifyLanesChanged();
            },
            nullptr);
        msModeChoiceAttachment->sendInitialUpdate();

        // The attachment's value callback updates the display once the value is written.
        appendOnClick (button, [this, &button] {
            // Lit writes msModeChoiceValue and unlit writes 0; with the default of 1 the button
            // moves between choices 1 and 0, and any other choice shows unlit.
            msModeChoiceAttachment->setValueAsCompleteGesture (
                button.getToggleState() ? (float) ids.msModeChoiceValue : 0.0f);
        });
        return;
    }

    // As a plain switch the standard attachment binds it, and a refresh and notification follow
    // each click.
    msModeButtonAttachment = std::make_unique<ButtonParameterAttachment> (*parameter, button, nullptr);
    appendOnClick (button, [this] {
        refreshFromParameters();
        notifyLanesChanged();
    });
}

// Drives two buttons from one choice parameter whose four listed indices each stand for one
// combination of link and M/S.
void EffectEditorScaffold::wireLaneModeChoice()
{
    auto& linkButton = globalPanel.getLinkButton();
    auto& msButton = globalPanel.getMsButton();

    auto* parameter = findParameter (ids.laneModeChoice);
    if (parameter == nullptr)
    {
        linkButton.setEnabled (false);
        msButton.setEnabled (false);
        return;
    }

    linkButton.setClickingTogglesState (true);
    msButton.setClickingTogglesState (true);

    laneModeAttachment = std::make_unique<ParameterAttachment> (
        *parameter,
        [this, &linkButton, &msButton] (float value) {
            const auto index = choiceIndex (value);
            const auto* c = ids.laneModeChoiceValues;
            // With the default indices 0 to 3, index 0 lights link only, 1 lights neither, 2
            // lights both and 3 lights M/S only.
            linkButton.setToggleState (index == c[0] || index == c[2], juce::dontSendNotification);
            msButton.setToggleState (index == c[2] || index == c[3], juce::dontSendNotification);
            refreshFromParameters();
            notifyLanesChanged();
        },
        nullptr);
    laneModeAttachment->sendInitialUpdate();

    const auto writeFromButtons = [this, &linkButton, &msButton] {
        const auto link = linkButton.getToggleState();
        const auto ms = msButton.getToggleState();
        const auto* c = ids.laneModeChoiceValues;
        // Reads both states after the click flipped one of them and picks the matching index; for
        // example, link lit with M/S unlit gives c[0].
        const auto index = link && ms ? c[2] : ms ? c[3]
            : link                                ? c[0]
                                                  : c[1];
        if (laneModeAttachment != nullptr)
            laneModeAttachment->setValueAsCompleteGesture ((float) index);
        refreshFromParameters();
        notifyLanesChanged();
    };
    // Assigning replaces any earlier onClick on these buttons instead of chaining it, and both
    // buttons share one handler.
    linkButton.onClick = writeFromButtons;
    msButton.onClick = writeFromButtons;
}

void EffectEditorScaffold::wireKnob (const char* id, KnobControl& knob, KnobPtr& binding)
{
    auto* parameter = findParameter (id);
    if (parameter == nullptr)
    {
        knob.setEnabled (false);
        return;
    }

    binding.reset(); // an earlier binding of the knob lets go of its callbacks first
    binding = std::make_unique<ParameterKnob> (knob, *parameter);
}

int EffectEditorScaffold::getLaneMode() const
{
    // Choice path: c[0] and c[2] give mode 0, c[3] gives 2, and c[1] or any unlisted index gives
    // 1; with the defaults, index 1 gives mode 1.
    if (ids.laneModeChoice != nullptr)
    {
        const auto index = choiceIndex (currentValue (ids.laneModeChoice));
        const auto* c = ids.laneModeChoiceValues;
        if (index == c[0] || index == c[2])
            return 0;
        return index == c[3] ? 2 : 1;
    }

    // The same rule as the processor's, so the display never disagrees with what is heard.
    auto msValue = currentValue (ids.msMode);
    // A choice-type msMode is reduced to 1 for the M/S index and 0 for any other index, so
    // laneModeFrom only ever gets those two values from it.
    if (msModeIsChoice)
        msValue = choiceIndex (msValue) == ids.msModeChoiceValue ? 1.0f : 0.0f;
    return (int) brackenmoor::laneModeFrom (currentValue (ids.link), msValue);
}

void EffectEditorScaffold::refresh()
{
    refreshFromParameters();
}

void EffectEditorScaffold::refreshFromParameters()
{
    const auto mode = getLaneMode();
    const auto accents = laneAccentsFor (mode);

    lanes.setLaneMode (mode);
    lanes.setLaneAccent (0, style::accentColor (accents.lane0));
    lanes.setLaneAccent (1, style::accentColor (accents.lane1));

    // Gain knobs 1 take lane 0's accent and gain knobs 2 take lane 1's, so each knob shares its
    // lane's colour.
    ioPanel.getInputGain1().setAccentRole (accents.lane0);
    ioPanel.getOutputGain1().setAccentRole (accents.lane0);
    ioPanel.getInputGain2().setAccentRole (accents.lane1);
    ioPanel.getOutputGain2().setAccentRole (accents.lane1);

    // Mode 0 selects the single-channel layout in both panels.
    const auto single = mode == 0;
    globalPanel.setSingleChannel (single);
    ioPanel.setSingleChannel (single);

    // The auto-gain layouts follow the parameters directly, with 0.5 as the threshold.
    ioPanel.setInputAutoGain (currentValue (ids.inputAutoGain) > 0.5f);
    ioPanel.setOutputAutoGain (currentValue (ids.outputAutoGain) > 0.5f);
}

void EffectEditorScaffold::resized()
{
    // Example: at 1000 by 704 the lanes take 732 by 704 on the left, the column starts at x 740,
    // and the io panel gets the 348 rows below the global panel and the 8-pixel gap; jmax keeps
    // narrow sizes at zero rather than negative.
    const auto b = getLocalBounds();
    const auto rightX = b.getX() + b.getWidth() - rightColumnWidth;
    lanes.setBounds (b.getX(), b.getY(), juce::jmax (b.getWidth() - rightColumnWidth - columnGap, 0), b.getHeight());
    globalPanel.setBounds (rightX, b.getY(), rightColumnWidth, globalPanelHeight);
    ioPanel.setBounds (rightX, b.getY() + globalPanelHeight + columnGap, rightColumnWidth,
                       juce::jmax (b.getHeight() - globalPanelHeight - columnGap, 0));
}
} // namespace harrowvane::ui_velmar::controls
