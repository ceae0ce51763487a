#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::controls
{
// The two static label looks of the side panels. Both labels are pure decoration: no border,
// no notification, and clicks pass through to whatever lies below.
namespace panelLabelStyle
{
// A small bold caption above a switch, in the secondary text colour.
void applyCaption (juce::Label& label, const juce::String& text);

// The "LINK" label beside a gain section's link button, in the primary text colour.
void applyLinkLabel (juce::Label& label);
} // namespace panelLabelStyle
} // namespace harrowvane::ui_velmar::controls
