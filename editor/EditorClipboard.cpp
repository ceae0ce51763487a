#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
bool BrackenmoorEditor::canCopy() const
{
    return false;
}

bool BrackenmoorEditor::canPaste() const
{
    return false;
}

void BrackenmoorEditor::onCopy() {}

void BrackenmoorEditor::onPaste() {}

juce::String BrackenmoorEditor::getCopyLabel() const
{
    return "Copy";
}

juce::String BrackenmoorEditor::getPasteLabel() const
{
    return "Paste";
}

void BrackenmoorEditor::copyStateToClipboard() {}

void BrackenmoorEditor::pasteStateFromClipboard() {}
} // namespace harrowvane::brackenmoor
