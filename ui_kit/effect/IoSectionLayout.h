#pragma once

#include "ui_kit/controls/KnobControl.h"
#include "ui_kit/controls/LinkIconButton.h"
#include "ui_kit/controls/OnOffButton.h"
#include "ui_kit/primitives/SectionTitle.h"

namespace harrowvane::ui_velmar::controls
{
// The controls of one INPUT or OUTPUT section, as both side panels hold them.
struct IoSectionParts
{
    primitives::SectionTitle& title;
    juce::Label& linkLabel;
    LinkIconButton& linkButton;
    KnobControl& gain1;
    KnobControl& gain2;
    OnOffButton& autoGainButton;
};

// Places and shows or hides one section starting at y, across x0 .. x0 + width. A single
// channel needs one gain knob and no link; auto gain leaves only its own switch, centred.
// The second knob keeps its last bounds while it is hidden by the single-channel layout.
void layoutIoSection (const IoSectionParts& parts, int x0, int width, int y, bool singleChannel, bool autoGain);

// Gives a section's controls their fixed texts and knob settings.
void configureIoSection (const IoSectionParts& parts);
} // namespace harrowvane::ui_velmar::controls
