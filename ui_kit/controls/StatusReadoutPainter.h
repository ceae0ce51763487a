#pragma once

#include "ui_kit/style/Theme.h"

#include <juce_graphics/juce_graphics.h>

namespace harrowvane::ui_velmar::controls
{
// The look the footer's CPU, latency and sample-rate readouts share: a recessed box with a
// small label above a larger value.
void paintStatusReadout (juce::Graphics& g, juce::Rectangle<int> bounds, const style::StatusReadoutTokens& tokens,
                         const juce::String& label, const juce::String& value, bool enabled);
} // namespace harrowvane::ui_velmar::controls
