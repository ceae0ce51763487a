#pragma once

#include "ui_kit/controls/EditCommandCallbacks.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// The header's copy and paste buttons for the plug-in settings. Unlike undo/redo, a missing
// can-callback allows the command; a button needs only its do-callback to be enabled.
class CopyPasteControl : public juce::Component
{
public:
    CopyPasteControl();
    ~CopyPasteControl() override;

    void setCallbacks (EditCommandCallbacks newCallbacks);
    void clearCallbacks();
    void refreshState();

    juce::Rectangle<int> getPreferredBounds() const;
    juce::Rectangle<int> getCopyButtonBounds() const;
    juce::Rectangle<int> getPasteButtonBounds() const;

    juce::String getTextA() const;
    juce::String getTextB() const;

    bool isEnabledA() const noexcept { return enabledA; }
    bool isEnabledB() const noexcept { return enabledB; }
    // 0 none, 1 copy, 2 paste.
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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CopyPasteControl)
};
} // namespace harrowvane::ui_velmar::controls
