#include "editor/BrackenmoorEditor.h"

#include "editor/EqCurveView.h"

namespace harrowvane::brackenmoor
{
ui_velmar::controls::ABSlot BrackenmoorEditor::getABSlot() const
{
    return activeABSlot != 0 ? ui_velmar::controls::ABSlot::B : ui_velmar::controls::ABSlot::A;
}

void BrackenmoorEditor::onABSlotSelected (ui_velmar::controls::ABSlot slot)
{
    selectABSlot (slot == ui_velmar::controls::ABSlot::B ? 1 : 0);
}

bool BrackenmoorEditor::isABEnabled() const
{
    return true;
}

void BrackenmoorEditor::selectABSlot (int slot)
{
    slot = juce::jlimit (0, 1, slot);
    if (slot == activeABSlot)
        return;

    auto& state = processor.getValueTreeState();

    beginHistoryGesture();
    abSlots[(size_t) activeABSlot] = state.copyState();
    {
        const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
        state.replaceState (abSlots[(size_t) slot].createCopy());
    }
    activeABSlot = slot;

    if (scaffold != nullptr)
    {
        if (auto* ab = scaffold->getABControl())
            ab->setActiveSlot (getABSlot());
        scaffold->getEffect().refresh();
    }

    for (auto& view : curveViews)
        if (view != nullptr)
            view->updateCurve();

    endHistoryGesture();
    commandController.refreshControls();
}
} // namespace harrowvane::brackenmoor
