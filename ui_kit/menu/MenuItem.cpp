/*
 * Builds the fixed licence-agreement link row. Only its target address varies, and it is moved in
 * from the argument.
 */
#include "ui_kit/menu/MenuItem.h"

namespace harrowvane::ui_velmar::controls
{
MenuItem makeEulaMenuItem (juce::String target)
{
    MenuItem item;
    item.id = "eula";
    item.kind = MenuItem::link;
    item.label = "EULA";
    item.description = "View the End User License Agreement";
    item.url = std::move (target);
    item.section = "Legal";
    return item;
}
} // namespace harrowvane::ui_velmar::controls
