#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// A toggle drawn as a pill with a text ("ON"/"OFF" when it has no label), or in the compact
// style as a text-less switch that shows an accent pill when on.
class OnOffButton : public juce::Button
{
public:
    explicit OnOffButton (juce::Colour accent);
    ~OnOffButton() override;

    void setAccentColor (juce::Colour accent);
    void setLabel (const juce::String& newLabel);
    // 0 = pill with text, 1 = compact.
    void setStyle (int style);

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::Colour accentColour;
    juce::String buttonLabel;
    int buttonStyle = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnOffButton)
};
} // namespace harrowvane::ui_velmar::controls
