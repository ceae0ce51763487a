#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::primitives
{
// The window background behind everything: a dark rounded card with a soft glow and grain.
class RootBackground : public juce::Component
{
public:
    RootBackground();

    // The local bounds less the shell margin on every side.
    juce::Rectangle<int> getContentBounds() const;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RootBackground)
};
} // namespace harrowvane::ui_velmar::primitives
