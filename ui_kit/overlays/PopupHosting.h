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
// the focus to what had it when the window last lost it (a control the user clicked before, or
// the control the framework chose for a knob, which takes none itself), or to the window's own
// component, without the popup hearing of it. So focus that lands anywhere in the popup's
// top-level component outside the popup goes back to the popup, unless a mouse press moved it:
// the user's own click, which closes the popup or leaves it (a text field, another control), and
// after which the keeper waits until the focus is in the popup again. Focus that goes to another
// window or into another kept popup is left alone, and a popup that is no longer showing takes
// nothing.
class PopupFocusKeeper : private juce::FocusChangeListener
{
public:
    explicit PopupFocusKeeper (juce::Component& popup);
    ~PopupFocusKeeper() override;

private:
    void globalFocusChanged (juce::Component* focused) override;

    juce::Component& popup;
    // The latest mouse press the keeper has accounted for; a later one is the user's.
    juce::Time pressSeen;
    bool userLeft = false;

    JUCE_DECLARE_NON_COPYABLE (PopupFocusKeeper)
};

// Takes the popup off its parent, then deletes it. Detaching first lets this run inside the
// popup's own handlers, provided they touch nothing after the call.
void releasePopup (std::unique_ptr<juce::Component> popup);

// Calls onClosed if the popup was open, then repaints the owner unless the callback deleted it.
void reportPopupClosed (juce::Component& owner, bool wasOpen, const std::function<void()>& onClosed);
} // namespace harrowvane::ui_velmar::overlays
