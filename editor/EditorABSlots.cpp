/*
 * Ties the header's A/B control to the editor's two state slots, slot 1 being B, and performs the
 * switch between them.
 */
#include "editor/BrackenmoorEditor.h"

#include "editor/EqCurveView.h"

namespace harrowvane::brackenmoor
{
ui_velmar::controls::ABSlot BrackenmoorEditor::getABSlot() const
{
    return abSlots.getActive() != 0 ? ui_velmar::controls::ABSlot::B : ui_velmar::controls::ABSlot::A;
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
    // Choosing the slot already active does nothing, so no empty history gesture is opened.
    slot = ABSlots::clampSlot (slot);
    if (slot == abSlots.getActive())
        return;

    auto& state = processor.getValueTreeState();

    beginHistoryGesture();
    // switchTo is handed a copy of the current state and returns the tree to load, all between
    // beginHistoryGesture and endHistoryGesture.
    const auto incoming = abSlots.switchTo (slot, state.copyState());
    {
        // The gate covers only the replacement; the controls and curves refresh after it has
        // closed.
        const ParameterApplyGate::ScopedApply apply (processor.getCore().getApplyGate());
        state.replaceState (incoming);
    }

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
