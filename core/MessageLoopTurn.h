#pragma once

#include <atomic>
#include <cstdint>

namespace harrowvane::brackenmoor
{
/** What the plug-in's own reactions may do in one turn of the host's message loop.

    The framework's Linux message queue dispatches until it is empty, inside one callback of
    the host's loop. A sweep of the controls or a relayout of the editor makes further parameter
    changes and asks for further sweeps and relayouts; posted, those would run in the same drain,
    and under heavy automation the drain, and the host's loop with it, would not end. So a turn
    runs at most one sweep and one relayout, and a request made while either runs is not posted:
    its flags wait for the next turn or timer tick.

    A turn is what lies between a client's begin() and its end(): the client marks where it hands
    the host's loop over to the framework (a descriptor or timer callback of the host, a round of
    the client's own message thread) and where it gets it back. However long a turn lasts (a slow
    machine, a large window painted in software, a sanitizer build), it stays one turn: the
    budgets count by the marks, never by the clock. A turn begun inside another (a host's loop run
    again from within our callback) is a turn of its own. While no turn is open (a loop the
    plug-in does not see turn, a system that delivers one message per turn, a host calling in
    directly), there is no count per turn: a request made while a sweep or relayout runs still
    waits for the next tick, which is what keeps a drain from feeding itself.

    Message thread only, with every method. */
class MessageLoopTurn
{
public:
    /** A client hands a turn of the host's loop to the framework. Each begin() needs its end(). */
    static void begin() noexcept;

    /** The framework has given the turn begun last back to the client. */
    static void end() noexcept;

    /** True when a sweep or relayout is running: a request made now must not be posted. */
    static bool isBusy() noexcept;

    /** A turn from its construction to its destruction: begin() and end() paired on every path. */
    class Turn
    {
    public:
        Turn() noexcept { begin(); }
        ~Turn() { end(); }

        Turn (const Turn&) = delete;
        Turn& operator= (const Turn&) = delete;
    };

    /** One kind of work of one owner (the controls' sweep; one editor's relayout; one editor's
        drawing on its tick): at most one run of it a turn. */
    class Budget
    {
    public:
        /** True when the work may start now: no sweep or relayout is running, and, inside a turn a
            client has begun, this turn has not run it yet. */
        bool mayStart() const noexcept;

    private:
        friend class MessageLoopTurn;
        std::atomic<std::uint32_t> spentTurn { ~0u };
    };

    /** Marks the work as running, and as spent for this turn. */
    class Scope
    {
    public:
        explicit Scope (Budget& budget) noexcept;
        ~Scope();

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        bool wasBusy;
    };
};
} // namespace harrowvane::brackenmoor
