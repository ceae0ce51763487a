#include "editor/BrackenmoorEditor.h"
#include "editor/ChannelLinkTables.h"
#include "editor/ControlArea.h"
#include "editor/EqCurveView.h"

namespace harrowvane::brackenmoor
{
using namespace channellink;

// The editor's own view of the pair table, for its listener registrations.
const std::array<BrackenmoorEditor::LinkedPair, 22> BrackenmoorEditor::linkedPairs = [] {
    std::array<LinkedPair, 22> pairs {};
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = { channellink::linkedPairs[i].laneA, channellink::linkedPairs[i].laneB };
    return pairs;
}();

namespace
{
// Runs work that touches components on the message thread: at once when the change arrived
// there, otherwise posted, and then dropped when the editor has gone or is closing by the time
// it runs.
template <typename Work>
void onMessageThread (BrackenmoorEditor& editor, Work&& work)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        work (editor);
        return;
    }

    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<BrackenmoorEditor> (&editor),
                                      work = std::forward<Work> (work)]() mutable {
        if (safe != nullptr && ! safe->beingDestroyed)
            work (*safe);
    });
}

// As onMessageThread, but at most one posted run is waiting at a time: the work reads the
// current values when it runs, so it serves every change noted before it.
template <typename Work>
void onMessageThreadOnce (BrackenmoorEditor& editor, std::atomic<bool> BrackenmoorEditor::*posted, Work work)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        work (editor);
        return;
    }

    if ((editor.*posted).exchange (true))
        return;

    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<BrackenmoorEditor> (&editor), posted, work] {
        if (safe == nullptr || safe->beingDestroyed)
            return;
        ((*safe).*posted).store (false);
        work (*safe);
    });
}

void refreshAfterLinkChange (BrackenmoorEditor& editor)
{
    if (editor.scaffold != nullptr)
        editor.scaffold->getEffect().refresh();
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
    // Host automation arrives here on the audio thread: only the message thread touches the
    // history and the components; every parameter write is left to the link mirror.
    if (juce::MessageManager::existsAndIsCurrentThread())
        noteParameterChange();

    if (const auto band = broadBandIndex (parameterID); band >= 0)
        onMessageThread (*this, [band] (BrackenmoorEditor& e) { e.updateBandwidthText (band); });

    linkMirror.noteChange (parameterID, newValue);

    if (parameterID == "link")
        onMessageThreadOnce (*this, &BrackenmoorEditor::linkRefreshPosted, refreshAfterLinkChange);
    else if (parameterID == "inAutoGain" || parameterID == "outAutoGain")
        onMessageThreadOnce (*this, &BrackenmoorEditor::autoGainRefreshPosted, refreshAfterAutoGainChange);
    else if (parameterID == "msMode")
        onMessageThread (*this, [midSide = isSwitchOn (newValue)] (BrackenmoorEditor& e) { e.applyMsModeLabels (midSide); });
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
    if (band < 0 || band >= (int) bandwidthIds.size())
        return;

    auto& state = processor.getValueTreeState();
    auto* bandwidth = state.getParameter (bandwidthIds[(size_t) band]);
    if (bandwidth == nullptr)
        return;

    const auto value = bandwidth->getValue();
    const auto* broad = state.getRawParameterValue (broadSwitchIds[(size_t) band]);
    const auto text = broad != nullptr && broad->load() >= 0.5f ? broadBandwidthText (value)
                                                                : bandwidth->getText (value, 0);

    if (auto& section = bandSections[(size_t) band])
        section->knob (2).setValueText (text);
}

void BrackenmoorEditor::copyLeftToRight()
{
    linkMirror.copyLaneAToLaneB();
}

LaneMode BrackenmoorEditor::currentLaneMode() const
{
    auto& state = processor.getValueTreeState();
    const auto raw = [&state] (const char* id) {
        const auto* value = state.getRawParameterValue (id);
        return value != nullptr ? value->load() : 0.0f;
    };
    return laneModeFrom (raw ("link"), raw ("msMode"));
}
} // namespace harrowvane::brackenmoor
