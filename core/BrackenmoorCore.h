#pragma once

#include "core/AutoGainStage.h"
#include "core/EqEngine.h"
#include "core/ParameterTable.h"
#include "core/ParameterTreeApply.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

namespace harrowvane::brackenmoor
{
/** The processor's embedded core: parameters, undo and the per-block audio flow. It turns a
    parameter gesture on the message thread into a named undo transaction, and on the audio
    thread processes blocks only while prepared. */
class BrackenmoorCore : public juce::AudioProcessorParameter::Listener
{
public:
    static constexpr int undoMaxUnits = 30000;
    static constexpr int undoMinTransactions = 30;
    static constexpr double minSampleRate = minSupportedSampleRate;
    static constexpr double maxSampleRate = maxSupportedSampleRate;

    explicit BrackenmoorCore (juce::AudioProcessor& owner);
    ~BrackenmoorCore() override;

    /** One framework parameter per row of the parameter table, in table order. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** True for a finite rate within 8000..384000 Hz, both ends included. */
    static bool isValidSampleRate (double sampleRate) noexcept;

    /** Prepares for blocks of at most maximumBlockSize samples; an invalid rate or a block size
        below 1 leaves the core unprepared. */
    void prepare (double sampleRate, int maximumBlockSize);

    /** Processes a block in place. Blocks pass untouched unless the core is prepared, the buffer
        has exactly two channels and the block is no longer than the prepared maximum. */
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    void releaseResources();
    void reset();

    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return parameters; }
    const juce::AudioProcessorValueTreeState& getValueTreeState() const noexcept { return parameters; }
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }

    /** The parameter tree as it stood right after construction: every parameter at its default. */
    const juce::ValueTree& getDefaultState() const noexcept { return defaultState; }

    /** The plug-in state: a "BrackenmoorState" tree with "stateVersion" 1 and a copy of the
        parameter tree as its only child. Any thread: off the message thread the child is
        getLiveParameterTree. */
    juce::ValueTree getState();

    /** A parameter tree of the state's own shape with every parameter's current value, read from
        the parameters' atomic values: no lock, no undo manager. Any thread but the audio thread. */
    juce::ValueTree getLiveParameterTree() const;

    /** Applies a stored state. A tree of another type changes nothing; otherwise the first
        child, when it is a usable parameter tree, is repaired and applied over the defaults, and
        without one every parameter goes to its default, in one step (applyParameterTree).
        Empties the undo history. */
    void setState (const juce::ValueTree& state);

    /** Replaces every parameter with a stored parameter tree through applyParameterTree, inside
        this core's gate: the way for anything (preset load, a paste of settings) that replaces
        the whole parameter state. Off the message thread it goes through applyParameterValues,
        and the undo history is emptied later on the message thread. */
    bool applyParameterTree (const juce::ValueTree& parameterTree);

    /** The gate that whole-state replacements of this core's parameters run inside. */
    ParameterApplyGate& getApplyGate() noexcept { return applyGate; }

    /** The current normalised value of the parameter at a table index; 0 for an index outside
        the table. Safe on the audio thread. */
    float getRawValue (int index) const noexcept;

    const EqEngine& getEngine() const noexcept { return *engine; }
    const AutoGainStage& getInputAutoGain() const noexcept { return inputAutoGain; }
    const AutoGainStage& getOutputAutoGain() const noexcept { return outputAutoGain; }

    bool isPrepared() const noexcept { return prepared; }
    int getMaxBlockSize() const noexcept { return maxBlockSize; }

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

private:
    /** The checks every block passes before anything touches it. */
    bool canProcess (const juce::AudioBuffer<float>& buffer) const noexcept;

    /** What a block reads of the parameters. */
    struct BlockParameters
    {
        EqEngineSettings settings;
        bool inAuto = false;
        bool outAuto = false;
    };

    /** The engine's settings record and the auto-gain switches, straight from the raw values. */
    BlockParameters snapshotParameters() const noexcept;

    /** Refreshes blockParameters unless a whole-state replacement ran while it was read. */
    void takeCompleteSnapshot() noexcept;

    bool isOn (ParameterIndex index) const noexcept { return getRawValue (index) >= 0.5f; }

    juce::AudioProcessor& processor;
    juce::UndoManager undoManager { undoMaxUnits, undoMinTransactions };
    juce::AudioProcessorValueTreeState parameters;
    std::array<std::atomic<float>*, numParameters> rawValues {};
    juce::ValueTree defaultState;
    ParameterApplyGate applyGate;
    BlockParameters blockParameters; // the last complete snapshot; audio thread once prepared
    std::unique_ptr<EqEngine> engine;
    AutoGainStage inputAutoGain, outputAutoGain;
    int maxBlockSize = 0;
    bool prepared = false;
    /** What a restore on a host thread leaves for the message thread: the values written into the
        tree and the undo history emptied. One pending update serves every restore made before it
        runs, and reads the values as they are then, so a host restoring fast posts no more
        messages than the loop can take. */
    class RestoreFollowUp : private juce::AsyncUpdater
    {
    public:
        explicit RestoreFollowUp (BrackenmoorCore& coreToUse) : core (coreToUse) {}
        ~RestoreFollowUp() override { cancelPendingUpdate(); }

        void request() { triggerAsyncUpdate(); }

    private:
        void handleAsyncUpdate() override;

        BrackenmoorCore& core;
    };
    RestoreFollowUp restoreFollowUp { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrackenmoorCore)
};
} // namespace harrowvane::brackenmoor
