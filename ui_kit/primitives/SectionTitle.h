#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::primitives
{
// A small heading with a light and a dark rule under it. Lets clicks through to what lies below.
class SectionTitle : public juce::Component
{
public:
    explicit SectionTitle (const juce::String& title);

    void setTitle (const juce::String& newTitle);
    const juce::String& getTitle() const noexcept { return title; }

    void paint (juce::Graphics& g) override;

private:
    juce::String title;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SectionTitle)
};
} // namespace harrowvane::ui_velmar::primitives
