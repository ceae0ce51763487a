#include "ui_kit/overlays/PopupHosting.h"

namespace harrowvane::ui_velmar::overlays
{
void attachPopup (juce::Component& popup, juce::Component& host)
{
    if (popup.getParentComponent() == &host)
        return;

    if (auto* oldParent = popup.getParentComponent())
        oldParent->removeChildComponent (&popup);
    host.addAndMakeVisible (popup);
}

void raisePopup (juce::Component& popup)
{
    popup.toFront (false);
    if (popup.isShowing() || popup.isOnDesktop())
        popup.grabKeyboardFocus();
}

PopupFocusKeeper::PopupFocusKeeper (juce::Component& popupToKeep, juce::Component& openerOfPopup)
    : popup (popupToKeep), opener (openerOfPopup)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

PopupFocusKeeper::~PopupFocusKeeper()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void PopupFocusKeeper::globalFocusChanged (juce::Component* focused)
{
    if (focused != nullptr && focused->isParentOf (&opener) && popup.isShowing() && ! popup.hasKeyboardFocus (true))
        popup.grabKeyboardFocus();
}

void releasePopup (std::unique_ptr<juce::Component> popup)
{
    if (popup == nullptr)
        return;

    if (auto* parent = popup->getParentComponent())
        parent->removeChildComponent (popup.get());
    popup.reset();
}

void reportPopupClosed (juce::Component& owner, bool wasOpen, const std::function<void()>& onClosed)
{
    const juce::Component::SafePointer<juce::Component> safeOwner (&owner);
    if (wasOpen && onClosed)
        onClosed();
    if (safeOwner != nullptr)
        owner.repaint();
}
} // namespace harrowvane::ui_velmar::overlays
