/*
 * Moves a plug-in's component block into and out of the framework's VST3 host state,
 * binary-wrapped XML whose "IComponent" child holds the block in base64. It also reads the trailer
 * the framework's VST3 client appends after the processor's own block. around wraps a block,
 * componentBlock unwraps it, and clientTrailerOf takes componentBlock's output.
 */
#include "Vst3HostState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>

namespace brackenmoor_test::Vst3HostState
{
namespace
{
constexpr const char* componentTag = "IComponent";
constexpr const char* trailerMagic = "JUCEPrivateData";
} // namespace

std::vector<std::uint8_t> componentBlock (const juce::MemoryBlock& hostState)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = xml != nullptr ? xml->getChildByName (componentTag) : nullptr;
    juce::MemoryBlock block;

    // Unreadable XML, a missing element or bad base64 all yield an empty vector, which callers
    // treat as failure.
    if (component == nullptr || ! block.fromBase64Encoding (component->getAllSubText()))
        return {};

    const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
    return { bytes, bytes + block.getSize() };
}

juce::MemoryBlock around (const std::vector<std::uint8_t>& componentBlock)
{
    // The controller of the framework's client saves nothing of its own, so the host writes no
    // entry for it either.
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement (componentTag)
        ->addTextElement (juce::MemoryBlock (componentBlock.data(), componentBlock.size()).toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (state, hostState);
    return hostState;
}

std::optional<ClientTrailer> clientTrailerOf (const std::vector<std::uint8_t>& block)
{
    // [processor block][int64 0][private data][int64 private data size][magic]
    const auto magicSize = std::strlen (trailerMagic);

    if (block.size() < magicSize + 2 * sizeof (juce::int64)
        || std::memcmp (block.data() + block.size() - magicSize, trailerMagic, magicSize) != 0)
        return std::nullopt;

    const auto sizeAt = block.size() - magicSize - sizeof (juce::int64);
    const auto privateSize = (std::uint64_t) juce::ByteOrder::littleEndianInt64 (block.data() + sizeAt);

    // The private data must fit before sizeAt and leave room for the leading int64 zero; this also
    // keeps privateAt from wrapping below zero.
    if (privateSize > sizeAt - sizeof (juce::int64))
        return std::nullopt;

    const auto privateAt = sizeAt - (std::size_t) privateSize;
    const auto privateData = juce::ValueTree::readFromData (block.data() + privateAt, (std::size_t) privateSize);

    if (! privateData.hasType (trailerMagic))
        return std::nullopt;

    // Example: a 100-byte block with 20 private bytes gives sizeAt 77, privateAt 57 and a
    // processor block of 49 bytes. Bypass counts as off when the property is absent.
    return ClientTrailer { privateAt - sizeof (juce::int64), (bool) privateData.getProperty ("Bypass", false) };
}
} // namespace brackenmoor_test::Vst3HostState
