#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// A square toggle with a power symbol; the symbol glows in the accent colour when on.
class PowerButton : public juce::Button
{
public:
    explicit PowerButton (juce::Colour accent);
    ~PowerButton() override;

    void setAccentColor (juce::Colour accent);

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::Path powerSymbol;
    juce::Colour accentColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PowerButton)
};
} // namespace harrowvane::ui_velmar::controls
