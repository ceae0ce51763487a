/*
 * Formats the fixed-layout support report and its file name from the panel's Info and a time
 * passed in, so the caller chooses the clock.
 */
#include "ui_kit/support/DiagnosticsReport.h"

namespace harrowvane::ui_velmar::controls
{
juce::String DiagnosticsReport::hostText (const juce::String& hostName)
{
    // An empty name is the only value replaced; any other host name passes through unchanged.
    return hostName.isEmpty() ? juce::String ("Standalone") : hostName;
}

juce::String DiagnosticsReport::text (const SupportDiagnosticsPanel::Info& info, juce::Time time)
{
    juce::String report;
    // The stamp is ISO 8601 with milliseconds, and the sample rate keeps one decimal place, so
    // 48000 prints as 48000.0.
    report << "=== " << info.pluginName << " " << info.version << " - Diagnostics ===\n"
           << "Generated: " << time.toISO8601 (true) << "\n\n"
           << "[About]\n"
           << "  Plugin       : " << info.pluginName << " v" << info.version << "\n"
           << "  Format       : " << info.format << "\n"
           << "  Architecture : " << info.architecture << "\n"
           << "  Type         : " << info.pluginType << "\n\n"
           << "[System]\n"
           << "  OS          : " << info.osName << "\n"
           << "  CPU         : " << info.cpuName << "\n"
           << "  RAM         : " << juce::String (info.ramMb) << " MB\n"
           << "  Host        : " << hostText (info.hostName) << "\n"
           << "  Sample rate : " << juce::String (info.sampleRate, 1) << " Hz\n"
           << "  Buffer      : " << juce::String (info.blockSize) << " samples\n"
           << "  Channels    : " << info.channelsText << " (in " << juce::String (info.numInputs) << " / out "
           << juce::String (info.numOutputs) << ")\n\n";
    return report;
}

juce::String DiagnosticsReport::fileName (const juce::String& pluginName, juce::Time time)
{
    // Only space characters are removed, and the stamp goes down to the second, so two saves
    // within the same second suggest the same name.
    return pluginName.removeCharacters (" ") + "-diagnostics-" + time.formatted ("%Y%m%d-%H%M%S") + ".txt";
}
} // namespace harrowvane::ui_velmar::controls
