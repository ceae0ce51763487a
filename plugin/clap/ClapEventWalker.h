#pragma once

#include "plugin/clap/ClapAbi.h"

#include <algorithm>
#include <cstdint>

namespace harrowvane::brackenmoor::clap
{
inline bool isParamValueEvent (const clap_event_header_t& e) noexcept
{
    return e.space_id == CLAP_CORE_EVENT_SPACE_ID && e.type == CLAP_EVENT_PARAM_VALUE
        && e.size >= sizeof (clap_event_param_value_t);
}

// Walks a host's input events in the order the host lists them (by time), so that a block can
// be rendered in pieces between them. Missing entries are skipped; a list without its functions
// counts as empty. Allocation-free: safe on the audio thread.
class ClapEventWalker
{
public:
    explicit ClapEventWalker (const clap_input_events_t* in) noexcept
        : events (in),
          numEvents (in != nullptr && in->size != nullptr && in->get != nullptr ? in->size (in) : 0)
    {
    }

    // When the next event is due at pos, hands it and every later one stamped before
    // pos + window to apply, so that close events share one piece.
    template <typename Apply>
    void applyDue (std::uint32_t pos, std::uint32_t window, Apply&& apply)
    {
        if (next >= numEvents)
            return;

        if (const auto* first = events->get (events, next); first != nullptr && first->time > pos)
            return;

        const auto groupEnd = pos + window;

        for (; next < numEvents; ++next)
        {
            const auto* e = events->get (events, next);

            if (e != nullptr && e->time >= groupEnd)
                break;

            if (e != nullptr)
                apply (*e);
        }
    }

    // Where the piece starting at pos ends: at the next event, or at end when none is left.
    std::uint32_t pieceEnd (std::uint32_t pos, std::uint32_t end) const noexcept
    {
        if (next < numEvents)
            if (const auto* e = events->get (events, next); e != nullptr)
                return std::min (end, std::max (e->time, pos));

        return end;
    }

    // Hands every event not applied yet to apply, including those stamped past the block.
    template <typename Apply>
    void applyRest (Apply&& apply)
    {
        for (; next < numEvents; ++next)
            if (const auto* e = events->get (events, next))
                apply (*e);
    }

private:
    const clap_input_events_t* events;
    const std::uint32_t numEvents;
    std::uint32_t next = 0;
};
} // namespace harrowvane::brackenmoor::clap
