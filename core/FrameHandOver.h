#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace harrowvane::brackenmoor
{
/** Hands whole frames from one writer thread to one reader thread without a lock or a wait:
    three slots, one the writer fills, one the reader works on and one in between. Publishing
    swaps the writer's slot with the one in between, taking swaps the reader's slot with it, so
    a slot is never written while the reader holds it and the reader never sees half a frame.
    Only the latest frame is kept: frames the reader does not take in time are dropped. */
template <typename Frame>
class FrameHandOver
{
public:
    enum class Taken
    {
        nothing, // no news since the last take
        frame,   // readSlot() holds the latest complete frame
        cleared  // the writer dropped everything since the last take
    };

    FrameHandOver() : slots (std::make_unique<std::array<Frame, 3>>()) {}

    /** Writer: the slot being filled. It changes with every publish and clear. */
    Frame& writeSlot() noexcept { return (*slots)[(size_t) writing]; }

    /** Writer: hands the filled slot over as the latest frame. */
    void publish() noexcept { writing = (int) (shared.exchange ((std::uint32_t) writing | freshFrame, std::memory_order_acq_rel) & slotMask); }

    /** Writer: withdraws any frame not yet taken; the reader's next take reports `cleared`. */
    void clear() noexcept { writing = (int) (shared.exchange ((std::uint32_t) writing | clearedFlag, std::memory_order_acq_rel) & slotMask); }

    /** Reader: takes the latest news, if any. */
    Taken take() noexcept
    {
        if ((shared.load (std::memory_order_acquire) & (freshFrame | clearedFlag)) == 0)
            return Taken::nothing;

        const auto previous = shared.exchange ((std::uint32_t) reading, std::memory_order_acq_rel);
        reading = (int) (previous & slotMask);

        if ((previous & freshFrame) != 0)
            return Taken::frame;
        return (previous & clearedFlag) != 0 ? Taken::cleared : Taken::nothing;
    }

    /** Reader: the slot the last `frame` take handed over. */
    const Frame& readSlot() const noexcept { return (*slots)[(size_t) reading]; }

private:
    static constexpr std::uint32_t slotMask = 3;
    static constexpr std::uint32_t freshFrame = 4;
    static constexpr std::uint32_t clearedFlag = 8;

    std::unique_ptr<std::array<Frame, 3>> slots;
    std::atomic<std::uint32_t> shared { 1 };
    int writing = 0; // owned by the writer
    int reading = 2; // owned by the reader
};
} // namespace harrowvane::brackenmoor
