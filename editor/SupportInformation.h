#pragma once

#include "editor/PluginInfo.h"
#include "platform/DesktopOpener.h"
#include "platform/PluginClient.h"
#include "ui_kit/support/SupportDiagnosticsPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace harrowvane::brackenmoor::support
{
using PanelInfo = ui_velmar::controls::SupportDiagnosticsPanel::Info;

/** "Mono" when both counts are at most 1, "Stereo" when both are at most 2, else "in.out". */
juce::String channelsText (int numInputs, int numOutputs);

/** The client's format name: "VST3", "CLAP", or "Unknown" for a client this build has not. */
juce::String formatName (PluginClientKind kind);

/** "Linux (<name>)" from an os-release text (PRETTY_NAME, else NAME); "Linux" without either. */
juce::String linuxNameFromOsRelease (const juce::String& osReleaseText);

/** The first readable os-release file of the list, through linuxNameFromOsRelease; "Linux"
    when none can be read. */
juce::String linuxName (const juce::Array<juce::File>& osReleaseFiles);

/** The operating system's display name: the Windows releases by name ("Windows 2000" to
    "Windows 11"), Linux with its distribution from the os-release files, anything else
    (an unnamed Windows release too) "Unknown OS". */
juce::String operatingSystemName (juce::SystemStats::OperatingSystemType type,
                                  const juce::Array<juce::File>& osReleaseFiles);

/** The standard os-release locations, in the order they are to be tried; none on Windows. */
juce::Array<juce::File> standardOsReleaseFiles();

/** The processor architecture this code was built for ("x64" on x86_64). */
juce::String buildArchitecture();

/** The plug-in's settings folder under a configuration base; an empty File for an empty base,
    so that nothing ever points at the filesystem root. */
juce::File settingsFolder (const juce::File& configBase);

/** The support address: the information's own one, else its website. */
juce::String supportAddress (const PluginInfo& info);

/** The address the licence agreement is published at. */
juce::String licenceAddress();

/** The support e-mail address. */
juce::String supportEmail();

/** Every fact the support panel shows about the plug-in, the host, the machine and the audio
    setup, gathered now. */
PanelInfo gatherFacts (const juce::AudioProcessor& processor, const PluginInfo& info);

/** The panel's outside actions through the given opener; the clipboard, save dialog and clock
    stay the system's own. */
ui_velmar::controls::SupportDiagnosticsPanel::Services panelServices (const platform::DesktopOpener& opener);
} // namespace harrowvane::brackenmoor::support
