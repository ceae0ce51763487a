#pragma once

#include "ui_kit/commands/EditCommandPairControl.h"

namespace harrowvane::ui_velmar::controls
{
// The header's undo and redo buttons. It knows nothing of what undo means: its owner's
// callbacks decide. A button is enabled only when its can-callback is set and says yes.
class UndoRedoControl : public EditCommandPairControl
{
public:
    UndoRedoControl();
    ~UndoRedoControl() override;

    juce::Rectangle<int> getPreferredBounds() const;
    juce::Rectangle<int> getUndoButtonBounds() const;
    juce::Rectangle<int> getRedoButtonBounds() const;

protected:
    juce::Rectangle<int> getButtonBoundsA() const override { return getUndoButtonBounds(); }
    juce::Rectangle<int> getButtonBoundsB() const override { return getRedoButtonBounds(); }
    void drawIconA (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const override;
    void drawIconB (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoRedoControl)
};
} // namespace harrowvane::ui_velmar::controls
