#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::primitives
{
// The background of a side column, with an optional vertical divider.
class SidePanel : public juce::Component
{
public:
    SidePanel() = default;

    // A divider shows when x is 0 or more and top lies above bottom.
    void setDivider (int x, int top, int bottom);

    void paint (juce::Graphics& g) override;

private:
    int dividerX = -1;
    int dividerTop = 0;
    int dividerBottom = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanel)
};
} // namespace harrowvane::ui_velmar::primitives
