#pragma once

#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
/** The response display of one lane: spectra, the combined curve and the band handles. */
class BrackenmoorEditor::EqCurveView : public juce::Component
{
public:
    EqCurveView (BrackenmoorProcessor& processorToUse, bool isLeftLaneToUse, int lowRole, int midRole, int highRole);
    ~EqCurveView() override;

    void updateCurve();
    void setStereoColours (bool shouldUse);
    void setMidSideColours (bool shouldUse);

    void paint (juce::Graphics& g) override;

private:
    BrackenmoorProcessor& processor;
    bool isLeftLane;
    std::array<int, 3> accentRoles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqCurveView)
};
} // namespace harrowvane::brackenmoor
