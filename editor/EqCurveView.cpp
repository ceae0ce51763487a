#include "editor/EqCurveView.h"

namespace harrowvane::brackenmoor
{
BrackenmoorEditor::EqCurveView::EqCurveView (BrackenmoorProcessor& processorToUse, bool isLeftLaneToUse, int lowRole,
                                             int midRole, int highRole)
    : processor (processorToUse),
      isLeftLane (isLeftLaneToUse),
      accentRoles { { lowRole, midRole, highRole } }
{
    setInterceptsMouseClicks (true, false);
}

BrackenmoorEditor::EqCurveView::~EqCurveView() = default;

void BrackenmoorEditor::EqCurveView::updateCurve() {}

void BrackenmoorEditor::EqCurveView::setStereoColours (bool) {}

void BrackenmoorEditor::EqCurveView::setMidSideColours (bool) {}

void BrackenmoorEditor::EqCurveView::paint (juce::Graphics&) {}
} // namespace harrowvane::brackenmoor
