#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
void BrackenmoorEditor::timerCallback() {}

void BrackenmoorEditor::updateStatusReadouts() {}

bool BrackenmoorEditor::keyPressed (const juce::KeyPress&)
{
    return false;
}

void BrackenmoorEditor::mouseDoubleClick (const juce::MouseEvent&) {}

const char* BrackenmoorEditor::parameterIdForKnob (const juce::Component*) const
{
    return nullptr;
}
} // namespace harrowvane::brackenmoor
