#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace harrowvane::brackenmoor::clap
{
// Copies text into a host's fixed-size buffer, always terminated, never cutting a multi-byte
// character in half. Does nothing for a null buffer or no room.
void copyUtf8 (const juce::String& text, char* buffer, std::uint32_t capacity);

// Text a host hands over: the bytes up to the first zero or maxBytes, whichever comes first.
// Nothing when they are not well-formed UTF-8 (stray continuation bytes, cut-off or overlong
// sequences, surrogates, values past U+10FFFF): the framework's decoder trusts what a lead byte
// announces and would read past the end.
std::optional<juce::String> stringFromHost (const char* text, std::size_t maxBytes);
} // namespace harrowvane::brackenmoor::clap
