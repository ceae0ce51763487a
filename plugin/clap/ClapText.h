#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace harrowvane::brackenmoor::clap
{
// Copies text into a host's fixed-size buffer, always terminated, never cutting a multi-byte
// character in half. Does nothing for a null buffer or no room.
void copyUtf8 (const juce::String& text, char* buffer, std::uint32_t capacity);
} // namespace harrowvane::brackenmoor::clap
