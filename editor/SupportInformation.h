#pragma once

#include "ui_kit/support/SupportDiagnosticsPanel.h"

namespace harrowvane::brackenmoor
{
} // namespace harrowvane::brackenmoor
