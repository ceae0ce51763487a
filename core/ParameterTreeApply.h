#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace harrowvane::brackenmoor
{
/** Lets the audio thread tell a parameter state in the middle of a whole-state replacement from a
    complete one. The framework sets the parameters of a new tree one after another, so a block
    that read them meanwhile would run with part of the old and part of the new state. A
    replacement runs inside a ScopedApply (message or host threads; replacements from several
    threads take turns); the audio thread reads its parameters through readComplete, which never
    waits, and keeps what it had when the read was not complete. */
class ParameterApplyGate
{
public:
    class ScopedApply
    {
    public:
        explicit ScopedApply (ParameterApplyGate& gateToUse) : gate (gateToUse) { gate.beginApply(); }
        ~ScopedApply() { gate.endApply(); }

        ScopedApply (const ScopedApply&) = delete;
        ScopedApply& operator= (const ScopedApply&) = delete;

    private:
        ParameterApplyGate& gate;
    };

    /** Keeps replacements out while the caller sets parameters of its own that must not mix
        with one (the link mirror's copies, message thread): none starts or runs while this is
        held. It never waits: when a replacement is running, on this thread or another, it
        holds nothing and the caller tries again later. */
    class ScopedExclusion
    {
    public:
        explicit ScopedExclusion (ParameterApplyGate& gateToUse) : gate (gateToUse), held (gate.writers.try_lock())
        {
            // The lock is recursive: the replacing thread itself would get it.
            if (held && gate.depth > 0)
            {
                gate.writers.unlock();
                held = false;
            }
        }

        ~ScopedExclusion()
        {
            if (held)
                gate.writers.unlock();
        }

        bool isHeld() const noexcept { return held; }

        ScopedExclusion (const ScopedExclusion&) = delete;
        ScopedExclusion& operator= (const ScopedExclusion&) = delete;

    private:
        ParameterApplyGate& gate;
        bool held = false;
    };

    /** ScopedApply's two halves, for a caller that brackets more than one scope (a plug-in
        client's whole state restore, flags of its own included). Every begin needs its end, on
        the same thread. */
    void beginApply()
    {
        writers.lock();

        if (depth++ == 0)
        {
            applyingThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
            sequence.fetch_add (1, std::memory_order_relaxed);
            std::atomic_thread_fence (std::memory_order_release);
        }
    }

    void endApply()
    {
        if (--depth == 0)
        {
            applyingThread.store (nullptr, std::memory_order_relaxed);
            sequence.fetch_add (1, std::memory_order_release);
        }

        writers.unlock();
    }

    /** Calls read, which loads parameter values, and returns true when no replacement ran during
        any part of it: the values read then belong to one complete state. Audio thread; no lock,
        no wait. */
    template <typename Read>
    bool readComplete (Read&& read) const noexcept
    {
        const auto before = sequence.load (std::memory_order_acquire);

        if ((before & 1u) != 0)
            return false;

        read();
        std::atomic_thread_fence (std::memory_order_acquire);
        return sequence.load (std::memory_order_relaxed) == before;
    }

    /** True on the thread that is running a replacement, while it runs: a parameter listener
        tells the replacement's own changes from anyone else's (host automation on the audio
        thread, say) by this. Any thread; no lock. */
    bool isApplyingOnThisThread() const noexcept
    {
        return applyingThread.load (std::memory_order_relaxed) == juce::Thread::getCurrentThreadId();
    }

    /** Counts replacements: odd while one runs, and different after each. A change noted with one
        count and acted on under another was overtaken by a replacement. Any thread; no lock. */
    std::uint32_t replacementCount() const noexcept { return sequence.load (std::memory_order_acquire); }

private:
    std::recursive_mutex writers; // a listener inside a replacement may start another
    int depth = 0;
    std::atomic<std::uint32_t> sequence { 0 };                      // odd while a replacement runs
    std::atomic<juce::Thread::ThreadID> applyingThread { nullptr }; // the replacing thread, while it runs
};

/** Replaces the whole parameter state with a stored parameter tree; host state restore, preset
    loading and a paste of settings share it.

    The complete new tree is built first and then replaces the state in one step inside the
    gate, so the audio thread sees either the old state or the new one, never the defaults or
    a mixture in between. When parameterTree is usable - valid, of defaultState's type ignoring
    letter case, with at least one child that carries an "id" - the new tree is a deep copy of
    it, retyped to defaultState's exact type, with non-finite values repaired, duplicate entries
    removed and the default entry of every parameter it does not name. Otherwise the new tree
    is a copy of defaultState. On any exception the state is the defaults again.

    The replacement empties the state's undo history. Returns whether parameterTree was
    applied. */
bool applyParameterTree (juce::AudioProcessorValueTreeState& state,
                         const juce::ValueTree& defaultState,
                         const juce::ValueTree& parameterTree,
                         ParameterApplyGate& gate);

/** As applyParameterTree, for a thread other than the message thread: the same new tree, with
    the same repairs, sets every parameter straight from its value in one step inside the gate,
    in the tree's order. The state's tree and its undo manager belong to the message thread and
    are not touched: the framework copies the new values into the tree from the message thread,
    and the caller sees to the undo history there. Returns whether parameterTree was applied. */
bool applyParameterValues (juce::AudioProcessorValueTreeState& state,
                           const juce::ValueTree& defaultState,
                           const juce::ValueTree& parameterTree,
                           ParameterApplyGate& gate);
} // namespace harrowvane::brackenmoor
