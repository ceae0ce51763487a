#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace harrowvane::ui_velmar::overlays
{
// The steps every control shares in showing and dropping a popup it owns but parents to
// another component (its host), so that the popup can cover more than the control itself.

// Makes host the popup's parent, taking it off any earlier parent first.
void attachPopup (juce::Component& popup, juce::Component& host);

// Brings the popup to the front and gives it the keyboard focus once it can take it.
void raisePopup (juce::Component& popup);

// Takes the popup off its parent, then deletes it. Detaching first lets this run inside the
// popup's own handlers, provided they touch nothing after the call.
void releasePopup (std::unique_ptr<juce::Component> popup);

// Calls onClosed if the popup was open, then repaints the owner unless the callback deleted it.
void reportPopupClosed (juce::Component& owner, bool wasOpen, const std::function<void()>& onClosed);
} // namespace harrowvane::ui_velmar::overlays
