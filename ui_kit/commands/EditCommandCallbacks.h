#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace harrowvane::ui_velmar::controls
{
// One pair of commands, "A" and "B" (undo and redo, or copy and paste), supplied by the owner.
// Any member may be empty; what an empty can-callback means is up to the control that uses it.
struct EditCommandCallbacks
{
    std::function<bool()> canA;
    std::function<bool()> canB;
    std::function<void()> doA;
    std::function<void()> doB;
    std::function<juce::String()> textA;
    std::function<juce::String()> textB;
};
} // namespace harrowvane::ui_velmar::controls
