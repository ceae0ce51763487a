#pragma once

#include "ui_kit/commands/EditCommandPairControl.h"

namespace harrowvane::ui_velmar::controls
{
// The header's copy and paste buttons for the plug-in settings. Unlike undo/redo, a missing
// can-callback allows the command; a button needs only its do-callback to be enabled.
class CopyPasteControl : public EditCommandPairControl
{
public:
    CopyPasteControl();
    ~CopyPasteControl() override;

    juce::Rectangle<int> getPreferredBounds() const;
    juce::Rectangle<int> getCopyButtonBounds() const;
    juce::Rectangle<int> getPasteButtonBounds() const;

protected:
    juce::Rectangle<int> getButtonBoundsA() const override { return getCopyButtonBounds(); }
    juce::Rectangle<int> getButtonBoundsB() const override { return getPasteButtonBounds(); }
    void drawIconA (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const override;
    void drawIconB (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CopyPasteControl)
};
} // namespace harrowvane::ui_velmar::controls
