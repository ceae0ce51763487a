#include "editor/BrackenmoorEditor.h"

namespace harrowvane::brackenmoor
{
void BrackenmoorEditor::buildMainMenu() {}

bool BrackenmoorEditor::onMenuItemSelected (const ui_velmar::controls::MenuItem&)
{
    return false;
}
} // namespace harrowvane::brackenmoor
