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
        // Non-zero for a value entry whose value is taken from its parameter's latest when popped.
        std::uint32_t entry = 0;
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
// no gesture end and no final value. Values are coalesced per parameter: a parameter's value
// entry carries its latest value when it is taken, but only while no gesture begin or end of that
// parameter has been queued after it, so no value reaches the host in another gesture than the
// one it was set in. Such a boundary closes the open entry: the closed entry is skipped when
// taken, and the value it had gathered is queued again right before the boundary. Gesture
// begins are refused once half the queue is in use, and the end of a refused begin is left out
// too; the other half stays for the ends of the gestures that were begun. Same threads and
// guarantees as ParameterEventQueue; a parameter's edits keep their order when they come from
// one thread, as the editor's do.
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

        // Every value changes the state word, so a pop that read the value before this one was
        // stored cannot close the entry without seeing it.
        for (auto state = slot.state.load();;)
        {
            if (isOpen (state))
            {
                if (slot.state.compare_exchange_weak (state, withNextVersion (state)))
                    return;
                continue;
            }

            const auto opened = withNextVersion (state) | openBit;
            const auto entry = nextEntry (state);
            if (! slot.state.compare_exchange_weak (state, (opened & ~entryMask) | ((std::uint64_t) entry << entryShift)))
                continue;

            if (! events.push ({ Kind::value, index, 0.0, entry }))
                closeEntry (slot, entry);
            return;
        }
    }

    void pushGestureBegin (int index) noexcept
    {
        if (events.approximateSize() < ParameterEventQueue::capacity / 2)
        {
            closeValueBeforeBoundary (index);
            if (events.push ({ Kind::gestureBegin, index, 0.0 }))
                return;
        }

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

        closeValueBeforeBoundary (index);
        events.push ({ Kind::gestureEnd, index, 0.0 });
    }

    bool pop (Event& out) noexcept
    {
        while (events.pop (out))
        {
            if (out.kind != Kind::value || out.entry == 0 || ! coalesced (out.parameterIndex))
                return true;

            if (takeEntry (latest[(std::size_t) out.parameterIndex], out.entry, out.value))
                return true;
        }

        return false;
    }

private:
    // The state word of a parameter: the number of its latest value entry, whether that entry
    // is still open (queued and not yet taken), and a version that every value changes.
    static constexpr std::uint64_t openBit = 1;
    static constexpr int entryShift = 32;
    static constexpr std::uint64_t entryMask = ~std::uint64_t { 0 } << entryShift;
    static constexpr std::uint64_t versionMask = ~entryMask & ~openBit;

    struct Latest
    {
        std::atomic<double> value { 0.0 };
        std::atomic<std::uint64_t> state { 0 };
    };

    static bool coalesced (int index) noexcept { return index >= 0 && index < maxCoalescedParameters; }
    static bool isOpen (std::uint64_t state) noexcept { return (state & openBit) != 0; }
    static std::uint32_t entryOf (std::uint64_t state) noexcept { return (std::uint32_t) (state >> entryShift); }

    static std::uint64_t withNextVersion (std::uint64_t state) noexcept
    {
        return (state & ~versionMask) | ((state + 2) & versionMask);
    }

    // Entry numbers start at 1: 0 marks an event that carries its own value.
    static std::uint32_t nextEntry (std::uint64_t state) noexcept
    {
        const auto next = entryOf (state) + 1;
        return next == 0 ? 1 : next;
    }

    static void closeEntry (Latest& slot, std::uint32_t entry) noexcept
    {
        for (auto state = slot.state.load(); isOpen (state) && entryOf (state) == entry;)
            if (slot.state.compare_exchange_weak (state, state & ~openBit))
                return;
    }

    // The value is read before the entry is closed, and the close fails if a value came in
    // between: the value taken is the latest one of the entry's own gesture.
    static bool takeEntry (Latest& slot, std::uint32_t entry, double& value) noexcept
    {
        for (auto state = slot.state.load(); isOpen (state) && entryOf (state) == entry;)
        {
            const auto v = slot.value.load();
            if (slot.state.compare_exchange_weak (state, state & ~openBit))
            {
                value = v;
                return true;
            }
        }

        // Closed by a gesture boundary, which queued its value again.
        return false;
    }

    // Called before a gesture begin or end of the parameter is queued, from the thread that
    // sets its values. Should the queue be full, the entry stays open: its value may then
    // reach the host after the boundary, but it is not lost.
    void closeValueBeforeBoundary (int index) noexcept
    {
        if (! coalesced (index))
            return;

        auto& slot = latest[(std::size_t) index];
        const auto state = slot.state.load();

        if (isOpen (state) && events.push ({ Kind::value, index, slot.value.load() }))
            closeEntry (slot, entryOf (state));
    }

    ParameterEventQueue events;
    std::array<Latest, maxCoalescedParameters> latest {};
    std::array<std::atomic<int>, maxCoalescedParameters> refusedBegins {};
};
} // namespace harrowvane::brackenmoor::clap
