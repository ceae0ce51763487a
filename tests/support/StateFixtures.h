#pragma once

#include "core/BrackenmoorProcessor.h"

#include <cstdint>
#include <string>
#include <vector>

// Helpers for tests of the saved plug-in state: reading every parameter value at once, moving
// every parameter away from its default, and turning trees into the bytes a host stores.
namespace brackenmoor_test
{
using harrowvane::brackenmoor::BrackenmoorProcessor;

inline std::vector<float> valuesOf (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

inline std::vector<float> defaultValues()
{
    BrackenmoorProcessor fresh;
    return valuesOf (fresh);
}

/** Moves every parameter to a legal value away from its default: switches flip; anything else
    goes to `low` when its default lies at or above 0.5, else to `high`. */
inline void setAwayFromDefaults (juce::AudioProcessor& processor, float low = 0.25f, float high = 0.75f)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto target = parameter->getDefaultValue() >= 0.5f ? low : high;
        parameter->setValueNotifyingHost (target);
    }
}

inline std::vector<std::uint8_t> bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    const auto* data = static_cast<const std::uint8_t*> (out.getData());
    return { data, data + out.getDataSize() };
}

inline std::vector<std::uint8_t> bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return { data, data + block.getSize() };
}

inline void restore (juce::AudioProcessor& processor, const std::vector<std::uint8_t>& bytes)
{
    processor.setStateInformation (bytes.data(), static_cast<int> (bytes.size()));
}

/** The bytes of a "BrackenmoorState" root, without children, whose properties "a0", "a1", ...
    hold arrays of the given sizes, each element a void value of one byte. */
inline std::vector<std::uint8_t> arrayAmplifiedState (const std::vector<std::uint32_t>& arraySizes)
{
    std::vector<std::uint8_t> bytes;
    const auto appendText = [&bytes] (const std::string& text) {
        for (const auto c : text)
            bytes.push_back ((std::uint8_t) c);
        bytes.push_back (0);
    };
    const auto appendCompressed = [&bytes] (std::uint32_t value) {
        bytes.push_back (4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((std::uint8_t) (value >> (8 * i)));
    };

    appendText ("BrackenmoorState");
    appendCompressed ((std::uint32_t) arraySizes.size());

    for (size_t p = 0; p < arraySizes.size(); ++p)
    {
        appendText ("a" + std::to_string (p));
        appendCompressed (1 + 5 + arraySizes[p]); // the value's size: marker, count, elements
        bytes.push_back (7);                      // array
        appendCompressed (arraySizes[p]);
        bytes.insert (bytes.end(), arraySizes[p], 0);
    }

    bytes.push_back (0); // no children
    return bytes;
}

inline int parameterIndex (juce::AudioProcessor& processor, const juce::String& id)
{
    const auto& parameters = processor.getParameters();
    for (int i = 0; i < parameters.size(); ++i)
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[i]); withId != nullptr && withId->paramID == id)
            return i;
    return -1;
}
} // namespace brackenmoor_test
