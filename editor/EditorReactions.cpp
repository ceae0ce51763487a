#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
const std::array<BrackenmoorEditor::LinkedPair, 22> BrackenmoorEditor::linkedPairs { {
    { "loShelfFL", "loShelfFR" },
    { "loShelfGL", "loShelfGR" },
    { "loBwL", "loBwR" },
    { "loFreqL", "loFreqR" },
    { "loGainL", "loGainR" },
    { "midBwL", "midBwR" },
    { "midFreqL", "midFreqR" },
    { "midGainL", "midGainR" },
    { "hiBwL", "hiBwR" },
    { "hiFreqL", "hiFreqR" },
    { "hiGainL", "hiGainR" },
    { "hiShelfFL", "hiShelfFR" },
    { "hiShelfGL", "hiShelfGR" },
    { "enableL", "enableR" },
    { "loShelfEnableL", "loShelfEnableR" },
    { "loBandEnableL", "loBandEnableR" },
    { "midBandEnableL", "midBandEnableR" },
    { "hiBandEnableL", "hiBandEnableR" },
    { "hiShelfEnableL", "hiShelfEnableR" },
    { "bbLoL", "bbLoR" },
    { "bbMidL", "bbMidR" },
    { "bbHiL", "bbHiR" },
} };

void BrackenmoorEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        noteParameterChange();

    // Host automation calls in on its own thread: nothing of the editor is read there, the
    // change is posted and re-delivered on the message thread while the editor still lives.
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync (
            [safe = juce::Component::SafePointer<BrackenmoorEditor> (this), parameterID, newValue] {
                if (safe != nullptr && ! safe->beingDestroyed)
                    safe->parameterChanged (parameterID, newValue);
            });
        return;
    }
}

void BrackenmoorEditor::updateChannelModeVisuals() {}

void BrackenmoorEditor::applyMsModeLabels (bool) {}

void BrackenmoorEditor::updateBandwidthText (int) {}

void BrackenmoorEditor::copyLeftToRight() {}

LaneMode BrackenmoorEditor::currentLaneMode() const
{
    return LaneMode::Stereo;
}
} // namespace harrowvane::brackenmoor
