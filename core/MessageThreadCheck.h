#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::brackenmoor
{
/** Tells the message thread from any other without the lock the framework's own test takes
    (its message manager guards the thread's id with a mutex), so that code reachable from the
    audio thread can ask.

    The framework may move the message thread (a Linux host driving the loop takes it over while
    an editor is open), so the answer is the framework's, remembered: the thread it last named as
    the message thread is kept in an atomic. Every other thread is told no at once, without a
    lock; that one thread asks the framework again, so a thread the message thread has moved away
    from is told no as well. A thread the message thread has just moved to is told no until
    something on it calls confirmMessageThread: what it asked about then waits for the next tick,
    as a change from another thread would. */
class MessageThreadCheck
{
public:
    /** Any thread, the audio thread included: no lock, unless the caller is the thread last
        confirmed as the message thread. */
    static bool isMessageThread() noexcept;

    /** Asks the framework, which locks: not for code the audio thread reaches. Remembers the
        calling thread when it is the message thread. */
    static bool confirmMessageThread() noexcept;
};
} // namespace harrowvane::brackenmoor
