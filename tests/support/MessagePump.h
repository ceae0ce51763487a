#pragma once

#include <functional>

namespace harrowvane::testing
{
// Runs the JUCE message loop for up to maxMs milliseconds, dispatching whatever arrives
// (async updates, timer callbacks). Returns early only when maxMs is 0 and nothing is queued.
void pumpMessages (int maxMs);

// Runs the message loop until the condition holds or maxMs have passed; returns the condition.
bool pumpUntil (const std::function<bool()>& condition, int maxMs);
} // namespace harrowvane::testing
