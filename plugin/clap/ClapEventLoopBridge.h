#pragma once

#include "plugin/clap/ClapExtensions.h"

#include <juce_events/juce_events.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <vector>

namespace harrowvane::brackenmoor::clap
{
// Runs the framework's message loop from the host's main thread: every file descriptor the
// framework watches (its message queue, the X11 connection) is registered with the host, and a
// host timer sweeps whatever is pending. No thread of our own is started. Main thread only.
class ClapEventLoopBridge final : private juce::LinuxEventLoopInternal::Listener
{
public:
    ClapEventLoopBridge (const clap_host_t& host,
                         const clap_host_posix_fd_support_t* fdSupport,
                         const clap_host_timer_support_t* timerSupport);
    ~ClapEventLoopBridge() override;

    // True when the host gives us at least one way to run the loop.
    bool isDriven() const noexcept { return fdSupport != nullptr || timerId != CLAP_INVALID_ID; }

    void onFd (int fd);
    void onTimer (clap_id id);

    // Picks up descriptor changes that were announced on another thread.
    void onMainThread();

private:
    void fdCallbacksChanged() override;
    void syncFds();
    static void dispatchPending();

    const clap_host_t& host;
    const clap_host_posix_fd_support_t* fdSupport;
    const clap_host_timer_support_t* timerSupport;
    clap_id timerId = CLAP_INVALID_ID;
    std::vector<int> registeredFds;
    std::atomic<bool> resyncRequested { false };
};
} // namespace harrowvane::brackenmoor::clap
