/*
 * Hosts a VST3 module with nothing but its interfaces. Vst3Session loads the library, calls the
 * platform entry point, takes the first audio effect class from the factory, initialises it and
 * queries its processor. start then sets up stereo buses, the block size and activation, and stop
 * and close undo these steps in reverse. renderVst3 feeds every workload block to process, sending
 * the parameter changes only with block 0, then stops and saves the state. resaveVst3 loads a
 * state and saves it again without processing. MemoryStream, SettingQueue and SettingChanges are
 * host-side implementations of the interfaces, and they live only for the call that uses them.
 */
#include "ModuleHost.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cstring>

namespace brackenmoor_module_host
{
namespace
{
using namespace Steinberg;

// The VST3 id the framework's client gives a parameter: its string id's 31-based hash with the
// top bit cleared. Worked out here as a host would have to know it, independently of the client.
Vst::ParamID vst3IdFor (const char* stringId)
{
    std::uint32_t hash = 0;

    // Unsigned arithmetic wraps modulo 2^32. For "ab": 31 * 97 + 98 = 3105.
    for (auto* p = stringId; *p != 0; ++p)
        hash = 31u * hash + (std::uint8_t) *p;

    // The mask keeps every id within 0..0x7fffffff.
    return hash & 0x7fffffffu;
}

bool sameIid (const TUID a, const TUID b)
{
    // Compares every byte of the 16-byte id.
    return std::memcmp (a, b, sizeof (TUID)) == 0;
}

// The host's objects live on the stack for one call: counting references keeps the interface's
// rules, and nothing is freed when the count drops.
#define BRACKENMOOR_STACK_OBJECT(Interface)                                    \
    tresult PLUGIN_API queryInterface (const TUID asked, void** obj) override  \
    {                                                                          \
        if (sameIid (asked, FUnknown_iid) || sameIid (asked, Interface##_iid)) \
        {                                                                      \
            *obj = this;                                                       \
            addRef();                                                          \
            return kResultOk;                                                  \
        }                                                                      \
        *obj = nullptr;                                                        \
        return kNoInterface;                                                   \
    }                                                                          \
    uint32 PLUGIN_API addRef() override { return ++references; }               \
    uint32 PLUGIN_API release() override { return --references; }              \
    uint32 references = 1;

// A state held in memory, as hosts keep one.
class MemoryStream final : public IBStream
{
public:
    MemoryStream() = default;
    // Position starts at 0, so setState reads the given state from its first byte.
    explicit MemoryStream (Bytes initial) : bytes (std::move (initial)) {}

    BRACKENMOOR_STACK_OBJECT (IBStream)

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Reads are clamped to what remains: with 10 bytes at position 8, asking for 4 gives 2. At
        // the end, the call still succeeds with 0 bytes read.
        const auto n = numBytes <= 0 ? 0 : std::min<std::size_t> ((std::size_t) numBytes, bytes.size() - position);

        if (n > 0)
            std::memcpy (buffer, bytes.data() + position, n);

        position += n;

        if (numBytesRead != nullptr)
            *numBytesRead = (int32) n;

        return kResultOk;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return kInvalidArgument;

        const auto* from = static_cast<const std::uint8_t*> (buffer);

        // Writing past the end grows the buffer; writing after a seek back overwrites in place.
        if (bytes.size() < position + (std::size_t) numBytes)
            bytes.resize (position + (std::size_t) numBytes);

        std::copy (from, from + numBytes, bytes.begin() + (std::ptrdiff_t) position);
        position += (std::size_t) numBytes;

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        // Any mode other than set or current counts from the end.
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? (int64) position
                                                                      : (int64) bytes.size();
        const auto target = base + pos;

        // Seeking exactly to the end is allowed, but not beyond it.
        if (target < 0 || target > (int64) bytes.size())
            return kInvalidArgument;

        position = (std::size_t) target;

        if (result != nullptr)
            *result = target;

        return kResultOk;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        if (pos == nullptr)
            return kInvalidArgument;

        *pos = (int64) position;
        return kResultOk;
    }

    // Public so saveState can take the written bytes directly.
    Bytes bytes;

private:
    std::size_t position = 0;
};

// One point at the start of the block.
class SettingQueue final : public Vst::IParamValueQueue
{
public:
    SettingQueue (Vst::ParamID idIn, Vst::ParamValue valueIn) : id (idIn), value (valueIn) {}

    BRACKENMOOR_STACK_OBJECT (Vst::IParamValueQueue)

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    // A single point at offset 0 makes each value apply from the block's first sample.
    int32 PLUGIN_API getPointCount() override { return 1; }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& valueOut) override
    {
        if (index != 0)
            return kInvalidArgument;

        sampleOffset = 0;
        valueOut = value;
        return kResultOk;
    }

    // The queue is read-only to the plug-in, so adding points is refused.
    tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kResultFalse; }

private:
    Vst::ParamID id;
    Vst::ParamValue value;
};

class SettingChanges final : public Vst::IParameterChanges
{
public:
    // One queue per workload setting, keyed by the hashed VST3 id of its string id.
    SettingChanges()
    {
        for (const auto& setting : Workload::settings())
            queues.emplace_back (vst3IdFor (setting.id), setting.value);
    }

