#include "editor/BrackenmoorEditor.h"
#include "core/MessageThreadCheck.h"
#include "editor/ControlArea.h"
#include "editor/EqCurveView.h"
#include "editor/StatusFigures.h"
#include "platform/WindowVisibility.h"

#include <utility>

namespace harrowvane::brackenmoor
{
void BrackenmoorEditor::timerCallback()
{
    // A host that drives the loop may have moved the message thread here.
    MessageThreadCheck::confirmMessageThread();
    runPendingReactions();

    // Drawing into a window nobody can see costs as much as drawing into an open one, and hosts
    // keep closed editors hidden for the whole session. The views left behind are brought up to
    // date before they are painted again, so that coming back shows no frame from before. The
    // window itself stays where the host put it: only the host's own calls move it.
    if (isWindowSeen())
    {
        if (std::exchange (drawingPaused, false))
            resumeDrawing();
        // Once a turn of the host's loop: a turn that outlasts a tick (painting slower than the
        // tick, on a busy machine) would otherwise dirty the window again with each tick it
        // serves, and the framework's queue would go on draining for as long as that lasts.
        if (drawBudget.mayStart())
        {
            const MessageLoopTurn::Scope drawing (drawBudget);
            drawTick();
        }
    }
    else
    {
        // A few ticks a second still notice being seen again, run the reactions and the link
        // mirror, and keep the buttons current; an expose or a host's show() comes sooner.
        if (getTimerInterval() != unseenTickMs)
            startTimer (unseenTickMs);
        if (! std::exchange (drawingPaused, true))
            pauseDrawing();
    }

    commandController.refreshControls();
}

void BrackenmoorEditor::pauseDrawing()
{
    // The framework's own timer for the window, at the display's refresh rate, is most of what a
    // window nobody sees still costs; an expose, or resumeDrawing, starts it again.
    platform::pauseWindowDisplayTimer (getPeer(), true);
#if JUCE_LINUX || JUCE_BSD
    // With that timer paused, its first beat comes from an expose and runs before the window is
    // painted: the watch catches the editor up then, so that the controls may be swept slowly.
    // (Elsewhere the window may be painted before anything of ours hears it is seen again, and
    // the controls keep their full rate.)
    watchForExpose (true);
    sweepViewer.setSeen (false);
#endif
    for (auto& view : curveViews)
        if (view != nullptr)
            view->markOutOfDate();
    // Should the window be painted before the tick that finds it seen again, its meters show
    // silence rather than the level of the moment it was hidden.
    if (scaffold != nullptr)
    {
        scaffold->getInputMeters().setLevels (0.0f, 0.0f);
        scaffold->getOutputMeters().setLevels (0.0f, 0.0f);
    }
}

void BrackenmoorEditor::visibilityChanged()
{
    // A host's show() (or a window made anew): worth asking about again. The window's first
    // paint, which comes before the next tick, is current.
    goneWindow = nullptr;
    catchUpIfSeen();
}

bool BrackenmoorEditor::catchUpIfSeen()
{
    if (! drawingPaused || ! isWindowSeen())
        return false;

    drawingPaused = false;
    resumeDrawing();
    drawTick();
    return true;
}

void BrackenmoorEditor::exposeBeat()
{
    // An expose of a window still out of sight (or a beat left from before): the timer, which
    // the expose started, goes quiet again.
    if (drawingPaused && ! catchUpIfSeen())
        platform::pauseWindowDisplayTimer (getPeer(), true);
}

void BrackenmoorEditor::resumeDrawing()
{
    platform::pauseWindowDisplayTimer (getPeer(), false);
    watchForExpose (false);
    // Sweeps the controls now, before the window's next paint.
    sweepViewer.setSeen (true);
    startTimer (tickMs);
    repaint();
}

void BrackenmoorEditor::watchForExpose (bool shouldWatch)
{
    if (exposeWatchPeer != nullptr && juce::ComponentPeer::isValidPeer (exposeWatchPeer))
        exposeWatchPeer->removeVBlankListener (&exposeWatch);
    exposeWatchPeer = shouldWatch ? getPeer() : nullptr;
    if (exposeWatchPeer != nullptr)
        exposeWatchPeer->addVBlankListener (&exposeWatch);
}

void BrackenmoorEditor::paint (juce::Graphics&)
{
    // Painted while drawing is paused: the window manager exposed a window that can be seen again
    // (its views bring themselves up to date as they paint). The slowed tick comes at once, to
    // draw the readouts and meters of now.
    if (drawingPaused)
        startTimer (1);
}

void BrackenmoorEditor::parentHierarchyChanged()
{
    // A new window of the framework's, as a host attaches the editor again.
    goneWindow = nullptr;
}

bool BrackenmoorEditor::isWindowSeen() const
{
    auto* peer = getPeer();
    if (peer == nullptr)
        return isVisible() || ! hadWindow;
    hadWindow = true;
    auto* window = peer->getNativeHandle();
    if (window == goneWindow)
        return false;

    // Not isShowing(): at the top it asks Xlib whether the window is minimised, whose error on a
    // window that is gone would go to the host's handler. The window system's answer below
    // covers minimised windows, and the host's windows around ours, without that risk.
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    const auto state = platform::nativeWindowState (window);
    if (state == platform::NativeWindowState::gone)
        goneWindow = window;
    return state == platform::NativeWindowState::viewable;
}

void BrackenmoorEditor::drawTick()
{
    updateStatusReadouts();

    // Hidden views too: a lane that comes back shows its current curve at once.
    for (auto& view : curveViews)
        if (view != nullptr)
            view->updateCurve();

    if (scaffold != nullptr)
    {
        scaffold->getInputMeters().setLevels (processor.getMeterLevel (0, false), processor.getMeterLevel (1, false));
        scaffold->getOutputMeters().setLevels (processor.getMeterLevel (0, true), processor.getMeterLevel (1, true));
    }
}

void BrackenmoorEditor::updateStatusReadouts()
{
    if (scaffold == nullptr)
        return;

    const auto figures = statusFigures (processor.getSampleRate(), processor.getLatencySamples(),
                                        (double) processor.getCpuLoadPercent() / 100.0);
    scaffold->setPerformanceInfo (figures.sampleRate, figures.latencyMs, figures.cpuPercent);
}

bool BrackenmoorEditor::keyPressed (const juce::KeyPress& key)
{
    // Keys arrive on the message thread: one the framework has just moved is known from here on.
    MessageThreadCheck::confirmMessageThread();
    return commandController.handleKeyPress (key);
}

void BrackenmoorEditor::mouseDoubleClick (const juce::MouseEvent& event)
{
    // A knob resets its own parameter on a double click (its binding does); this is the same
    // reset for a double click that reaches the editor with a knob as its component.
    if (auto* binding = knobBindingFor (event.eventComponent))
        binding->resetToDefault();
}

const char* BrackenmoorEditor::parameterIdForKnob (const juce::Component* component) const
{
    const auto* binding = knobBindingFor (component);
    if (binding == nullptr)
        return nullptr;

    const auto index = findParameterIndex (binding->getParameter().getParameterID().toRawUTF8());
    return index >= 0 ? parameterId ((ParameterIndex) index) : nullptr;
}

BrackenmoorEditor::ParameterKnob* BrackenmoorEditor::knobBindingFor (const juce::Component* component) const
{
    if (component == nullptr)
        return nullptr;

    const auto bindingOf = [component] (const std::unique_ptr<ParameterKnob>& binding) {
        return binding != nullptr && component == &binding->getKnob() ? binding.get() : nullptr;
    };

    for (const auto& binding : shelfGainAttachments)
        if (auto* found = bindingOf (binding))
            return found;
    for (const auto& binding : shelfFreqAttachments)
        if (auto* found = bindingOf (binding))
            return found;
    if (auto* found = bindingOf (characterAttachment))
        return found;
    for (const auto& section : bandKnobAttachments)
        for (const auto& binding : section)
            if (auto* found = bindingOf (binding))
                return found;
    return nullptr;
}
} // namespace harrowvane::brackenmoor
