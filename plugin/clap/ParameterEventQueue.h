#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace harrowvane::brackenmoor::clap
{
// Edits made by the editor (gesture begin, value, gesture end) on their way to the host.
// Parameter listeners push from any non-audio thread; process or flush pops. Bounded and
// lock-free (one sequence number per slot), so neither side allocates, locks or waits.
class ParameterEventQueue
{
public:
    enum class Kind : std::uint8_t
    {
        gestureBegin,
        value,
        gestureEnd
    };

    struct Event
    {
        Kind kind = Kind::value;
        int parameterIndex = 0;
        double value = 0.0;
    };

    static constexpr std::size_t capacity = 4096;

    ParameterEventQueue() noexcept
    {
        for (std::size_t i = 0; i < capacity; ++i)
            slots[i].sequence.store (i, std::memory_order_relaxed);
    }

    // False when the queue is full: the event is dropped.
    bool push (const Event& event) noexcept
    {
        auto pos = tail.load (std::memory_order_relaxed);

        for (;;)
        {
            auto& slot = slots[pos % capacity];
            const auto seq = slot.sequence.load (std::memory_order_acquire);
            const auto diff = (std::intptr_t) seq - (std::intptr_t) pos;

            if (diff == 0)
            {
                if (tail.compare_exchange_weak (pos, pos + 1, std::memory_order_relaxed))
                {
                    slot.event = event;
                    slot.sequence.store (pos + 1, std::memory_order_release);
                    return true;
                }
            }
            else if (diff < 0)
            {
                return false;
            }
            else
            {
                pos = tail.load (std::memory_order_relaxed);
            }
        }
    }

    bool pop (Event& out) noexcept
    {
        auto pos = head.load (std::memory_order_relaxed);

        for (;;)
        {
            auto& slot = slots[pos % capacity];
            const auto seq = slot.sequence.load (std::memory_order_acquire);
            const auto diff = (std::intptr_t) seq - (std::intptr_t) (pos + 1);

            if (diff == 0)
            {
                if (head.compare_exchange_weak (pos, pos + 1, std::memory_order_relaxed))
                {
                    out = slot.event;
                    slot.sequence.store (pos + capacity, std::memory_order_release);
                    return true;
                }
            }
            else if (diff < 0)
            {
                return false;
            }
            else
            {
                pos = head.load (std::memory_order_relaxed);
            }
        }
    }

private:
    struct Slot
    {
        std::atomic<std::size_t> sequence { 0 };
        Event event;
    };

    std::array<Slot, capacity> slots;
    alignas (64) std::atomic<std::size_t> head { 0 };
    alignas (64) std::atomic<std::size_t> tail { 0 };
};
} // namespace harrowvane::brackenmoor::clap
