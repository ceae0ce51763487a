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

// Keeps an open popup's keyboard focus when its window's own focus arrives late. On X11 a click
// into an embedded editor first moves the display's focus to the host's window (its window
// manager does so) and the press takes it back for the editor's window; the event that reports
// this arrives after the release has opened the popup. The framework lets the popup take the
// focus meanwhile, since the display already reports the window focused, and on that event hands
// the focus to what had it when the window last lost it, or to the window's own component: the
// editor, without the popup hearing of it. So focus that lands on a component holding the opener
// goes back to the open popup; focus that goes elsewhere (another popup, a text field, another
// window) is left alone.
class PopupFocusKeeper : private juce::FocusChangeListener
{
public:
    PopupFocusKeeper (juce::Component& popup, juce::Component& opener);
    ~PopupFocusKeeper() override;

private:
    void globalFocusChanged (juce::Component* focused) override;

    juce::Component& popup;
    juce::Component& opener;

    JUCE_DECLARE_NON_COPYABLE (PopupFocusKeeper)
};

// Takes the popup off its parent, then deletes it. Detaching first lets this run inside the
// popup's own handlers, provided they touch nothing after the call.
void releasePopup (std::unique_ptr<juce::Component> popup);

// Calls onClosed if the popup was open, then repaints the owner unless the callback deleted it.
void reportPopupClosed (juce::Component& owner, bool wasOpen, const std::function<void()>& onClosed);
} // namespace harrowvane::ui_velmar::overlays
