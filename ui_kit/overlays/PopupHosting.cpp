#include "ui_kit/overlays/PopupHosting.h"

#include <algorithm>
#include <vector>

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

namespace
{
// The popups kept open by a keeper, so that one keeper leaves the focus to another's popup
// instead of the two taking it from each other in turn. Message thread only.
std::vector<const juce::Component*>& keptPopups()
{
    static std::vector<const juce::Component*> popups;
    return popups;
}

bool isInKeptPopup (const juce::Component& c)
{
    for (const auto* kept : keptPopups())
        if (&c == kept || kept->isParentOf (&c))
            return true;
    return false;
}

juce::Time latestMousePress()
{
    juce::Time latest;
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
        latest = std::max (latest, source.getLastMouseDownTime());
    return latest;
}
} // namespace

PopupFocusKeeper::PopupFocusKeeper (juce::Component& popupToKeep) : popup (popupToKeep), pressSeen (latestMousePress())
{
    keptPopups().push_back (&popup);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

PopupFocusKeeper::~PopupFocusKeeper()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    auto& popups = keptPopups();
    popups.erase (std::remove (popups.begin(), popups.end(), &popup), popups.end());
}

void PopupFocusKeeper::globalFocusChanged (juce::Component* focused)
{
    // The focus has moved on since this report; the report of the move follows.
    if (focused != juce::Component::getCurrentlyFocusedComponent())
        return;

    // Presses since the last report count for this move only: a press made inside the popup
    // long before cannot excuse a later move.
    const auto press = latestMousePress();
    const auto pressed = press != pressSeen;
    pressSeen = press;

    if (focused == nullptr || ! popup.isShowing())
        return;

    if (focused == &popup || popup.isParentOf (focused))
    {
        userLeft = false;
        return;
    }

    auto* top = popup.getTopLevelComponent();
    if ((focused != top && ! top->isParentOf (focused)) || isInKeptPopup (*focused))
        return;

    if (pressed)
        userLeft = true;
    if (! userLeft)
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
