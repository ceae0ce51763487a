#pragma once

namespace harrowvane::ui_velmar::controls
{
// The two compare slots of the A/B switch.
enum class ABSlot
{
    A = 0,
    B = 1
};
} // namespace harrowvane::ui_velmar::controls