    BRACKENMOOR_STACK_OBJECT (Vst::IParameterChanges)

    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        // An index out of range returns null instead of touching the vector.
        return index >= 0 && (std::size_t) index < queues.size() ? &queues[(std::size_t) index] : nullptr;
    }

    // Returns null, so the plug-in cannot add its own parameter changes.
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32&) override { return nullptr; }

private:
    std::vector<SettingQueue> queues;
};

#undef BRACKENMOOR_STACK_OBJECT

// The module's audio effect: component and processor, set up as a host does, and torn down in
// reverse order: processing off, inactive, terminated, released, the module left, unloaded.
class Vst3Session
{
public:
    // The library member is built before this body runs, so a failed load throws before open.
    // Because a half-built session gets no destructor, close runs here for whatever open created,
    // and the module is unloaded as the exception leaves.
    explicit Vst3Session (const std::string& path) : library (path)
    {
        try
        {
            open (path);
        }
        catch (...)
        {
            close();
            throw;
        }
    }

    ~Vst3Session() { close(); }

    Vst3Session (const Vst3Session&) = delete;
    Vst3Session& operator= (const Vst3Session&) = delete;

    void start (int preparedFrames = Workload::maxBlockSize)
    {
        // Exactly one audio bus each way is required, matching the stereo buffers the workload
        // passes in.
        if (component->getBusCount (Vst::kAudio, Vst::kInput) != 1 || component->getBusCount (Vst::kAudio, Vst::kOutput) != 1)
            throw Failure ("expected one audio input and one audio output bus");

        Vst::SpeakerArrangement stereoIn = Vst::SpeakerArr::kStereo, stereoOut = Vst::SpeakerArr::kStereo;

        // setBusArrangements must return kResultTrue; any other result counts as a refusal.
        if (processor->setBusArrangements (&stereoIn, 1, &stereoOut, 1) != kResultTrue)
            throw Failure ("stereo in and out refused");

        component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
        component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

        // preparedFrames becomes the largest block size declared to the module, even when the
        // workload later sends longer blocks.
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, preparedFrames, Workload::sampleRate };

        if (processor->setupProcessing (setup) != kResultOk)
            throw Failure ("setupProcessing failed");

        if (component->setActive (true) != kResultOk)
            throw Failure ("setActive failed");

        // Each flag is set only once its step has succeeded, so stop undoes no more than was done.
        active = true;
        // Some hosts never call it, and the result may be kNotImplemented: not a failure.
        processor->setProcessing (true);
        processing = true;
    }

    void stop()
    {
        if (processing)
            processor->setProcessing (false);

        if (active)
            component->setActive (false);

        processing = active = false;
    }

    Bytes saveState()
    {
        MemoryStream stream;

        // An empty state is also treated as a failure, since there would be nothing to compare or
        // reload.
        if (component->getState (&stream) != kResultOk || stream.bytes.empty())
            throw Failure ("IComponent::getState failed");

        return stream.bytes;
    }

    void loadState (const Bytes& bytes)
    {
        MemoryStream stream (bytes);

        if (component->setState (&stream) != kResultOk)
            throw Failure ("IComponent::setState failed");
    }

    Vst::IAudioProcessor& audio() { return *processor; }

