/*
 * Decides which plug-in client hosts the processor. A kind recorded through setKind wins;
 * otherwise the framework's wrapper type is asked, which can only answer VST3, and anything else
 * stays unknown.
 */
#include "platform/PluginClient.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace harrowvane::brackenmoor
{
namespace
{
// Starts as unknown, so getKind keeps asking the wrapper type until setKind records another kind.
std::atomic<PluginClientKind> recordedKind { PluginClientKind::unknown };
}

void PluginClient::setKind (PluginClientKind kind) noexcept
{
    recordedKind.store (kind, std::memory_order_relaxed);
}

PluginClientKind PluginClient::getKind() noexcept
{
    if (const auto kind = recordedKind.load (std::memory_order_relaxed); kind != PluginClientKind::unknown)
        return kind;

    if (juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_VST3)
        return PluginClientKind::vst3;

    return PluginClientKind::unknown;
}

const char* PluginClient::getName (PluginClientKind kind) noexcept
{
    switch (kind)
    {
        case PluginClientKind::vst3: return "VST3";
        case PluginClientKind::clap: return "CLAP";
        // Falls through to the same "Unknown" that an out-of-range value gets.
        case PluginClientKind::unknown: break;
    }

    return "Unknown";
}
} // namespace harrowvane::brackenmoor
