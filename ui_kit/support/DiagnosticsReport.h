#pragma once

#include "ui_kit/support/SupportDiagnosticsPanel.h"

namespace harrowvane::ui_velmar::controls
{
// The plain-text diagnostics report that users paste into a support request or save as a file.
// Support staff read these side by side, so the layout and the label padding stay fixed.
struct DiagnosticsReport
{
    // The report for the facts at the given time; lines end in "\n" and the text ends with an
    // empty line.
    static juce::String text (const SupportDiagnosticsPanel::Info& info, juce::Time time);

    // The plug-in name without its spaces, "-diagnostics-", the local time as YYYYMMDD-HHMMSS
    // and ".txt".
    static juce::String fileName (const juce::String& pluginName, juce::Time time);

    // The host name as shown: "Standalone" when the host is unknown.
    static juce::String hostText (const juce::String& hostName);
};
} // namespace harrowvane::ui_velmar::controls
