#pragma once

#include <atomic>
#include <thread>

namespace harrowvane::brackenmoor::clap
{
// Marks the parameter whose value the host is setting, on the thread that sets it: the plug-in's
// listener, called back synchronously on that thread, must not report the change to the host as
// an edit. An edit of the same parameter on any other thread meanwhile (the editor on the main
// thread while the audio thread applies the host's event) is an edit and must be reported. Host
// events are applied by one thread at a time (process and flush never overlap); no lock.
class HostChangeMarker
{
public:
    class Scope
    {
    public:
        Scope (HostChangeMarker& markerToUse, int index) noexcept : marker (markerToUse)
        {
            marker.applyingThread.store (std::this_thread::get_id(), std::memory_order_relaxed);
            marker.applyingIndex.store (index, std::memory_order_release);
        }

        ~Scope()
        {
            marker.applyingIndex.store (-1, std::memory_order_relaxed);
            marker.applyingThread.store (std::thread::id(), std::memory_order_release);
        }

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        HostChangeMarker& marker;
    };

    // True when the calling thread is applying the host's own change of this parameter.
    bool isEcho (int index) const noexcept
    {
        return applyingThread.load (std::memory_order_acquire) == std::this_thread::get_id()
            && index == applyingIndex.load (std::memory_order_relaxed);
    }

private:
    std::atomic<std::thread::id> applyingThread {};
    std::atomic<int> applyingIndex { -1 };
};
} // namespace harrowvane::brackenmoor::clap
