#pragma once

#include "ui_kit/controls/ABSlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace harrowvane::ui_velmar::controls
{
// The header's compare switch "A / B". It keeps no compare state of its own: the owner says
// which slot is active, what a pick does and whether switching is allowed; the control only
// mirrors the active slot for painting.
class ABControl : public juce::Component
{
public:
    struct Callbacks
    {
        std::function<ABSlot()> getActiveSlot;
        std::function<void (ABSlot)> selectSlot;
        // Empty counts as enabled.
        std::function<bool()> isEnabled;
    };

    ABControl();
    ~ABControl() override;

    void setCallbacks (Callbacks newCallbacks);
    // Drops every callback (the owner calls it before it goes away); the shown slot stays.
    void clearCallbacks();
    void refreshFromCallbacks();

    // Shows a slot without telling anybody.
    void setActiveSlot (ABSlot slot);

    // The user's pick: ignored while switching is disabled; the owner's answer wins.
    void requestSlot (ABSlot slot);
    void requestA();
    void requestB();

    ABSlot getActiveSlot() const noexcept { return activeSlot; }
    // Whether the owner allows switching (the component's own enablement is separate).
    bool isSwitchingEnabled() const noexcept { return enabled; }

    juce::Rectangle<int> getSegmentBounds (ABSlot slot) const;
    juce::Rectangle<int> getSeparatorBounds() const;
    juce::Rectangle<int> getPreferredBounds() const;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    // 0 nothing (including the separator), 1 segment A, 2 segment B.
    int hitTestSegment (juce::Point<int> position) const;
    void paintSegment (juce::Graphics& g, ABSlot slot, bool hovered) const;

    Callbacks callbacks;
    ABSlot activeSlot = ABSlot::A;
    bool enabled = true;
    int hoverSegment = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ABControl)
};
} // namespace harrowvane::ui_velmar::controls
