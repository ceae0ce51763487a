#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

namespace harrowvane::ui_velmar::controls
{
/** Binds a control to a parameter both ways, as the framework's ParameterAttachment does, with
    the same calls. The difference is how a change reaches the control. The framework's
    attachment posts a message from a thread other than the message thread (host automation on
    the audio thread), which takes the message queue's lock and allocates whenever the queue was
    empty, and on the message thread updates the control inside the parameter's notification,
    whose listener lock the audio thread may be waiting for. This one only stores the value in
    atomics: one timer shared by every binding hands it to the control on the message thread
    within a tick (30 per second; a few while no editor can be seen, see ParameterSweepViewer),
    and a change made on the message thread asks that sweep to run as soon as the notification
    has returned. */
class ParameterAttachment : private juce::AudioProcessorParameter::Listener
{
public:
    ParameterAttachment (juce::RangedAudioParameter& parameter, std::function<void (float)> parameterChangedCallback,
                         juce::UndoManager* undoManager = nullptr);
    ~ParameterAttachment() override;

    /** Hands the parameter's current value to the control; call once the control is set up. */
    void sendInitialUpdate();

    /** A one-off change from the control (a click), as one gesture. Denormalised value. */
    void setValueAsCompleteGesture (float newDenormalisedValue);
    void beginGesture();
    void setValueAsPartOfGesture (float newDenormalisedValue);
    void endGesture();

private:
    class Sweeper;
    friend class ParameterSweepViewer;

    void parameterValueChanged (int, float newValue) override;
    void parameterGestureChanged (int, bool) override {}
    void deliver();
    void deliverIfPending();

    juce::RangedAudioParameter& parameter;
    std::function<void (float)> setValue;
    juce::UndoManager* undoManager = nullptr;
    std::atomic<float> lastValue { 0.0f };
    std::atomic<bool> pending { false };
    juce::SharedResourcePointer<Sweeper> sweeper;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterAttachment)
};

/** An editor's say in how often the bindings are swept. While every editor holding one cannot be
    seen, the sweep runs a few times a second rather than thirty: nobody sees the controls move,
    and each sweep wakes the host's loop. As one is seen again, a sweep runs at once, so that its
    first frame shows every value of now. Message thread only. */
class ParameterSweepViewer
{
public:
    ParameterSweepViewer();
    ~ParameterSweepViewer();

    void setSeen (bool isSeen);

private:
    juce::SharedResourcePointer<ParameterAttachment::Sweeper> sweeper;
    bool seen = true;

    JUCE_DECLARE_NON_COPYABLE (ParameterSweepViewer)
};

/** A toggle button bound to a parameter through ParameterAttachment: on at 0.5 and above, and a
    click sets 1 or 0 as one gesture. */
class ButtonParameterAttachment : private juce::Button::Listener
{
public:
    ButtonParameterAttachment (juce::RangedAudioParameter& parameter, juce::Button& button,
                               juce::UndoManager* undoManager = nullptr);
    ~ButtonParameterAttachment() override;

    void sendInitialUpdate();

private:
    void setValue (float newValue);
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    ParameterAttachment attachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonParameterAttachment)
};
} // namespace harrowvane::ui_velmar::controls
