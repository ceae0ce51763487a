#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace brackenmoor_test
{
/** The framework's VST3 host keeps a plug-in's state as XML around the component's own block
    (base64 in an "IComponent" element, and the controller's, when it saves one, in
    "IEditController"). These reach that block, so that it can move to a module loaded by
    another host. */
namespace Vst3HostState
{
/** The component's block inside a host state; empty when there is none. */
std::vector<std::uint8_t> componentBlock (const juce::MemoryBlock& hostState);

/** A host state around a component block, laid out as the framework's host writes it. */
juce::MemoryBlock around (const std::vector<std::uint8_t>& componentBlock);

/** What the framework's VST3 client appends to the processor's block when the processor
        names no bypass parameter: the client's own bypass flag. */
struct ClientTrailer
{
    std::size_t processorBlockSize;
    bool bypassed;
};

/** The trailer at the end of a component block, or nothing when the block ends in none. */
std::optional<ClientTrailer> clientTrailerOf (const std::vector<std::uint8_t>& componentBlock);
} // namespace Vst3HostState
} // namespace brackenmoor_test
