#include "editor/SupportInformation.h"

#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
void BrackenmoorEditor::openSupportPanel() {}

void BrackenmoorEditor::onSupportResetDsp() {}

void BrackenmoorEditor::onSupportClose() {}

void BrackenmoorEditor::onOverlayClosed (juce::Component* component)
{
    if (component != nullptr && component == supportPanel.get())
        supportPanel.reset();
}
} // namespace harrowvane::brackenmoor
