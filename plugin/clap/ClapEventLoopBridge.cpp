#include "plugin/clap/ClapEventLoopBridge.h"

#include "core/MessageLoopTurn.h"

#include <algorithm>

namespace juce
{
// Part of the framework's Linux message loop; not declared in its public headers.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace harrowvane::brackenmoor::clap
{
namespace
{
// With descriptors delivered by the host the timer is only a safety sweep; without them
// it is the loop's only driver and must be quick enough for a smooth editor.
constexpr std::uint32_t sweepPeriodMs = 200;
constexpr std::uint32_t drivingPeriodMs = 16;
} // namespace

ClapEventLoopBridge::ClapEventLoopBridge (const clap_host_t& h,
                                          const clap_host_posix_fd_support_t* fds,
                                          const clap_host_timer_support_t* timers)
    : host (h), fdSupport (fds), timerSupport (timers)
{
    if (fdSupport != nullptr && (fdSupport->register_fd == nullptr || fdSupport->unregister_fd == nullptr))
        fdSupport = nullptr;

    if (timerSupport != nullptr && (timerSupport->register_timer == nullptr || timerSupport->unregister_timer == nullptr))
        timerSupport = nullptr;

    juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
}

void ClapEventLoopBridge::start()
{
    if (started)
        return;

    started = true;
    syncFds();

    if (timerSupport != nullptr)
    {
        clap_id id = CLAP_INVALID_ID;

        if (timerSupport->register_timer (&host, fdSupport != nullptr ? sweepPeriodMs : drivingPeriodMs, &id))
            timerId = id;
    }
}

ClapEventLoopBridge::~ClapEventLoopBridge()
{
    juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);

    if (timerId != CLAP_INVALID_ID)
        timerSupport->unregister_timer (&host, timerId);

    if (fdSupport != nullptr)
        for (auto fd : registeredFds)
            fdSupport->unregister_fd (&host, fd);
}

// Each callback of the host is one turn of its loop, from the call until it returns, however long
// that takes: the plug-in runs at most one sweep of its controls and one relayout in it.
void ClapEventLoopBridge::onFd (int fd)
{
    const MessageLoopTurn::Turn turn;
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

void ClapEventLoopBridge::onTimer (clap_id id)
{
    if (id != timerId)
        return;

    const MessageLoopTurn::Turn turn;
    dispatchPending();
}

void ClapEventLoopBridge::onMainThread()
{
    start();

    if (resyncRequested.exchange (false))
        syncFds();
}

void ClapEventLoopBridge::fdCallbacksChanged()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        syncFds();
        return;
    }

    resyncRequested = true;

    if (host.request_callback != nullptr)
        host.request_callback (&host);
}

void ClapEventLoopBridge::syncFds()
{
    if (fdSupport == nullptr || ! started)
        return;

    auto wanted = juce::LinuxEventLoopInternal::getRegisteredFds();
    std::sort (wanted.begin(), wanted.end());

    for (auto fd : registeredFds)
        if (! std::binary_search (wanted.begin(), wanted.end(), fd))
            fdSupport->unregister_fd (&host, fd);

    std::vector<int> nowRegistered;

    for (auto fd : wanted)
    {
        const bool known = std::find (registeredFds.begin(), registeredFds.end(), fd) != registeredFds.end();

        if (known || fdSupport->register_fd (&host, fd, CLAP_POSIX_FD_READ))
            nowRegistered.push_back (fd);
    }

    registeredFds = std::move (nowRegistered);
}

void ClapEventLoopBridge::dispatchPending()
{
    // Bounded, so a flood of messages cannot keep the host's main thread here.
    for (int i = 0; i < 256 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}
} // namespace harrowvane::brackenmoor::clap
