#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
void BrackenmoorEditor::resized()
{
    // Until the full layout lands: the frame scaled into the window, the overlay over all of it.
    if (scaffold != nullptr)
    {
        scaffold->setScaledBounds (getLocalBounds());
        contentScale = scaffold->getScale();
        contentBounds = scaffold->getContentBounds();
    }
    overlay.setBounds (getLocalBounds());
}

void BrackenmoorEditor::layoutHeader() {}

void BrackenmoorEditor::layoutBroadStrip() {}

void BrackenmoorEditor::layoutBandSections() {}

void BrackenmoorEditor::attachLaneHolders()
{
    if (scaffold == nullptr)
        return;

    scaffold->setLaneTopComponent (0, &laneUpperHolders[0]);
    scaffold->setLaneTopComponent (1, &laneUpperHolders[1]);
    scaffold->setLaneBottomComponent (0, &laneLowerHolders[0]);
    scaffold->setLaneBottomComponent (1, &laneLowerHolders[1]);
}
} // namespace harrowvane::brackenmoor
