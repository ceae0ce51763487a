/*
 * Declares a toggle button drawn as a chain-link icon whose accent colour can be changed after
 * construction.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// A square toggle showing two interlocking chain links.
class LinkIconButton : public juce::Button
{
public:
    explicit LinkIconButton (juce::Colour accent);
    ~LinkIconButton() override;

    void setAccentColor (juce::Colour accent);

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    // Passed to the frame and used for the links while on.
    juce::Colour accentColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LinkIconButton)
};
} // namespace harrowvane::ui_velmar::controls
