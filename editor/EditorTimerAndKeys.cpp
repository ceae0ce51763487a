#include "editor/BrackenmoorEditor.h"
#include "editor/ControlArea.h"
#include "editor/EqCurveView.h"
#include "editor/StatusFigures.h"

namespace harrowvane::brackenmoor
{
namespace
{
// Knob id tables in lookup order: lane A low, lane A high, lane B low, lane B high.
constexpr std::array<const char*, 4> shelfGainIds { "loShelfGL", "hiShelfGL", "loShelfGR", "hiShelfGR" };
constexpr std::array<const char*, 4> shelfFreqIds { "loShelfFL", "hiShelfFL", "loShelfFR", "hiShelfFR" };
// Per band section (LO, MID, HI of lane A, then of lane B): FREQ, GAIN, BW.
constexpr std::array<std::array<const char*, 3>, 6> bandKnobIds { { { "loFreqL", "loGainL", "loBwL" },
                                                                    { "midFreqL", "midGainL", "midBwL" },
                                                                    { "hiFreqL", "hiGainL", "hiBwL" },
                                                                    { "loFreqR", "loGainR", "loBwR" },
                                                                    { "midFreqR", "midGainR", "midBwR" },
                                                                    { "hiFreqR", "hiGainR", "hiBwR" } } };
} // namespace

void BrackenmoorEditor::timerCallback()
{
    runPendingReactions();

    updateStatusReadouts();

    // Hidden views too: a lane that comes back shows its current curve at once.
    for (auto& view : curveViews)
        if (view != nullptr)
            view->updateCurve();

    if (scaffold != nullptr)
    {
        scaffold->getInputMeters().setLevels (processor.getMeterLevel (0, false), processor.getMeterLevel (1, false));
        scaffold->getOutputMeters().setLevels (processor.getMeterLevel (0, true), processor.getMeterLevel (1, true));
    }

    commandController.refreshControls();
}

void BrackenmoorEditor::updateStatusReadouts()
{
    if (scaffold == nullptr)
        return;

    const auto figures = statusFigures (processor.getSampleRate(), processor.getLatencySamples(),
                                        (double) processor.getCpuLoadPercent() / 100.0);
    scaffold->setPerformanceInfo (figures.sampleRate, figures.latencyMs, figures.cpuPercent);
}

bool BrackenmoorEditor::keyPressed (const juce::KeyPress& key)
{
    return commandController.handleKeyPress (key);
}

void BrackenmoorEditor::mouseDoubleClick (const juce::MouseEvent& event)
{
    const auto* id = parameterIdForKnob (event.eventComponent);
    if (id == nullptr)
        return;

    auto* parameter = processor.getValueTreeState().getParameter (id);
    if (parameter == nullptr)
        return;

    // One gesture: the core names its undo step after the parameter and the history takes it as
    // one step; with link on, the other lane follows.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->getDefaultValue());
    parameter->endChangeGesture();
}

const char* BrackenmoorEditor::parameterIdForKnob (const juce::Component* component) const
{
    if (component == nullptr)
        return nullptr;

    for (size_t i = 0; i < shelfGainKnobs.size(); ++i)
        if (component == &shelfGainKnobs[i])
            return shelfGainIds[i];
    for (size_t i = 0; i < shelfFreqKnobs.size(); ++i)
        if (component == &shelfFreqKnobs[i])
            return shelfFreqIds[i];
    if (component == &characterKnob)
        return "character";
    for (size_t section = 0; section < bandSections.size(); ++section)
        if (auto& area = bandSections[section])
            for (int k = 0; k < 3; ++k)
                if (component == &area->knob (k))
                    return bandKnobIds[section][(size_t) k];
    return nullptr;
}
} // namespace harrowvane::brackenmoor
