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

    // About how many events wait: exact while nobody pushes or pops meanwhile.
    std::size_t approximateSize() const noexcept
    {
        const auto t = tail.load (std::memory_order_acquire);
        const auto h = head.load (std::memory_order_acquire);
        return t > h ? t - h : 0;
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

// The editor's edits on their way to the host, so that a host that is slow to take them loses
// no gesture end and no final value. Values are coalesced per parameter: the queue holds at most
// one value entry for a parameter, which carries the latest value when it is taken. Gesture
// begins are refused once half the queue is in use, and the end of a refused begin is left out
// too; the other half stays for the ends of the gestures that were begun. Same threads and
// guarantees as ParameterEventQueue.
class ParameterEditQueue
{
public:
    using Kind = ParameterEventQueue::Kind;
    using Event = ParameterEventQueue::Event;

    // Parameters beyond this many are queued uncoalesced.
    static constexpr int maxCoalescedParameters = 256;

    void pushValue (int index, double value) noexcept
    {
        if (! coalesced (index))
        {
            events.push ({ Kind::value, index, value });
            return;
        }

        auto& slot = latest[(std::size_t) index];
        slot.value.store (value);
        if (! slot.queued.exchange (true) && ! events.push ({ Kind::value, index, 0.0 }))
            slot.queued.store (false);
    }

    void pushGestureBegin (int index) noexcept
    {
        if (events.approximateSize() < ParameterEventQueue::capacity / 2 && events.push ({ Kind::gestureBegin, index, 0.0 }))
            return;

        if (coalesced (index))
            refusedBegins[(std::size_t) index].fetch_add (1);
    }

    void pushGestureEnd (int index) noexcept
    {
        if (coalesced (index))
        {
            auto& refused = refusedBegins[(std::size_t) index];
            for (auto count = refused.load(); count > 0;)
                if (refused.compare_exchange_weak (count, count - 1))
                    return;
        }

        events.push ({ Kind::gestureEnd, index, 0.0 });
    }

    bool pop (Event& out) noexcept
    {
        if (! events.pop (out))
            return false;

        if (out.kind == Kind::value && coalesced (out.parameterIndex))
        {
            // Cleared before the value is read: a value set after this read queues a new entry.
            auto& slot = latest[(std::size_t) out.parameterIndex];
            slot.queued.exchange (false);
            out.value = slot.value.load();
        }

        return true;
    }

private:
    static bool coalesced (int index) noexcept { return index >= 0 && index < maxCoalescedParameters; }

    struct Latest
    {
        std::atomic<double> value { 0.0 };
        std::atomic<bool> queued { false };
    };

    ParameterEventQueue events;
    std::array<Latest, maxCoalescedParameters> latest {};
    std::array<std::atomic<int>, maxCoalescedParameters> refusedBegins {};
};
} // namespace harrowvane::brackenmoor::clap
