#include "editor/BrackenmoorEditor.h"
#include "core/MessageThreadCheck.h"
#include "editor/ChannelLinkTables.h"
#include "editor/ControlArea.h"
#include "editor/EqCurveView.h"

namespace harrowvane::brackenmoor
{
using namespace channellink;

namespace
{
void refreshAfterLinkChange (BrackenmoorEditor& editor)
{
    if (auto* scaffold = editor.getScaffold())
        scaffold->getEffect().refresh();
    editor.updateChannelModeVisuals();
    editor.attachLaneHolders();
    editor.resized();
    editor.repaint();
}

void refreshAfterAutoGainChange (BrackenmoorEditor& editor)
{
    editor.updateChannelModeVisuals();
    editor.resized();
    editor.repaint();
}
} // namespace

void BrackenmoorEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // This runs under the changed parameter's listener lock, which the audio thread takes for
    // its own changes of the parameter: on every thread only atomics are written here, and the
    // reactions run after the notification has returned. On the message thread an update is
    // asked for, which runs them as soon as the notification is over; elsewhere (host
    // automation on the audio thread, a host restore on a thread of its own) the timer's next
    // tick does, as posting from there would allocate and take the message queue's lock. The
    // flags coalesce: one refresh serves every change noted before it, and reads the values as
    // they are when it runs. Every parameter write is left to the link mirror.
    const auto onMessageThread = MessageThreadCheck::isMessageThread();
    const auto changed = findParameterIndex (parameterID.toRawUTF8());

    if (onMessageThread)
        noteParameterChange();

    auto reacts = false;

    if (const auto band = broadBandIndex (changed); band >= 0)
    {
        pendingBandwidthTexts.fetch_or (1u << band);
        reacts = true;
    }

    linkMirror.noteChange (changed, newValue);

    if (changed == link)
        linkRefreshPending = reacts = true;
    else if (changed == inAutoGain || changed == outAutoGain)
        autoGainRefreshPending = reacts = true;
    else if (changed == msMode)
        msModeRefreshPending = reacts = true;

    if (reacts && onMessageThread)
        requestReactions();
}

void BrackenmoorEditor::requestReactions()
{
    // Posted only when it could run: what a sweep or relayout asks for, or what comes after this
    // turn's relayout, would otherwise run in the same drain of the message queue and ask again.
    if (relayoutBudget.mayStart())
        triggerAsyncUpdate();
}

void BrackenmoorEditor::handleAsyncUpdate()
{
    if (! beingDestroyed)
        runPendingReactions();
}

void BrackenmoorEditor::runPendingReactions()
{
    // Within a sweep or relayout, or once this turn has had its relayout, the flags stay for the
    // next turn or tick.
    if (! relayoutBudget.mayStart())
        return;

    const MessageLoopTurn::Scope relayout (relayoutBudget);

    linkMirror.writePending();

    // One relayout serves every change noted: each refresh below lays out the whole window, the
    // M/S labels' everything the link's does.
    const auto linkChanged = linkRefreshPending.exchange (false);
    const auto msModeChanged = msModeRefreshPending.exchange (false);
    const auto autoGainChanged = autoGainRefreshPending.exchange (false);
    const auto lanesChanged = layoutRefreshPending.exchange (false);

    if (msModeChanged)
    {
        const auto* msModeValue = processor.getValueTreeState().getRawParameterValue (parameterId (msMode));
        applyMsModeLabels (msModeValue != nullptr && isSwitchOn (msModeValue->load()));
    }
    else if (linkChanged || lanesChanged)
    {
        refreshAfterLinkChange (*this);
    }
    else if (autoGainChanged)
    {
        refreshAfterAutoGainChange (*this);
    }

    const auto bands = pendingBandwidthTexts.exchange (0);
    for (int band = 0; band < (int) bandwidths.size(); ++band)
        if ((bands & (1u << band)) != 0)
            updateBandwidthText (band);

    if (controlsRefreshPending.exchange (false))
        commandController.refreshControls();
}

void BrackenmoorEditor::updateChannelModeVisuals()
{
    const auto mode = currentLaneMode();
    const auto split = mode != LaneMode::Stereo;
    const auto roles = accentRolesFor (mode);

    laneLowerHolders[0].setVisible (true);
    laneLowerHolders[1].setVisible (split);

    for (size_t lane = 0; lane < 2; ++lane)
    {
        const auto shown = lane == 0 || split;
        const auto low = 2 * lane, high = low + 1;

        for (const auto& [index, role] : { std::pair { low, roles.lowShelf[lane] }, std::pair { high, roles.highShelf[lane] } })
        {
            shelfFreqKnobs[index].setAccentRole (role);
            shelfGainKnobs[index].setAccentRole (role);
            shelfEnableButtons[index].setAccentColor (ui_velmar::style::accentColor (role));
            for (juce::Component* c : { (juce::Component*) &shelfTitleLabels[index], (juce::Component*) &shelfEnableButtons[index],
                                        (juce::Component*) &shelfFreqKnobs[index], (juce::Component*) &shelfGainKnobs[index] })
                c->setVisible (shown);
        }

        for (size_t band = 0; band < 3; ++band)
        {
            const auto role = roles.bands[lane][band];
            if (auto& section = bandSections[3 * lane + band])
            {
                section->setAccentRole (role);
                section->setVisible (shown);
            }
            broadBandLabels[lane][band].setVisible (shown);
            if (auto& button = broadButtons[lane][band])
            {
                button->setAccentColor (ui_velmar::style::accentColor (role));
                button->setVisible (shown);
            }
        }
    }

    broadLabel.setVisible (true);
    laneALabel.setVisible (true);
    laneBLabel.setVisible (split);

    if (auto& view = curveViews[0])
    {
        view->setVisible (true);
        view->setStereoColours (mode == LaneMode::Stereo);
        view->setMidSideColours (mode == LaneMode::MidSide);
    }
    if (auto& view = curveViews[1])
    {
        view->setVisible (split);
        view->setStereoColours (false);
        view->setMidSideColours (mode == LaneMode::MidSide);
    }

    if (scaffold != nullptr)
    {
        const auto [first, second] = outputMeterColours (mode);
        scaffold->getOutputMeters().setColors (first, second);
    }

    layoutBroadStrip();
    layoutBandSections();
}

void BrackenmoorEditor::applyMsModeLabels (bool midSide)
{
    laneALabel.setText (midSide ? "M" : "L", juce::dontSendNotification);
    laneBLabel.setText (midSide ? "S" : "R", juce::dontSendNotification);

    if (scaffold != nullptr)
        scaffold->getEffect().refresh();
    updateChannelModeVisuals();
    if (scaffold != nullptr)
        attachLaneHolders();
    resized();
    repaint();
}

void BrackenmoorEditor::updateBandwidthText (int band)
{
    if (band < 0 || band >= (int) bandwidths.size())
        return;

    // The binding's text reads the band's BROAD switch (attachBandwidthKnob).
    if (auto& binding = bandKnobAttachments[(size_t) band][2])
        binding->refreshValueText();
}

void BrackenmoorEditor::copyLeftToRight()
{
    linkMirror.copyLaneAToLaneB();
}

LaneMode BrackenmoorEditor::currentLaneMode() const
{
    auto& state = processor.getValueTreeState();
    const auto raw = [&state] (ParameterIndex index) {
        const auto* value = state.getRawParameterValue (parameterId (index));
        return value != nullptr ? value->load() : 0.0f;
    };
    return laneModeFrom (raw (link), raw (msMode));
}
} // namespace harrowvane::brackenmoor
