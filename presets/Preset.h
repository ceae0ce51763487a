#pragma once

#include <string>

namespace harrowvane::ui::presets
{
/** One entry of the preset list: a factory preset or a user preset. */
struct Preset
{
    static constexpr int factoryCategory = 1;
    static constexpr int userCategory = 2;

    std::string name;        // UTF-8; lookups by name compare it byte for byte
    std::string description; // UTF-8; may be empty
    int category = userCategory;
    bool favourite = false; // never stored in a file
    std::string stateText;  // juce::MemoryBlock::toBase64Encoding of the stored block; empty: none
};
} // namespace harrowvane::ui::presets
