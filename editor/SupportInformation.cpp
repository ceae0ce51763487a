/*
 * Gathers the facts for the support and diagnostics panel (format, architecture, operating system,
 * CPU, memory, host, audio setup, links and settings folder) and ties that panel to the editor's
 * overlay. The panel's reset runs the editor's reset to init, its close dismisses the overlay, and
 * the overlay's closed callback then frees it.
 */
#include "editor/SupportInformation.h"

#include "editor/BrackenmoorEditor.h"
#include "platform/InstalledMemory.h"
#include "platform/UserConfigFolder.h"

#include <utility>

namespace harrowvane::brackenmoor
{
namespace support
{
juce::String channelsText (int numInputs, int numOutputs)
{
    // The checks run in order, so 1 in and 2 out reads Stereo; only more than two on either side
    // gives the counts, so 6 in and 6 out gives 6.6.
    if (numInputs <= 1 && numOutputs <= 1)
        return "Mono";
    if (numInputs <= 2 && numOutputs <= 2)
        return "Stereo";
    return juce::String (numInputs) + "." + juce::String (numOutputs);
}

juce::String formatName (PluginClientKind kind)
{
    return PluginClient::getName (kind);
}

juce::String linuxNameFromOsRelease (const juce::String& osReleaseText)
{
    juce::StringPairArray values;
    for (const auto& rawLine : juce::StringArray::fromLines (osReleaseText))
    {
        const auto line = rawLine.trim();
        // Comment lines and lines without an equals sign are skipped; only the first equals sign
        // splits the key from the value.
        if (line.startsWithChar ('#') || ! line.containsChar ('='))
            continue;

        const auto key = line.upToFirstOccurrenceOf ("=", false, false).trim();
        auto value = line.fromFirstOccurrenceOf ("=", false, false).trim();
        // Strips one pair of matching outer quotes, single or double, then undoes escaped quotes
        // and backslashes, so a quoted value like "Some Distro" becomes Some Distro.
        if (value.length() >= 2 && (value[0] == '"' || value[0] == '\'') && value.getLastCharacter() == value[0])
            value = value.substring (1, value.length() - 1);
        values.set (key, value.replace ("\\\"", "\"").replace ("\\\\", "\\").trim());
    }

    // A later duplicate key replaces an earlier one because set overwrites; PRETTY_NAME is
    // preferred, NAME is the fallback, and with neither the result is plain Linux.
    auto name = values.getValue ("PRETTY_NAME", {});
    if (name.isEmpty())
        name = values.getValue ("NAME", {});
    return name.isEmpty() ? juce::String ("Linux") : "Linux (" + name + ")";
}

juce::String linuxName (const juce::Array<juce::File>& osReleaseFiles)
{
    // Files are tried in order, and the first one that opens decides the result even if it holds
    // no name; when none opens, the result is plain Linux.
    for (const auto& file : osReleaseFiles)
    {
        juce::FileInputStream stream (file);
        if (stream.openedOk())
            return linuxNameFromOsRelease (stream.readEntireStreamAsString());
    }
    return "Linux";
}

juce::String operatingSystemName (juce::SystemStats::OperatingSystemType type,
                                  const juce::Array<juce::File>& osReleaseFiles)
{
    using OS = juce::SystemStats::OperatingSystemType;
    static constexpr std::pair<OS, const char*> windowsNames[] {
        { OS::Win2000, "Windows 2000" },
        { OS::WinXP, "Windows XP" },
        { OS::WinVista, "Windows Vista" },
        { OS::Windows7, "Windows 7" },
        { OS::Windows8_0, "Windows 8.0" },
        { OS::Windows8_1, "Windows 8.1" },
        { OS::Windows10, "Windows 10" },
        { OS::Windows11, "Windows 11" },
    };

    if (type == OS::Linux)
        return linuxName (osReleaseFiles);
    for (const auto& [windowsType, name] : windowsNames)
        if (type == windowsType)
            return name;
    return "Unknown OS";
}

juce::Array<juce::File> standardOsReleaseFiles()
{
#if defined(_WIN32)
    return {};
#else
    return { juce::File ("/etc/os-release"), juce::File ("/usr/lib/os-release") };
#endif
}

juce::String buildArchitecture()
{
#if defined(__x86_64__) || defined(_M_X64)
    return "x64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "arm64";
#elif defined(__i386__) || defined(_M_IX86)
    return "x86";
#else
    return "Unknown";
#endif
}

juce::File settingsFolder (const juce::File& configBase)
{
    // A default config base means no folder is known, so an empty File is passed on instead of a
    // child path.
    if (configBase == juce::File())
        return {};
    return configBase.getChildFile ("Harrowvane").getChildFile ("BrackenmoorEQ");
}

juce::String supportAddress (const PluginInfo& info)
{
    return info.supportUrl.isNotEmpty() ? info.supportUrl : info.websiteUrl;
}

juce::String licenceAddress()
{
    return "https://www.gnu.org/licenses/gpl-3.0.html";
}

juce::String supportEmail()
{
    return "support@harrowvane.com";
}

PanelInfo gatherFacts (const juce::AudioProcessor& processor, const PluginInfo& info)
{
    PanelInfo facts;
    facts.pluginName = info.name;
    facts.version = info.version;
    facts.format = formatName (PluginClient::getKind());
    facts.architecture = buildArchitecture();
    facts.pluginType = "EQ / FX";
    facts.osName = operatingSystemName (juce::SystemStats::getOperatingSystemType(), standardOsReleaseFiles());
    facts.cpuName = juce::SystemStats::getCpuModel().trim();

    const auto memoryBytes = platform::installedMemoryBytes();
    // Whole mebibytes plus one, so 0 bytes stays 0, while 1,500,000 bytes gives 1 + 1 = 2.
    facts.ramMb = memoryBytes == 0 ? 0 : (int) (memoryBytes / (1024 * 1024)) + 1;

    facts.hostName = juce::PluginHostType().getHostDescription();
    facts.sampleRate = processor.getSampleRate();
    facts.blockSize = processor.getBlockSize();
    facts.numInputs = processor.getTotalNumInputChannels();
    facts.numOutputs = processor.getTotalNumOutputChannels();
    facts.channelsText = channelsText (facts.numInputs, facts.numOutputs);
    facts.supportUrl = supportAddress (info);
    facts.supportEmail = supportEmail();
    facts.manualUrl = info.userManualUrl;
    facts.quickStartUrl = info.quickStartUrl;
    facts.configFolder = settingsFolder (platform::userConfigBase());
    return facts;
}

ui_velmar::controls::SupportDiagnosticsPanel::Services panelServices (const platform::DesktopOpener& opener)
{
    ui_velmar::controls::SupportDiagnosticsPanel::Services services;
    // Each lambda holds its own copy of the opener.
    services.openWebAddress = [opener] (const juce::String& address) { opener.openWebAddress (address); };
    services.revealFolder = [opener] (const juce::File& folder) { opener.openFolder (folder); };
    return services;
}
} // namespace support

void BrackenmoorEditor::openSupportPanel()
{
    // One panel at a time, also while a closing one still slides out.
    if (supportPanel != nullptr)
        return;

    // The facts are gathered once, when the panel opens, and are not refreshed while it stays
    // open.
    supportPanel = std::make_unique<ui_velmar::controls::SupportDiagnosticsPanel> (
        support::gatherFacts (processor, getPluginInfo()), support::panelServices (desktopOpener));
    supportPanel->onResetDsp = [this] { onSupportResetDsp(); };
    supportPanel->onClose = [this] { onSupportClose(); };
    overlay.show (supportPanel.get());
}

void BrackenmoorEditor::onSupportResetDsp()
{
    resetToInit();
}

void BrackenmoorEditor::onSupportClose()
{
    // Dismisses the overlay only while it still shows this panel, so a close that arrives after
    // other content took the overlay leaves it alone.
    if (supportPanel != nullptr && overlay.getContent() == supportPanel.get())
        overlay.dismiss();
}

void BrackenmoorEditor::onOverlayClosed (juce::Component* component)
{
    // The panel is freed only when the overlay reports it closed, which is what keeps
    // openSupportPanel refusing while it slides out.
    if (component != nullptr && component == supportPanel.get())
        supportPanel.reset();
}
} // namespace harrowvane::brackenmoor
