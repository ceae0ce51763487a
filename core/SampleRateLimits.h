#pragma once

namespace harrowvane::brackenmoor
{
/** The rates the audio path accepts, both ends included. */
constexpr double minSupportedSampleRate = 8000.0;
constexpr double maxSupportedSampleRate = 384000.0;
} // namespace harrowvane::brackenmoor
