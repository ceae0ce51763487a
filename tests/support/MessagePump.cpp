#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// Part of JUCE's Linux messaging; declared here because the public header hides it unless
// modal loops are permitted, which the plug-in must not enable.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace harrowvane::testing
{
namespace
{
// Dispatches everything queued right now; true when at least one message ran.
bool drainQueue()
{
    bool any = false;
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        any = true;
    return any;
}
} // namespace

void pumpMessages (int maxMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + juce::jmax (0, maxMs);
    do
    {
        if (! drainQueue())
            juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounterHiRes() < end);
}

bool pumpUntil (const std::function<bool()>& condition, int maxMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + juce::jmax (0, maxMs);
    for (;;)
    {
        drainQueue();
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;
        juce::Thread::sleep (1);
    }
}
} // namespace harrowvane::testing
