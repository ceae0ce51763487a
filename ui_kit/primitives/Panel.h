#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::primitives
{
// A rounded card with an optional title. The variant picks corner radius and padding
// (0 default, 1 and 3 tight corners, 2 and 3 tighter padding, 4 compact); the tone picks body,
// outline and stroke (0 plain, 1 soft, 2 accented, 3 faint). Unknown values behave as 0.
class Panel : public juce::Component
{
public:
    explicit Panel (int variant);

    void setVariant (int newVariant);
    void setTone (int newTone);
    void setTitle (const juce::String& newTitle);

    int getVariant() const noexcept { return variant; }
    int getTone() const noexcept { return tone; }
    const juce::String& getTitle() const noexcept { return title; }

    // Inside the padding and below the title band.
    juce::Rectangle<int> getContentBounds() const;

    void paint (juce::Graphics& g) override;

private:
    int variant = 0;
    int tone = 0;
    juce::String title;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
} // namespace harrowvane::ui_velmar::primitives
