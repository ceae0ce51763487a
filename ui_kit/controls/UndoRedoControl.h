#pragma once

#include "ui_kit/controls/EditCommandCallbacks.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// The header's undo and redo buttons. It knows nothing of what undo means: its owner's
// callbacks decide. A button is enabled only when its can-callback is set and says yes.
class UndoRedoControl : public juce::Component
{
public:
    UndoRedoControl();
    ~UndoRedoControl() override;

    void setCallbacks (EditCommandCallbacks newCallbacks);
    void clearCallbacks();
    void refreshState();

    juce::Rectangle<int> getPreferredBounds() const;
    juce::Rectangle<int> getUndoButtonBounds() const;
    juce::Rectangle<int> getRedoButtonBounds() const;

    juce::String getTextA() const;
    juce::String getTextB() const;

    bool isEnabledA() const noexcept { return enabledA; }
    bool isEnabledB() const noexcept { return enabledB; }
    // 0 none, 1 undo, 2 redo.
    int getHoverIndex() const noexcept { return hoverIndex; }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    int buttonAt (juce::Point<int> position) const;

    EditCommandCallbacks callbacks;
    bool enabledA = false;
    bool enabledB = false;
    int hoverIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoRedoControl)
};
} // namespace harrowvane::ui_velmar::controls
