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

    A turn starts where the plug-in's client hands the host's loop over to the framework (a
    descriptor or timer callback of the host, a round of the client's own message thread). Where
    no client says so (a loop the plug-in does not see turn, a system that delivers one message
    per turn), there is no count per turn: a request made while a sweep or relayout runs still
    waits for the next tick, which is what keeps a drain from feeding itself.

    Message thread only, with every method. */
class MessageLoopTurn
{
public:
    /** A client hands a turn of the host's loop to the framework. */
    static void begin() noexcept;

    /** True when a sweep or relayout is running: a request made now must not be posted. */
    static bool isBusy() noexcept;

    /** One kind of work of one owner (the controls' sweep; one editor's relayout; one editor's
        drawing on its tick): at most one run of it a turn. */
    class Budget
    {
    public:
        /** True when the work may start now: no sweep or relayout is running, and, where a client
            hands over the turns, this turn has not run it yet. */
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
