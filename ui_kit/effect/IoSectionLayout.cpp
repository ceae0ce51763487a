/*
 * Sets up and places the controls of one input or output section, which an IoSectionParts bundle
 * passes in by reference. configureIoSection gives the fixed texts, the knob size and the toggle
 * behaviour. layoutIoSection then sets bounds and visibility on each layout, from the channel
 * count and the auto-gain state.
 */
#include "ui_kit/effect/IoSectionLayout.h"

#include "ui_kit/controls/PanelLabelStyle.h"

namespace harrowvane::ui_velmar::controls
{
void configureIoSection (const IoSectionParts& parts)
{
    panelLabelStyle::applyLinkLabel (parts.linkLabel);
    // Both knobs get the same label and diameter, whichever of them the layout later shows.
    for (auto* knob : { &parts.gain1, &parts.gain2 })
    {
        knob->setLabel ("GAIN");
        knob->setDiameter (60);
    }
    parts.linkButton.setClickingTogglesState (true);
    parts.autoGainButton.setClickingTogglesState (true);
    parts.autoGainButton.setLabel ("AUTO GAIN");
}

void layoutIoSection (const IoSectionParts& parts, int x0, int width, int y, bool singleChannel, bool autoGain)
{
    constexpr int titleHeight = 22;
    parts.title.setBounds (x0 + 12, y, width - 24, titleHeight);
    const auto top = y + titleHeight + 4;

    // top is always y + 26, so body is always 136 and knobHeight 104. The link label then sits at
    // top + 42 and the auto-gain switch at top + 108.
    const auto body = juce::jmax (y - top + 162, 0);
    const auto knobHeight = juce::jmax (body - 32, 0);

    parts.linkLabel.setBounds (x0 + 14, top - 5 + juce::jmax ((body - 42) / 2, 0), 50, 14);
    parts.linkButton.setBounds (x0 + 23, parts.linkLabel.getBottom() + 4, 32, 24);

    const auto areaLeft = singleChannel ? x0 + 14 : x0 + 70;
    const auto areaWidth = singleChannel ? juce::jmax (width - 28, 0) : juce::jmax (width - 84, 0);

    const auto centred = singleChannel || autoGain;
    const auto autoGainX = centred ? x0 + width / 2 - 52 : areaLeft + (areaWidth - 104) / 2;
    parts.autoGainButton.setBounds (autoGainX, top + 4 + knobHeight, 104, 28);

    if (singleChannel)
    {
        parts.gain1.setBounds (x0 + width / 2 - 45, top, 90, knobHeight);
    }
    else
    {
        // Two knobs split the area with a 4 pixel gap between them. A width of 300 gives an area
        // of 216 and knobs 106 wide, the second at areaLeft + 110.
        const auto knobWidth = juce::jmax ((areaWidth - 4) / 2, 0);
        parts.gain1.setBounds (areaLeft, top, knobWidth, knobHeight);
        parts.gain2.setBounds (areaLeft + knobWidth + 4, top, knobWidth, knobHeight);
    }

    const auto showLink = ! singleChannel && ! autoGain;
    parts.linkLabel.setVisible (showLink);
    parts.linkButton.setVisible (showLink);
    parts.gain1.setVisible (! autoGain);
    parts.gain2.setVisible (! singleChannel && ! autoGain);
    parts.autoGainButton.setVisible (true);
}
} // namespace harrowvane::ui_velmar::controls
