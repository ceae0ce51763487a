#include "core/MessageLoopTurn.h"

#include <juce_core/juce_core.h>

namespace harrowvane::brackenmoor
{
namespace
{
// Only the message thread reads and writes these; the framework may move that thread, and the
// atomics keep the hand-over free of races without any lock.
std::atomic<std::uint32_t> turn { 0 };
std::atomic<bool> busy { false };
std::atomic<bool> clientTurnSeen { false };
std::atomic<std::uint32_t> lastClientTurnMs { 0 };

// A client that hands over turns does so at least with every timer tick's message; silence this
// long means none does any more (the host's loop was handed back, or there never was one), and
// a turn that long must not keep the editor from catching up.
constexpr std::uint32_t clientSilenceMs = 250;

bool clientHandsOverTurns() noexcept
{
    return clientTurnSeen.load (std::memory_order_relaxed)
        && juce::Time::getMillisecondCounter() - lastClientTurnMs.load (std::memory_order_relaxed) < clientSilenceMs;
}
} // namespace

void MessageLoopTurn::begin() noexcept
{
    lastClientTurnMs.store (juce::Time::getMillisecondCounter(), std::memory_order_relaxed);
    clientTurnSeen.store (true, std::memory_order_relaxed);
    turn.fetch_add (1, std::memory_order_relaxed);
}

bool MessageLoopTurn::isBusy() noexcept
{
    return busy.load (std::memory_order_relaxed);
}

bool MessageLoopTurn::Budget::mayStart() const noexcept
{
    if (isBusy())
        return false;

    return ! clientHandsOverTurns() || spentTurn.load (std::memory_order_relaxed) != turn.load (std::memory_order_relaxed);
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
