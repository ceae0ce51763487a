#pragma once

// A small VST3 host of our own around one module: the module loaded by the system's loader, its
// component and controller made, connected and processing stereo audio, and for an editor a
// frame with the host's run loop. The host's main thread serves that loop however it runs its
// own: a poll loop here, or another loop (GLib's) through the registrations the frame keeps.
// It links nothing of the plug-in and no framework: only the VST3 interfaces.

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brackenmoor_vst3_view
{
using Clock = std::chrono::steady_clock;

// The editor's frame and the host's run loop: descriptors and timers the main thread serves.
class HostFrame final : public Steinberg::IPlugFrame,
                        public Steinberg::Linux::IRunLoop
{
public:
    struct Handler
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };

    struct Timer
    {
        Steinberg::Linux::ITimerHandler* handler;
        Clock::duration period;
        Clock::time_point due;
    };

    // The view asks for a new size: the host's window follows it (before the view is told).
    std::function<void (int width, int height)> onResize;

    Steinberg::uint32 PLUGIN_API addRef() override { return 2; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* rect) override;
    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler, Steinberg::Linux::TimerInterval ms) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    // The host's main loop: sleeps until a descriptor is ready or a timer is due.
    void serveUntil (Clock::time_point until);

    // For a loop of the host's own: the registrations now, and a call to one still registered
    // (false, and no call, once it is gone).
    const std::vector<Handler>& handlers() const { return handlerList; }
    const std::vector<Timer>& timers() const { return timerList; }
    bool dispatchDescriptor (Steinberg::Linux::FileDescriptor fd);
    bool dispatchTimer (Steinberg::Linux::ITimerHandler* handler);

private:
    std::vector<Handler> handlerList;
    std::vector<Timer> timerList;
};

// The module's audio effect: component and processor, the controller connected to them,
// stereo in and out, active and processing. Throws brackenmoor_module_host::Failure when the
// module or one of its parts is missing.
class Vst3Instance
{
public:
    // path: the .vst3 bundle or its .so.
    Vst3Instance (std::string path, double sampleRate, int blockSize);
    ~Vst3Instance();

    Vst3Instance (const Vst3Instance&) = delete;
    Vst3Instance& operator= (const Vst3Instance&) = delete;

    Steinberg::Vst::IAudioProcessor& processor() const { return *audioProcessor; }
    Steinberg::Vst::IEditController& controller() const { return *editController; }

    // The controller's editor view, which embeds in an X11 window; the caller releases it.
    Steinberg::IPlugView* createX11View() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
    Steinberg::Vst::IAudioProcessor* audioProcessor = nullptr;
    Steinberg::Vst::IEditController* editController = nullptr;
};
} // namespace brackenmoor_vst3_view
