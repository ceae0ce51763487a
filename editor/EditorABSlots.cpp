#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
ui_velmar::controls::ABSlot BrackenmoorEditor::getABSlot() const
{
    return activeABSlot != 0 ? ui_velmar::controls::ABSlot::B : ui_velmar::controls::ABSlot::A;
}

void BrackenmoorEditor::onABSlotSelected (ui_velmar::controls::ABSlot) {}

bool BrackenmoorEditor::isABEnabled() const
{
    return true;
}

void BrackenmoorEditor::selectABSlot (int) {}
} // namespace harrowvane::brackenmoor
