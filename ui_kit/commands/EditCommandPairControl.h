#pragma once

#include "ui_kit/commands/EditCommandCallbacks.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// Two side-by-side command buttons, "A" and "B", driven by an owner's EditCommandCallbacks:
// hover tracking, click zones, enabled state and the buttons' bodies. A derived control supplies
// the geometry, the icons and the few rules in which the pairs differ.
class EditCommandPairControl : public juce::Component
{
public:
    ~EditCommandPairControl() override;

    void setCallbacks (EditCommandCallbacks newCallbacks);
    void clearCallbacks();
    void refreshState();

    juce::String getTextA() const;
    juce::String getTextB() const;

    bool isEnabledA() const noexcept { return enabledA; }
    bool isEnabledB() const noexcept { return enabledB; }
    // 0 none, 1 button A, 2 button B.
    int getHoverIndex() const noexcept { return hoverIndex; }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

protected:
    struct Rules
    {
        // Used when the owner gives no text callback.
        juce::String defaultTextA;
        juce::String defaultTextB;
        // true: a set do-callback enables a button unless its can-callback says no.
        // false: only a set can-callback saying yes enables it.
        bool doCallbackEnables = false;
        bool leftButtonOnly = false;
    };

    explicit EditCommandPairControl (Rules pairRules);

    virtual juce::Rectangle<int> getButtonBoundsA() const = 0;
    virtual juce::Rectangle<int> getButtonBoundsB() const = 0;
    virtual void drawIconA (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const = 0;
    virtual void drawIconB (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const = 0;

private:
    int buttonAt (juce::Point<int> position) const;
    bool isCommandEnabled (const std::function<bool()>& can, const std::function<void()>& run) const;

    const Rules rules;
    EditCommandCallbacks callbacks;
    bool enabledA = false;
    bool enabledB = false;
    int hoverIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditCommandPairControl)
};
} // namespace harrowvane::ui_velmar::controls
