#include "core/MessageLoopTurn.h"

namespace harrowvane::brackenmoor
{
namespace
{
// Only the message thread reads and writes these; the framework may move that thread, and the
// atomics keep the hand-over free of races without any lock.
std::atomic<std::uint32_t> turn { 0 };
std::atomic<std::uint32_t> openTurns { 0 };
std::atomic<bool> busy { false };

bool insideClientTurn() noexcept
{
    return openTurns.load (std::memory_order_relaxed) > 0;
}
} // namespace

void MessageLoopTurn::begin() noexcept
{
    openTurns.fetch_add (1, std::memory_order_relaxed);
    turn.fetch_add (1, std::memory_order_relaxed);
}

void MessageLoopTurn::end() noexcept
{
    // What an outer turn runs after an inner one has ended keeps the inner turn's count: what the
    // inner one spent is spent for the rest of the outer one too. An end() without its begin()
    // leaves the count at zero rather than wrapping to a turn that would never close.
    if (const auto open = openTurns.load (std::memory_order_relaxed); open > 0)
        openTurns.store (open - 1, std::memory_order_relaxed);
}

bool MessageLoopTurn::isBusy() noexcept
{
    return busy.load (std::memory_order_relaxed);
}

bool MessageLoopTurn::Budget::mayStart() const noexcept
{
    if (isBusy())
        return false;

    return ! insideClientTurn() || spentTurn.load (std::memory_order_relaxed) != turn.load (std::memory_order_relaxed);
}

MessageLoopTurn::Scope::Scope (Budget& budget) noexcept
    : wasBusy (busy.exchange (true, std::memory_order_relaxed))
{
    budget.spentTurn.store (turn.load (std::memory_order_relaxed), std::memory_order_relaxed);
}

MessageLoopTurn::Scope::~Scope()
{
    busy.store (wasBusy, std::memory_order_relaxed);
}
} // namespace harrowvane::brackenmoor
