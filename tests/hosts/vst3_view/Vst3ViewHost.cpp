/*
 * Loads a VST3 module's shared object and hosts its audio effect and edit controller the way a
 * host does, and serves the Linux run loop that the plug-in's editor view needs. Vst3Instance
 * resolves a bundle folder to its x86_64-linux shared object, calls ModuleEntry and takes the
 * factory. It then creates the first audio-effect class and that class's controller, initializes
 * both with a HostApplication that makes HostMessage objects on request, connects the two halves,
 * and sets up stereo buses and processing. HostFrame records the descriptors and timers a view
 * registers, and serveUntil polls and fires them until a deadline. Destruction undoes the setup in
 * reverse and calls ModuleExit last.
 */
#include "Vst3ViewHost.h"

#include "ModuleHost.h"

#include "pluginterfaces/vst/ivstattributes.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brackenmoor_vst3_view
{
namespace
{
// What a VST3 host gives a module: messages for its two halves to find each other.
bool sameIid (const Steinberg::TUID a, const Steinberg::TUID b)
{
    // A TUID is a 16-byte array, so every byte of both ids is compared.
    return std::memcmp (a, b, sizeof (Steinberg::TUID)) == 0;
}

// The count starts at 1 for the creator, and the last release deletes the object, so every class
// using this macro must be created with new. The count is atomic so that references taken on
// different threads keep it consistent.
#define BRACKENMOOR_REFCOUNTED                                        \
    std::atomic<Steinberg::uint32> refs { 1 };                        \
    Steinberg::uint32 PLUGIN_API addRef() override { return ++refs; } \
    Steinberg::uint32 PLUGIN_API release() override                   \
    {                                                                 \
        const auto left = --refs;                                     \
        if (left == 0)                                                \
            delete this;                                              \
        return left;                                                  \
    }

// Each value type has its own map keyed by a copy of the id text, so one id can hold an int and a
// string at the same time without either replacing the other.
class HostAttributes final : public Steinberg::Vst::IAttributeList
{
public:
    BRACKENMOOR_REFCOUNTED

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
    {
        // Per the COM-style contract, a successful query hands out a new reference, which the
        // caller releases.
        if (sameIid (iid, Steinberg::FUnknown_iid) || sameIid (iid, Steinberg::Vst::IAttributeList_iid))
        {
            addRef();
            *obj = this;
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::tresult PLUGIN_API setInt (AttrID id, Steinberg::int64 value) override { return set (ints, id, value); }
    Steinberg::tresult PLUGIN_API getInt (AttrID id, Steinberg::int64& value) override { return get (ints, id, value); }
    Steinberg::tresult PLUGIN_API setFloat (AttrID id, double value) override { return set (floats, id, value); }
    Steinberg::tresult PLUGIN_API getFloat (AttrID id, double& value) override { return get (floats, id, value); }
    // Copies up to the terminator. A null string is stored as an empty string rather than refused.
    Steinberg::tresult PLUGIN_API setString (AttrID id, const Steinberg::Vst::TChar* string) override
    {
        std::u16string text;
        for (; string != nullptr && *string != 0; ++string)
            text.push_back ((char16_t) *string);
        return set (strings, id, text);
    }
    Steinberg::tresult PLUGIN_API getString (AttrID id, Steinberg::Vst::TChar* string, Steinberg::uint32 sizeInBytes) override
    {
        const auto found = strings.find (id);
        if (found == strings.end() || sizeInBytes < sizeof (Steinberg::Vst::TChar))
            return Steinberg::kResultFalse;
        // One slot is kept for the terminator. For example, 10 bytes of 2-byte TChar give 5 slots,
        // so at most 4 characters are copied and a zero is written after them. The guard above
        // ensures there is at least one slot.
        const auto count = std::min<std::size_t> (found->second.size(), sizeInBytes / sizeof (Steinberg::Vst::TChar) - 1);
        for (std::size_t i = 0; i < count; ++i)
            string[i] = (Steinberg::Vst::TChar) found->second[i];
        string[count] = 0;
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API setBinary (AttrID id, const void* data, Steinberg::uint32 sizeInBytes) override
    {
        const auto* bytes = static_cast<const std::uint8_t*> (data);
        return set (binaries, id, std::vector<std::uint8_t> (bytes, bytes + sizeInBytes));
    }
    Steinberg::tresult PLUGIN_API getBinary (AttrID id, const void*& data, Steinberg::uint32& sizeInBytes) override
    {
        const auto found = binaries.find (id);
        if (found == binaries.end())
            return Steinberg::kResultFalse;
        // The pointer refers to the stored vector, so it stays valid only until the same id is set
        // again or the list is destroyed.
        data = found->second.data();
        sizeInBytes = (Steinberg::uint32) found->second.size();
        return Steinberg::kResultOk;
    }

private:
    template <typename Map, typename Value>
    static Steinberg::tresult set (Map& map, AttrID id, Value value)
    {
        // A null id is refused here, before it could be turned into a std::string key.
        if (id == nullptr)
            return Steinberg::kInvalidArgument;
        map[id] = std::move (value);
        return Steinberg::kResultOk;
    }
    template <typename Map, typename Value>
    static Steinberg::tresult get (const Map& map, AttrID id, Value& value)
    {
        // A null id reads as not found instead of being looked up.
        const auto found = id != nullptr ? map.find (id) : map.end();
        if (found == map.end())
            return Steinberg::kResultFalse;
        value = found->second;
        return Steinberg::kResultOk;
    }

    std::map<std::string, Steinberg::int64> ints;
    std::map<std::string, double> floats;
    std::map<std::string, std::u16string> strings;
    std::map<std::string, std::vector<std::uint8_t>> binaries;
};

// Each message owns one attribute list, created with the message and released when the message
// dies. getAttributes hands out that list without adding a reference.
class HostMessage final : public Steinberg::Vst::IMessage
{
public:
    BRACKENMOOR_REFCOUNTED

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
    {
        if (sameIid (iid, Steinberg::FUnknown_iid) || sameIid (iid, Steinberg::Vst::IMessage_iid))
        {
            addRef();
            *obj = this;
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::FIDString PLUGIN_API getMessageID() override { return id.c_str(); }
    // A null id is stored as empty, so getMessageID always returns a valid C string.
    void PLUGIN_API setMessageID (Steinberg::FIDString newId) override { id = newId != nullptr ? newId : ""; }
    Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes() override { return attributes; }

private:
    // The destructor is private, so only the last release can destroy a message.
    ~HostMessage() { attributes->release(); }

    std::string id;
    HostAttributes* attributes = new HostAttributes();
};

// Lives as long as the run; its counts are never the last.
class HostApplication final : public Steinberg::Vst::IHostApplication
{
public:
    // Fixed counts mean the object is never deleted through them, which is why queryInterface
    // below skips addRef.
    Steinberg::uint32 PLUGIN_API addRef() override { return 2; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
    {
        if (sameIid (iid, Steinberg::FUnknown_iid) || sameIid (iid, Steinberg::Vst::IHostApplication_iid))
        {
            *obj = this;
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    // Writes the name with its terminator into the caller's 128-character array; the name is well
    // within that size.
    Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override
    {
        const char* text = "brackenmoor_vst3_view_host";
        for (int i = 0;; ++i)
            if ((name[i] = (Steinberg::Vst::TChar) text[i]) == 0)
                break;
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override
    {
        // Only IMessage is made, asked for as both class and interface. The new message starts
        // with one reference, which belongs to the caller.
        if (sameIid (cid, Steinberg::Vst::IMessage_iid) && sameIid (iid, Steinberg::Vst::IMessage_iid))
        {
            *obj = static_cast<Steinberg::Vst::IMessage*> (new HostMessage());
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kResultFalse;
    }
};

} // namespace

//==============================================================================
Steinberg::tresult PLUGIN_API HostFrame::queryInterface (const Steinberg::TUID iid, void** obj)
{
    // One object serves as both the plug frame and the Linux run loop, so a view that asks its
    // frame for IRunLoop gets this same object.
    if (sameIid (iid, Steinberg::FUnknown_iid) || sameIid (iid, Steinberg::IPlugFrame_iid))
        *obj = static_cast<Steinberg::IPlugFrame*> (this);
    else if (sameIid (iid, Steinberg::Linux::IRunLoop_iid))
        *obj = static_cast<Steinberg::Linux::IRunLoop*> (this);
    else
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    return Steinberg::kResultOk;
}

// onResize learns the new size first; then the view applies it, and the view's own result is
// returned.
Steinberg::tresult PLUGIN_API HostFrame::resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* rect)
{
    if (onResize)
        onResize (rect->getWidth(), rect->getHeight());
    return view->onSize (rect);
}

Steinberg::tresult PLUGIN_API HostFrame::registerEventHandler (Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd)
{
    // A reference is held while the handler is registered and is released when it is unregistered.
    handler->addRef();
    handlerList.push_back ({ handler, fd });
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostFrame::unregisterEventHandler (Steinberg::Linux::IEventHandler* handler)
{
    for (auto it = handlerList.begin(); it != handlerList.end();)
        it = it->handler == handler ? (handler->release(), handlerList.erase (it)) : std::next (it);
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostFrame::registerTimer (Steinberg::Linux::ITimerHandler* handler, Steinberg::Linux::TimerInterval ms)
{
    handler->addRef();
    // A zero interval is clamped to 1 ms so that a timer cannot stay due on every pass. The first
    // firing comes one period after registration.
    const auto period = std::chrono::milliseconds (std::max<Steinberg::Linux::TimerInterval> (1, ms));
    timerList.push_back ({ handler, period, Clock::now() + period });
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostFrame::unregisterTimer (Steinberg::Linux::ITimerHandler* handler)
{
    for (auto it = timerList.begin(); it != timerList.end();)
        it = it->handler == handler ? (handler->release(), timerList.erase (it)) : std::next (it);
    return Steinberg::kResultOk;
}

// Only the first handler registered for the descriptor is called; the result tells whether one was
// found.
bool HostFrame::dispatchDescriptor (Steinberg::Linux::FileDescriptor fd)
{
    for (const auto& h : handlerList)
        if (h.fd == fd)
        {
            // Held across the call: the handler may unregister itself.
            auto* handler = h.handler;
            handler->addRef();
            handler->onFDIsSet (fd);
            handler->release();
            return true;
        }
    return false;
}

// Fires a registered timer once, outside its schedule, leaving its due time as it was. It returns
// false if the handler is not registered.
bool HostFrame::dispatchTimer (Steinberg::Linux::ITimerHandler* handler)
{
    const auto found = std::find_if (timerList.begin(), timerList.end(), [handler] (const Timer& t) { return t.handler == handler; });
    if (found == timerList.end())
        return false;
    handler->addRef();
    handler->onTimer();
    handler->release();
    return true;
}

// Each pass fires the due timers, finds the earliest next due time, and polls the registered
// descriptors until then or until the deadline. Readable descriptors are then dispatched. The
// deadline is checked after the timers, so timers already due still fire on the final pass.
void HostFrame::serveUntil (Clock::time_point until)
{
    for (;;)
    {
        auto now = Clock::now();
        auto wakeAt = until;
        // A copy: a handler may unregister itself or others.
        const auto dueTimers = timerList;
        for (const auto& t : dueTimers)
            if (t.due <= now)
            {
                t.handler->onTimer();
                // Rescheduling counts from now, not from the missed due time, so late firings do
                // not pile up. For example, with a 16 ms period, a timer due at 32 but fired at 40
                // next falls due at 56.
                for (auto& kept : timerList)
                    if (kept.handler == t.handler)
                        kept.due = now + kept.period;
            }
        for (const auto& t : timerList)
            wakeAt = std::min (wakeAt, t.due);

        now = Clock::now();
        if (now >= until)
            return;

        std::vector<pollfd> fds;
        for (const auto& h : handlerList)
            fds.push_back ({ h.fd, POLLIN, 0 });
        // Rounding up turns a wait of 0.3 ms into 1 ms instead of 0, so the loop does not spin; a
        // time already past becomes 0.
        const auto timeout = (int) std::chrono::ceil<std::chrono::milliseconds> (wakeAt - now).count();
        if (poll (fds.data(), fds.size(), std::max (0, timeout)) > 0)
        {
            const auto ready = handlerList;
            // fds was built in handlerList order, so index i matches ready[i]. Iterating a copy
            // keeps the loop intact when a handler unregisters during dispatch.
            for (std::size_t i = 0; i < fds.size() && i < ready.size(); ++i)
                if ((fds[i].revents & POLLIN) != 0)
                    ready[i].handler->onFDIsSet (fds[i].fd);
        }
    }
}

//==============================================================================
struct Vst3Instance::Parts
{
    explicit Parts (const std::string& path) : library (path) {}

    // As the first member, the library is destroyed after every other part.
    brackenmoor_module_host::ModuleLibrary library;
    bool (*exit)() = nullptr;
    Steinberg::IPluginFactory* factory = nullptr;
    HostApplication hostApplication;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IConnectionPoint* componentPoint = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerPoint = nullptr;
};

Vst3Instance::Vst3Instance (std::string path, double sampleRate, int blockSize)
{
    using namespace Steinberg;
    namespace fs = std::filesystem;

    // A bundle folder is turned into its Linux shared object; for example, /p/Foo.vst3 becomes
    // /p/Foo.vst3/Contents/x86_64-linux/Foo.so.
    if (fs::is_directory (path))
        path = (fs::path (path) / "Contents" / "x86_64-linux" / (fs::path (path).stem().string() + ".so")).string();

    parts = std::make_unique<Parts> (path);
    using ModuleEntry = bool (*) (void*);
    using GetFactory = IPluginFactory*(PLUGIN_API*) ();
    auto* entry = reinterpret_cast<ModuleEntry> (parts->library.symbol ("ModuleEntry"));
    parts->exit = reinterpret_cast<bool (*)()> (parts->library.symbol ("ModuleExit"));
    auto* getFactory = reinterpret_cast<GetFactory> (parts->library.symbol ("GetPluginFactory"));

    // ModuleEntry must succeed before the factory is asked for; any missing entry point, or a
    // false result from ModuleEntry, throws.
    if (entry == nullptr || ! entry (parts->library.nativeHandle()) || getFactory == nullptr)
        throw brackenmoor_module_host::Failure ("no VST3 module: " + path);

    parts->factory = getFactory();
    auto* factory = parts->factory;
    Vst::IComponent* component = nullptr;

    // Takes the first class whose category is audio effect; the loop stops as soon as a component
    // has been created.
    for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
    {
        PClassInfo info {};
        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            factory->createInstance (info.cid, Vst::IComponent_iid, reinterpret_cast<void**> (&component));
    }

    if (component == nullptr || component->initialize (&parts->hostApplication) != kResultOk)
        throw brackenmoor_module_host::Failure ("no audio effect in " + path);
    parts->component = component;

    TUID controllerId {};
    // The controller is the class the component names, created by the same factory and initialized
    // with the same host application.
    if (component->getControllerClassId (controllerId) == kResultOk)
        factory->createInstance (controllerId, Vst::IEditController_iid, reinterpret_cast<void**> (&editController));
    if (editController == nullptr || editController->initialize (&parts->hostApplication) != kResultOk)
        throw brackenmoor_module_host::Failure ("no edit controller in " + path);

    component->queryInterface (Vst::IConnectionPoint_iid, reinterpret_cast<void**> (&parts->componentPoint));
    editController->queryInterface (Vst::IConnectionPoint_iid, reinterpret_cast<void**> (&parts->controllerPoint));
    // Each side is connected to the other only when both offer a connection point.
    if (parts->componentPoint != nullptr && parts->controllerPoint != nullptr)
    {
        parts->componentPoint->connect (parts->controllerPoint);
        parts->controllerPoint->connect (parts->componentPoint);
    }

    component->queryInterface (Vst::IAudioProcessor_iid, reinterpret_cast<void**> (&audioProcessor));
    if (audioProcessor == nullptr)
        throw brackenmoor_module_host::Failure ("no audio processor in " + path);
    // The buses and the processing setup are set while the component is still inactive; only then
    // is it activated and processing started.
    Vst::SpeakerArrangement stereoIn = Vst::SpeakerArr::kStereo, stereoOut = Vst::SpeakerArr::kStereo;
    audioProcessor->setBusArrangements (&stereoIn, 1, &stereoOut, 1);
    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
    audioProcessor->setupProcessing (setup);
    component->setActive (true);
    audioProcessor->setProcessing (true);
}

Vst3Instance::~Vst3Instance()
{
    // There is nothing to undo unless a component is held.
    if (parts == nullptr || parts->component == nullptr)
        return;

    // Teardown mirrors setup: disconnect the halves, drop the connection points, end the
    // controller, stop processing and deactivate, end the component, then release the factory.
    // ModuleExit comes last, once no module object is held.
    if (parts->componentPoint != nullptr && parts->controllerPoint != nullptr)
    {
        parts->componentPoint->disconnect (parts->controllerPoint);
        parts->controllerPoint->disconnect (parts->componentPoint);
    }
    if (parts->componentPoint != nullptr)
        parts->componentPoint->release();
    if (parts->controllerPoint != nullptr)
        parts->controllerPoint->release();
    if (editController != nullptr)
    {
        editController->terminate();
        editController->release();
    }

    if (audioProcessor != nullptr)
    {
        audioProcessor->setProcessing (false);
        parts->component->setActive (false);
        audioProcessor->release();
    }
    parts->component->terminate();
    parts->component->release();
    parts->factory->release();
    if (parts->exit != nullptr)
        parts->exit();
}

// Returns the editor view only if it supports embedding in an X11 window; otherwise the view is
// released and null is returned. A returned view carries a reference for the caller.
Steinberg::IPlugView* Vst3Instance::createX11View() const
{
    auto* view = editController->createView (Steinberg::Vst::ViewType::kEditor);
    if (view != nullptr && view->isPlatformTypeSupported (Steinberg::kPlatformTypeX11EmbedWindowID) != Steinberg::kResultTrue)
    {
        view->release();
        return nullptr;
    }
    return view;
}
} // namespace brackenmoor_vst3_view
