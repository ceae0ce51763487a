#pragma once

#include "core/ParameterTreeApply.h"
#include "editor/ChannelLinkTables.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace harrowvane::brackenmoor
{
// Keeps the two lanes equal while link is on, and the two gains of a pair equal while their
// gain link is on, by writing the partner parameter.
//
// A change is only noted where it is reported (any thread, inside the changed parameter's own
// notification); the write happens later on the message thread. Writing the partner inside the
// notification would take the partner's listener lock under the first one, and two threads
// moving the two sides of a pair at once could then deadlock. The deferred write reads the
// source's value when it runs, so a burst of automation ends with both sides on the last value
// rather than replaying stale ones, and several notes of one route coalesce into one write.
//
// A change noted on the message thread asks for a pass of its own at once; one noted on another
// thread (host automation on the audio thread) only sets its flag, and the owner's periodic
// writePending on the message thread performs it: asking for a pass from there would allocate
// and take the message queue's lock.
//
// The mirror's own writes are not mirrored back: the partner's notification arrives while the
// write is running on the message thread, and is recognised as the echo. Nor does it react to
// a whole-state replacement (restore, preset, A/B, paste, undo): those set every parameter as
// stored, and run inside the gate, which tells the mirror that the thread reporting the change is
// the one replacing the state. A write noted before a replacement is dropped rather than laid
// over the stored values (the gate's count of replacements has moved on since the note), and no
// write runs while a replacement does: the pass waits for the next one.
class LinkedParameterMirror : private juce::AsyncUpdater
{
public:
    explicit LinkedParameterMirror (juce::AudioProcessorValueTreeState& state, ParameterApplyGate* gate = nullptr);
    ~LinkedParameterMirror() override;

    // To be called from the parameter-state listener for every change of a listened parameter,
    // on whatever thread reports it. Notes what has to be written, and on the message thread
    // asks for a pass; writes no parameter itself, and off the message thread writes atomics only.
    void noteChange (const juce::String& parameterId, float newValue);
    // The same for a change named by its table index; an index of no parameter (-1) is ignored.
    void noteChange (int parameterIndex, float newValue);

    // Runs the pending writes now (message thread only, never inside a parameter notification).
    // The owner calls it periodically for the changes noted on other threads, and for those a
    // replacement running on another thread made it put off.
    void writePending();

    // Sets every lane B parameter of the pair table to its lane A partner's current value
    // (message thread only, never inside a parameter notification).
    void copyLaneAToLaneB();

    // True while one of the mirror's own writes is being reported (message thread).
    bool isWriting() const noexcept { return writingDepth > 0; }

private:
    // One pending flag per kind of write; the same write noted twice is done once.
    enum Route : size_t
    {
        linkCopy = 0,                  // link switched on: every lane B value from lane A
        gainLinkCopy = 1,              // + pair index: a gain link switched on: second gain from first
        gainMirror = gainLinkCopy + 2, // + 2 * pair + (0: first → second, 1: second → first)
        laneMirror = gainMirror + 4,   // + 2 * pair + (0: A → B, 1: B → A)
        numRoutes = laneMirror + 2 * channellink::linkedPairs.size()
    };

    void handleAsyncUpdate() override;
    void mark (size_t route);
    bool take (size_t route, std::uint64_t currentNote);
    std::uint64_t noteStamp() const noexcept;
    bool switchOn (std::atomic<float>* raw) const;
    void copyValue (juce::RangedAudioParameter* from, juce::RangedAudioParameter* to);

    std::atomic<float>* linkValue = nullptr;
    std::array<std::atomic<float>*, 2> gainLinkValues {};
    std::array<std::array<juce::RangedAudioParameter*, 2>, 2> gains {};
    std::array<std::array<juce::RangedAudioParameter*, 2>, channellink::linkedPairs.size()> lanes {};
    // Per route: 0, or the stamp of the gate's replacement count when the write was noted.
    std::array<std::atomic<std::uint64_t>, numRoutes> pending {};
    std::atomic<bool> anyPending { false };
    ParameterApplyGate* applyGate = nullptr;
    int writingDepth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LinkedParameterMirror)
};
} // namespace harrowvane::brackenmoor
