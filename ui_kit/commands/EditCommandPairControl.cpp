/*
 * Runs a pair of command buttons whose layout and icons come from a subclass. refreshState turns
 * the owner's callbacks into the two enabled flags under the Rules given at construction, and
 * mouse moves track which button is hovered. A release over an enabled button runs its command and
 * then refreshes state. paint draws each body through paintEditCommandButton and hands the
 * returned colour to the icon hook.
 */
#include "ui_kit/commands/EditCommandPairControl.h"

#include "ui_kit/commands/EditCommandButton.h"

namespace harrowvane::ui_velmar::controls
{
EditCommandPairControl::EditCommandPairControl (Rules pairRules)
    : rules (std::move (pairRules))
{
}

EditCommandPairControl::~EditCommandPairControl() = default;

void EditCommandPairControl::setCallbacks (EditCommandCallbacks newCallbacks)
{
    callbacks = std::move (newCallbacks);
    refreshState();
}

void EditCommandPairControl::clearCallbacks()
{
    callbacks = {};
    refreshState();
}

bool EditCommandPairControl::isCommandEnabled (const std::function<bool()>& can,
                                               const std::function<void()>& run) const
{
    // With doCallbackEnables, a do-callback is required and an empty can-callback allows it;
    // otherwise the can-callback must exist and return true.
    if (rules.doCallbackEnables)
        return run && (! can || can());

    return can && can();
}

void EditCommandPairControl::refreshState()
{
    const auto a = isCommandEnabled (callbacks.canA, callbacks.doA);
    const auto b = isCommandEnabled (callbacks.canB, callbacks.doB);
    // The editor refreshes on every timer tick; only a button that changed its state is redrawn.
    if (a == enabledA && b == enabledB)
        return;
    enabledA = a;
    enabledB = b;
    repaint();
}

juce::String EditCommandPairControl::getTextA() const { return callbacks.textA ? callbacks.textA() : rules.defaultTextA; }
juce::String EditCommandPairControl::getTextB() const { return callbacks.textB ? callbacks.textB() : rules.defaultTextB; }

int EditCommandPairControl::buttonAt (juce::Point<int> position) const
{
    // A is tested first, so a point inside both rectangles counts as A; 0 means neither.
    if (getButtonBoundsA().contains (position))
        return 1;
    if (getButtonBoundsB().contains (position))
        return 2;
    return 0;
}

void EditCommandPairControl::mouseMove (const juce::MouseEvent& e)
{
    const auto index = buttonAt (e.getPosition());
    if (index != hoverIndex)
    {
        hoverIndex = index;
        repaint();
    }
}

void EditCommandPairControl::mouseExit (const juce::MouseEvent&)
{
    if (hoverIndex != 0)
    {
        hoverIndex = 0;
        repaint();
    }
}

void EditCommandPairControl::mouseUp (const juce::MouseEvent& e)
{
    // With leftButtonOnly set, a release whose modifiers do not show the left button is ignored.
    if (rules.leftButtonOnly && ! e.mods.isLeftButtonDown())
        return;

    const auto index = buttonAt (e.getPosition());
    if (index == 0)
        return;

    const juce::Component::SafePointer<EditCommandPairControl> safeThis (this);
    // Refreshed before the check, so a command whose can-callback has just turned false is not
    // run.
    refreshState();

    const auto& command = index == 1 ? callbacks.doA : callbacks.doB;
    const auto enabled = index == 1 ? enabledA : enabledB;
    if (enabled && command)
    {
        auto run = command; // the command may replace our callbacks while it runs
        run();
    }

    // The command may have deleted this control; the SafePointer is then null and nothing more is
    // touched.
    if (safeThis != nullptr)
        refreshState();
}

void EditCommandPairControl::paint (juce::Graphics& g)
{
    const auto boundsA = getButtonBoundsA();
    const auto boundsB = getButtonBoundsB();

    // Hover counts as hot only for an enabled button, so a disabled one never lights up.
    drawIconA (g, boundsA, paintEditCommandButton (g, boundsA, enabledA, hoverIndex == 1 && enabledA));
    drawIconB (g, boundsB, paintEditCommandButton (g, boundsB, enabledB, hoverIndex == 2 && enabledB));
}
} // namespace harrowvane::ui_velmar::controls