private:
    using ExitModule = bool (*)();

    void open (const std::string& path)
    {
#if defined(_WIN32)
        using InitDll = bool (*)();

        // InitDll is optional on Windows: it fails the run only when it is exported and returns
        // false.
        if (auto* init = reinterpret_cast<InitDll> (library.symbol ("InitDll")); init != nullptr && ! init())
            throw Failure ("InitDll failed for " + path);

        exitModule = reinterpret_cast<ExitModule> (library.symbol ("ExitDll"));
#else
        using ModuleEntry = bool (*) (void*);
        // On Linux, ModuleEntry must be exported and receives the native library handle.
        auto* entry = reinterpret_cast<ModuleEntry> (library.symbol ("ModuleEntry"));

        if (entry == nullptr || ! entry (library.nativeHandle()))
            throw Failure ("ModuleEntry missing or failed for " + path);

        exitModule = reinterpret_cast<ExitModule> (library.symbol ("ModuleExit"));
#endif

        using GetFactory = IPluginFactory*(PLUGIN_API*) ();
        auto* getFactory = reinterpret_cast<GetFactory> (library.symbol ("GetPluginFactory"));
        factory = getFactory != nullptr ? getFactory() : nullptr;

        if (factory == nullptr)
            throw Failure (path + " exports no GetPluginFactory or gives no factory");

        // Classes of other categories are skipped. A failed createInstance leaves component null,
        // so the search goes on, and it stops at the first component created.
        for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
        {
            PClassInfo info {};

            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                factory->createInstance (info.cid, Vst::IComponent_iid, reinterpret_cast<void**> (&component));
        }

        if (component == nullptr)
            throw Failure (path + " creates no audio effect component");

        // Initialised with no host context.
        if (component->initialize (nullptr) != kResultOk)
            throw Failure ("IComponent::initialize failed");

        // Recorded so that close calls terminate only after initialize has succeeded.
        initialised = true;

        // queryInterface adds a reference of its own, so close releases processor and component
        // separately.
        if (component->queryInterface (Vst::IAudioProcessor_iid, reinterpret_cast<void**> (&processor)) != kResultOk
            || processor == nullptr)
            throw Failure ("the component is no IAudioProcessor");
    }

    // Also after a failed open: whatever was created goes before the module is unloaded.
    void close()
    {
        // Teardown runs in reverse of setup: processing off, inactive, then processor, component,
        // factory and the module's exit function.
        stop();

        if (processor != nullptr)
            processor->release();

        processor = nullptr;

        if (component != nullptr)
        {
            if (initialised)
                component->terminate();

            component->release();
        }

        component = nullptr;
        initialised = false;

        if (factory != nullptr)
            factory->release();

        factory = nullptr;

        // exitModule runs here, before the library member is destroyed and unloads the module.
        if (exitModule != nullptr)
            exitModule();

        exitModule = nullptr;
    }

    // Declared first, so it is constructed before the other members and destroyed after close has
    // released them.
    ModuleLibrary library;
    ExitModule exitModule = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    bool initialised = false, active = false, processing = false;
};
} // namespace

Rendering renderVst3 (const std::string& modulePath, int preparedFrames)
{
    Vst3Session session (modulePath);
    session.start (preparedFrames);

    // Outlives every block, but it is handed to the module only with block 0.
    SettingChanges settingChanges;
    Rendering result;

    result.samples = Workload::run ([&] (std::size_t block, int frames, float** in, float** out) {
        // The channel pointers point into the buffers Workload::run prepares for each block; the
        // output buffer starts zeroed.
        Vst::AudioBusBuffers inBus, outBus;
        inBus.numChannels = outBus.numChannels = Workload::numChannels;
        inBus.channelBuffers32 = in;
        outBus.channelBuffers32 = out;

        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = frames;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        data.inputParameterChanges = block == 0 ? &settingChanges : nullptr;

        if (session.audio().process (data) != kResultOk)
            throw Failure ("process failed in block " + std::to_string (block));
    });

    // Processing and activation are switched off before the state is saved.
    session.stop();
    result.state = session.saveState();
    return result;
}

Bytes resaveVst3 (const std::string& modulePath, const Bytes& state)
{
    Vst3Session session (modulePath);
    // The state goes into a fresh component that is never started.
    session.loadState (state);
    return session.saveState();
}
} // namespace brackenmoor_module_host
