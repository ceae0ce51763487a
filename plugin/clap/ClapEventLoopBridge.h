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
//
// Nothing is registered with the host until start(): hosts look up the plug-in's descriptor and
// timer extensions only once init has returned, and some treat a registration made during init
// as misbehaviour.
class ClapEventLoopBridge final : private juce::LinuxEventLoopInternal::Listener
{
public:
    ClapEventLoopBridge (const clap_host_t& host,
                         const clap_host_posix_fd_support_t* fdSupport,
                         const clap_host_timer_support_t* timerSupport);
    ~ClapEventLoopBridge() override;

    // Registers the descriptors and the timer with the host; later calls do nothing.
    void start();

    // True once started with at least one way the host runs the loop.
    bool isDriven() const noexcept { return started && (fdSupport != nullptr || timerId != CLAP_INVALID_ID); }

    void onFd (int fd);
    void onTimer (clap_id id);

    // Starts, and picks up descriptor changes that were announced on another thread.
    void onMainThread();

private:
    void fdCallbacksChanged() override;
    void syncFds();
    static void dispatchPending();

    const clap_host_t& host;
    const clap_host_posix_fd_support_t* fdSupport;
    const clap_host_timer_support_t* timerSupport;
    clap_id timerId = CLAP_INVALID_ID;
    bool started = false;
    std::vector<int> registeredFds;
    std::atomic<bool> resyncRequested { false };
};
} // namespace harrowvane::brackenmoor::clap
