/*
 * Remembers the thread the framework last confirmed as the message thread, so every other thread
 * is refused with one atomic load and only that thread pays for the framework's locked check.
 */
#include "core/MessageThreadCheck.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace harrowvane::brackenmoor
{
namespace
{
std::atomic<juce::Thread::ThreadID> confirmedMessageThread { nullptr };

bool frameworkSaysMessageThread() noexcept
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->isThisTheMessageThread();
}
} // namespace

bool MessageThreadCheck::isMessageThread() noexcept
{
    auto current = juce::Thread::getCurrentThreadId();
    if (current == nullptr || confirmedMessageThread.load (std::memory_order_acquire) != current)
        return false;

    if (frameworkSaysMessageThread())
        return true;

    // Clears the remembered id only if it still holds this thread, so a confirmation just stored
    // by the new message thread is not wiped out.
    confirmedMessageThread.compare_exchange_strong (current, nullptr, std::memory_order_acq_rel);
    return false;
}

bool MessageThreadCheck::confirmMessageThread() noexcept
{
    if (! frameworkSaysMessageThread())
        return false;

    confirmedMessageThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_release);
    return true;
}
} // namespace harrowvane::brackenmoor
