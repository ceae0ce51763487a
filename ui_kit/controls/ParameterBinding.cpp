#include "ui_kit/controls/ParameterBinding.h"

#include "core/MessageLoopTurn.h"
#include "core/MessageThreadCheck.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace harrowvane::ui_velmar::controls
{
// Every binding alive, swept on the message thread: on its timer, and at once after a change
// made there. At most one sweep a turn of the host's loop: a change that a sweep or an editor's
// relayout makes (a control's callback writing a parameter, a link copy) waits for the next tick
// rather than asking for a sweep in the same drain of the message queue, which under heavy
// automation would never end. Bindings come and go on the message thread only, as the sweeps
// run there; the other threads touch nothing here.
class ParameterAttachment::Sweeper : private juce::Timer,
                                     private juce::AsyncUpdater
{
public:
    Sweeper() { startTimerHz (seenSweepHz); }
    ~Sweeper() override
    {
        stopTimer();
        cancelPendingUpdate();
    }

    void add (ParameterAttachment* binding) { bindings.push_back (binding); }
    void addViewer() { ++viewers; }
    void removeViewer (bool wasSeen)
    {
        --viewers;
        if (! wasSeen)
            --unseenViewers;
        followViewers();
    }

    // A viewer seen again gets its sweep at once (within the turn's budget): the frame the window
    // paints next shows every value of now, not one up to a slow tick old.
    void viewerSeen (bool seen)
    {
        unseenViewers += seen ? -1 : 1;
        followViewers();
        if (seen)
            sweep();
    }
    void remove (ParameterAttachment* binding) { bindings.erase (std::remove (bindings.begin(), bindings.end(), binding), bindings.end()); }

    // Message thread only: a sweep once the running notification has returned, unless this turn
    // has had its sweep or one is running; the timer's next tick then delivers the change.
    void sweepSoon()
    {
        if (budget.mayStart())
            triggerAsyncUpdate();
    }

private:
    void timerCallback() override
    {
        // A host that drives the loop may have moved the message thread here.
        brackenmoor::MessageThreadCheck::confirmMessageThread();
        sweep();
    }

    void handleAsyncUpdate() override { sweep(); }

    void sweep()
    {
        if (! budget.mayStart())
            return;

        const brackenmoor::MessageLoopTurn::Scope sweeping (budget);

        // By index: a control's callback may create or destroy bindings.
        for (size_t i = 0; i < bindings.size(); ++i)
            bindings[i]->deliverIfPending();
    }

    void followViewers()
    {
        const auto hz = viewers > 0 && unseenViewers == viewers ? unseenSweepHz : seenSweepHz;
        if (getTimerInterval() != 1000 / hz)
            startTimerHz (hz);
    }

    static constexpr int seenSweepHz = 30;
    static constexpr int unseenSweepHz = 4;

    std::vector<ParameterAttachment*> bindings;
    brackenmoor::MessageLoopTurn::Budget budget;
    int viewers = 0, unseenViewers = 0;
};

ParameterSweepViewer::ParameterSweepViewer()
{
    sweeper->addViewer();
}

ParameterSweepViewer::~ParameterSweepViewer()
{
    sweeper->removeViewer (seen);
}

void ParameterSweepViewer::setSeen (bool isSeen)
{
    if (std::exchange (seen, isSeen) != isSeen)
        sweeper->viewerSeen (isSeen);
}

ParameterAttachment::ParameterAttachment (juce::RangedAudioParameter& parameterToUse,
                                          std::function<void (float)> parameterChangedCallback,
                                          juce::UndoManager* undoManagerToUse)
    : parameter (parameterToUse), setValue (std::move (parameterChangedCallback)), undoManager (undoManagerToUse)
{
    // Made on the message thread, which the listener below then knows without a lock.
    brackenmoor::MessageThreadCheck::confirmMessageThread();
    sweeper->add (this);
    parameter.addListener (this);
}

ParameterAttachment::~ParameterAttachment()
{
    // Once removed, no notification is running or can start for this binding.
    parameter.removeListener (this);
    sweeper->remove (this);
}

void ParameterAttachment::sendInitialUpdate()
{
    lastValue.store (parameter.getValue());
    pending.store (false);
    deliver();
}

void ParameterAttachment::parameterValueChanged (int, float newValue)
{
    // Under the parameter's listener lock, which the audio thread takes for its own changes:
    // the control (a button's click handlers, a relayout behind them) hears of it only after
    // the notification has returned.
    lastValue.store (newValue);
    pending.store (true);

    if (brackenmoor::MessageThreadCheck::isMessageThread())
        sweeper->sweepSoon();
}

void ParameterAttachment::deliverIfPending()
{
    if (pending.exchange (false))
        deliver();
}

void ParameterAttachment::deliver()
{
    if (setValue != nullptr)
        setValue (parameter.convertFrom0to1 (lastValue.load()));
}

void ParameterAttachment::setValueAsCompleteGesture (float newDenormalisedValue)
{
    const auto value = parameter.convertTo0to1 (newDenormalisedValue);
    if (parameter.getValue() == value)
        return;

    beginGesture();
    parameter.setValueNotifyingHost (value);
    endGesture();
}

void ParameterAttachment::beginGesture()
{
    // Only a control starts a gesture here, on the message thread: one the framework has just
    // moved (a host's loop taking it over) is known from now on, so the listeners below record
    // this gesture rather than waiting for the next tick to learn the thread.
    brackenmoor::MessageThreadCheck::confirmMessageThread();

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    parameter.beginChangeGesture();
}

void ParameterAttachment::setValueAsPartOfGesture (float newDenormalisedValue)
{
    const auto value = parameter.convertTo0to1 (newDenormalisedValue);
    if (parameter.getValue() != value)
        parameter.setValueNotifyingHost (value);
}

void ParameterAttachment::endGesture()
{
    parameter.endChangeGesture();
}

ButtonParameterAttachment::ButtonParameterAttachment (juce::RangedAudioParameter& parameter, juce::Button& buttonToUse,
                                                      juce::UndoManager* undoManager)
    : button (buttonToUse), attachment (
                                parameter, [this] (float f) { setValue (f); }, undoManager)
{
    sendInitialUpdate();
    button.addListener (this);
}

ButtonParameterAttachment::~ButtonParameterAttachment()
{
    button.removeListener (this);
}

void ButtonParameterAttachment::sendInitialUpdate()
{
    attachment.sendInitialUpdate();
}

void ButtonParameterAttachment::setValue (float newValue)
{
    const juce::ScopedValueSetter<bool> setting (ignoreCallbacks, true);
    button.setToggleState (newValue >= 0.5f, juce::sendNotificationSync);
}

void ButtonParameterAttachment::buttonClicked (juce::Button*)
{
    if (ignoreCallbacks)
        return;

    attachment.setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
}
} // namespace harrowvane::ui_velmar::controls
