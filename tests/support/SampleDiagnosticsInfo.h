#pragma once

#include "ui_kit/support/SupportDiagnosticsPanel.h"

namespace harrowvane::testing
{
// A plausible, fully filled description of a plug-in instance for the diagnostics tests. It
// carries no support addresses; tests that need them add their own.
inline ui_velmar::controls::SupportDiagnosticsPanel::Info sampleDiagnosticsInfo()
{
    ui_velmar::controls::SupportDiagnosticsPanel::Info info;
    info.pluginName = "Bracken Moor EQ";
    info.version = "1.2.0";
    info.format = "VST3";
    info.architecture = "x86_64";
    info.pluginType = "Audio Effect";
    info.osName = "Linux";
    info.cpuName = "Test CPU";
    info.hostName = "Ardour";
    info.channelsText = "Stereo";
    info.ramMb = 16384;
    info.numInputs = 2;
    info.numOutputs = 2;
    info.blockSize = 512;
    info.sampleRate = 44100.0;
    return info;
}
} // namespace harrowvane::testing
