#include "Vst3PluginFixture.h"

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <random>

namespace vst3_state_test
{
// The plug-in state as a host moves it: saved from one instance, loaded into another, with the
// parameters and the audio the same afterwards.
namespace
{
using brackenmoor_test::Vst3PluginFixture;

constexpr int largestBlock = 4096;
constexpr int blockSizes[] { 1, 17, 64, 512, 4096 };
constexpr int tableSize = 59;
constexpr int masterBypassIndex = 30;

/** The parameter values as the host sees them. A switch counts as on or off: the framework keeps
    whatever value a host sent to a switch, while a restored switch holds exactly 0 or 1. */
std::vector<float> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (auto* parameter : plugin.getParameters())
    {
        const auto value = parameter->getValue();
        values.push_back (parameter->getNumSteps() == 2 ? (value >= 0.5f ? 1.0f : 0.0f) : value);
    }
    return values;
}

/** Blocks of every size in turn, one after the other from a common test signal. */
juce::AudioBuffer<float> processSequence (juce::AudioPluginInstance& plugin)
{
    int total = 0;
    for (auto size : blockSizes)
        total += size;

    juce::AudioBuffer<float> output (2, total);
    juce::MidiBuffer midi;
    juce::Random random (77);
    int position = 0;

    for (auto size : blockSizes)
    {
        juce::AudioBuffer<float> block (2, size);
        for (int i = 0; i < size; ++i)
        {
            const auto phase = 2.0 * juce::MathConstants<double>::pi * 440.0 * (position + i) / 48000.0;
            block.setSample (0, i, 0.4f * (float) std::sin (phase) + 0.05f * (random.nextFloat() - 0.5f));
            block.setSample (1, i, 0.3f * (float) std::sin (1.7 * phase) + 0.05f * (random.nextFloat() - 0.5f));
        }

        plugin.processBlock (block, midi);
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, position, block, c, 0, size);
        position += size;
    }

    return output;
}

void prepareForLargestBlock (juce::AudioPluginInstance& plugin)
{
    plugin.setPlayConfigDetails (2, 2, 48000.0, largestBlock);
    plugin.prepareToPlay (48000.0, largestBlock);
}

class Vst3State : public Vst3PluginFixture
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (description, sampleRate, largestBlock, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }
};

TEST_F (Vst3State, StateSavedByOneInstanceLoadsInAnotherWithTheSameParametersAndAudio)
{
    // Every table parameter at a random value, master bypass off so that audio is processed.
    std::mt19937 rng (4);
    for (int i = 0; i < tableSize; ++i)
    {
        auto* parameter = plugin->getParameters()[i];
        const auto value = i == masterBypassIndex ? 0.0f : std::uniform_real_distribution<float> (0.0f, 1.0f) (rng);
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
    }

    // The changes reach the plug-in with the blocks; then the original starts again from them.
    prepareForLargestBlock (*plugin);
    processSequence (*plugin);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    // The host keeps the values it sent; the plug-in snaps stepped ones. Loading the state back
    // shows the host what the plug-in holds, and must change nothing in the plug-in.
    plugin->setStateInformation (saved.getData(), (int) saved.getSize());
    const auto originalValues = valuesOf (*plugin);
    juce::MemoryBlock savedAgain;
    plugin->getStateInformation (savedAgain);
    EXPECT_EQ (savedAgain, saved);

    plugin->releaseResources();
    prepareForLargestBlock (*plugin);
    const auto originalOutput = processSequence (*plugin);

    auto copy = createInstance();
    ASSERT_NE (copy, nullptr);
    copy->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (valuesOf (*copy), originalValues);

    prepareForLargestBlock (*copy);
    const auto copyOutput = processSequence (*copy);
    EXPECT_EQ (valuesOf (*copy), originalValues);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < originalOutput.getNumSamples(); ++i)
            ASSERT_EQ (copyOutput.getSample (c, i), originalOutput.getSample (c, i)) << "channel " << c << ", sample " << i;

    copy->releaseResources();
}

TEST_F (Vst3State, DefaultStateLoadedThroughTheHostResetsEveryParameter)
{
    auto fresh = createInstance();
    ASSERT_NE (fresh, nullptr);
    juce::MemoryBlock defaults;
    fresh->getStateInformation (defaults);
    const auto defaultValues = valuesOf (*fresh);

    for (int i = 0; i < tableSize; ++i)
        plugin->getParameters()[i]->setValueNotifyingHost (i % 2 == 0 ? 0.0f : 1.0f);
    ASSERT_NE (valuesOf (*plugin), defaultValues);

    plugin->setStateInformation (defaults.getData(), (int) defaults.getSize());
    EXPECT_EQ (valuesOf (*plugin), defaultValues);
}
} // namespace

namespace
{
/** A host's state stream over bytes in memory, as the host hands it to IComponent::setState. */
class MemoryStream final : public Steinberg::IBStream
{
public:
    explicit MemoryStream (std::vector<char> initial = {}) : bytes (std::move (initial)) {}
    virtual ~MemoryStream() = default;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (queried, Steinberg::IBStream::iid)
            || Steinberg::FUnknownPrivate::iidEqual (queried, Steinberg::FUnknown::iid))
        {
            addRef();
            *obj = this;
            return Steinberg::kResultOk;
        }

        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    // Owned by the test; the count only has to stay balanced.
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
    {
        const auto n = (std::size_t) std::max (0, std::min<Steinberg::int32> (numBytes, (Steinberg::int32) (bytes.size() - position)));
        std::memcpy (buffer, bytes.data() + position, n);
        position += n;

        if (numBytesRead != nullptr)
            *numBytesRead = (Steinberg::int32) n;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override
    {
        bytes.resize (position);
        bytes.insert (bytes.end(), static_cast<char*> (buffer), static_cast<char*> (buffer) + numBytes);
        position = bytes.size();

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
    {
        const auto base = mode == kIBSeekSet ? 0 : (mode == kIBSeekCur ? (Steinberg::int64) position : (Steinberg::int64) bytes.size());

        if (base + pos < 0 || base + pos > (Steinberg::int64) bytes.size())
            return Steinberg::kResultFalse;

        position = (std::size_t) (base + pos);

        if (result != nullptr)
            *result = (Steinberg::int64) position;

        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override
    {
        if (pos != nullptr)
            *pos = (Steinberg::int64) position;

        return Steinberg::kResultTrue;
    }

    std::vector<char> bytes;

private:
    std::size_t position = 0;
    Steinberg::uint32 references = 1;
};

/** The component's block with the trailer's recorded size replaced. */
std::vector<char> withTrailerSize (std::vector<char> block, std::uint64_t recordedSize)
{
    const auto fieldEnd = block.size() - std::strlen ("JUCEPrivateData");
    if (block.size() < std::strlen ("JUCEPrivateData") + sizeof (std::uint64_t))
        return block;

    for (std::size_t i = 0; i < sizeof (std::uint64_t); ++i)
        block.at (fieldEnd - sizeof (std::uint64_t) + i) = (char) ((recordedSize >> (8 * i)) & 0xff);
    return block;
}

/** The component behind the hosted instance, for questions the framework's host does not ask. */
Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& instance)
{
    struct Finder final : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } finder;

    instance.getExtensions (finder);
    return finder.component;
}

TEST_F (Vst3State, ForgedClientTrailerIsRefusedAndChangesNothing)
{
    auto* component = componentOf (*plugin);
    ASSERT_NE (component, nullptr);

    for (int i = 0; i < tableSize; ++i)
        plugin->getParameters()[i]->setValueNotifyingHost (i % 3 == 0 ? 1.0f : 0.25f);

    MemoryStream saved;
    ASSERT_EQ (component->getState (&saved), Steinberg::kResultOk);
    const auto& block = saved.bytes;
    const auto trailerSize = std::strlen ("JUCEPrivateData") + 2 * sizeof (std::uint64_t);
    ASSERT_GT (block.size(), trailerSize);
    ASSERT_EQ (std::string (block.end() - 15, block.end()), "JUCEPrivateData");

    // The client's own block loads.
    MemoryStream same (block);
    EXPECT_EQ (component->setState (&same), Steinberg::kResultTrue);
    const auto before = valuesOf (*plugin);

    const auto trailerAloneText = std::string (8, '\0') + "JUCEPrivateData";
    const std::vector<char> trailerAlone (trailerAloneText.begin(), trailerAloneText.end());

    struct Case
    {
        const char* what;
        std::vector<char> bytes;
    };
    const Case cases[] {
        { "size 0x40000000", withTrailerSize (block, 0x40000000u) },
        { "size -1", withTrailerSize (block, ~0ull) },
        { "size one more than fits", withTrailerSize (block, block.size() - trailerSize + 1) },
        { "size and marker without the zero in front", trailerAlone },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MemoryStream forged (c.bytes);
        EXPECT_EQ (component->setState (&forged), Steinberg::kResultFalse);
        EXPECT_EQ (valuesOf (*plugin), before);

        MemoryStream now;
        ASSERT_EQ (component->getState (&now), Steinberg::kResultOk);
        EXPECT_EQ (now.bytes, block);
    }
}
} // namespace

namespace
{
/** A tree in the framework's streamed format, written byte by byte so that shapes no writer
    would make can be built cheaply. */
struct TreeBytes
{
    void text (const std::string& s)
    {
        bytes.insert (bytes.end(), s.begin(), s.end());
        bytes.push_back (0);
    }

    void count (std::uint32_t value) // a compressed int of four bytes
    {
        bytes.push_back (4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((char) ((value >> (8 * i)) & 0xff));
    }

    void bypassOn() // the property the client reads from its trailer
    {
        text ("Bypass");
        bytes.insert (bytes.end(), { 1, 1, 2 }); // one byte: true
    }

    std::vector<char> bytes;
};

std::vector<char> trailerTree (const char* shape, int size)
{
    TreeBytes tree;
    tree.text ("JUCEPrivateData");
    const std::string kind (shape);

    if (kind == "sound")
    {
        tree.count (1);
        tree.bypassOn();
        tree.count (0);
    }
    else if (kind == "nested")
    {
        tree.count (1);
        tree.bypassOn();
        tree.count (1);
        for (int level = 0; level < size; ++level)
            tree.bytes.insert (tree.bytes.end(), { 'N', 0, 0, 1, 1 });
        tree.bytes.insert (tree.bytes.end(), { 'N', 0, 0, 0 });
    }
    else if (kind == "array")
    {
        tree.count (2);
        tree.bypassOn();
        tree.text ("a");
        tree.count ((std::uint32_t) (1 + 5 + size));
        tree.bytes.push_back (7);
        tree.count ((std::uint32_t) size);
        tree.bytes.insert (tree.bytes.end(), (std::size_t) size, 0); // void elements
        tree.count (0);
    }
    else if (kind == "children")
    {
        tree.count (1);
        tree.bypassOn();
        tree.count ((std::uint32_t) size);
        for (int i = 0; i < size; ++i)
            tree.bytes.insert (tree.bytes.end(), { 'N', 0, 0, 0 });
    }
    else // "properties"
    {
        tree.count ((std::uint32_t) size + 1);
        tree.bypassOn();
        for (int i = 0; i < size; ++i)
        {
            tree.text ("p" + std::to_string (i));
            tree.bytes.push_back (0); // void
        }
        tree.count (0);
    }

    return std::move (tree.bytes);
}

/** The processor's own block in front of the client's trailer around tree. */
std::vector<char> withTrailerTree (std::vector<char> own, const std::vector<char>& tree)
{
    const auto appendSize = [&own] (std::uint64_t value) {
        for (std::size_t i = 0; i < sizeof (value); ++i)
            own.push_back ((char) ((value >> (8 * i)) & 0xff));
    };

    appendSize (0);
    own.insert (own.end(), tree.begin(), tree.end());
    appendSize (tree.size());
    const std::string marker ("JUCEPrivateData");
    own.insert (own.end(), marker.begin(), marker.end());
    return own;
}

/** The processor's own block: the client's state without its trailer. */
std::vector<char> ownBlockOf (const std::vector<char>& block)
{
    std::uint64_t treeSize = 0;
    for (std::size_t i = 0; i < sizeof (treeSize); ++i)
        treeSize |= (std::uint64_t) (unsigned char) block[block.size() - 15 - 8 + i] << (8 * i);
    return { block.begin(), block.end() - (std::ptrdiff_t) (15 + 16 + treeSize) };
}

long peakResidentKiB()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F (Vst3State, TrailerTreesBeyondTheBoundsAreIgnoredWhileTheOwnBlockLoads)
{
    auto* component = componentOf (*plugin);
    ASSERT_NE (component, nullptr);

    // A state away from the defaults, through a processed block so that the processor holds it.
    prepare();
    for (int i = 0; i < tableSize; ++i)
        plugin->getParameters()[i]->setValueNotifyingHost (i == masterBypassIndex ? 0.0f : (i % 3 == 0 ? 1.0f : 0.25f));
    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (block, midi);
    MemoryStream changed;
    ASSERT_EQ (component->getState (&changed), Steinberg::kResultOk);

    // The defaults' block, host bypass off, as a fresh instance saves it.
    auto fresh = createInstance();
    ASSERT_NE (fresh, nullptr);
    MemoryStream defaults;
    ASSERT_EQ (componentOf (*fresh)->getState (&defaults), Steinberg::kResultOk);
    ASSERT_NE (defaults.bytes, changed.bytes);
    const auto ownDefaults = ownBlockOf (defaults.bytes);

    // Each hostile trailer also switches the host bypass on: read by the client, it would show.
    struct Case
    {
        const char* what;
        const char* shape;
        int size;
    };
    const Case cases[] {
        { "a sound trailer", "sound", 0 },
        { "50,000 nested levels", "nested", 50000 },
        { "15 Mi void array elements", "array", 15 << 20 },
        { "4 Mi empty children in 16 MiB", "children", 4 << 20 },
        { "150,000 distinct property names", "properties", 150000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MemoryStream start (changed.bytes);
        ASSERT_EQ (component->setState (&start), Steinberg::kResultTrue);

        MemoryStream hostile (withTrailerTree (ownDefaults, trailerTree (c.shape, c.size)));
        const auto peakBefore = peakResidentKiB();
        const auto startTime = std::chrono::steady_clock::now();
        EXPECT_EQ (component->setState (&hostile), Steinberg::kResultTrue);
        const auto elapsed = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - startTime);
        std::cout << c.what << " (" << hostile.bytes.size() << " bytes): " << elapsed.count() << " ms, peak memory +"
                  << (peakResidentKiB() - peakBefore) / 1024 << " MiB\n";

        // The own block loaded; the host bypass came on from the sound trailer alone.
        MemoryStream now;
        ASSERT_EQ (component->getState (&now), Steinberg::kResultOk);
        EXPECT_EQ (ownBlockOf (now.bytes), ownDefaults);
        if (std::string (c.shape) == "sound")
            EXPECT_NE (now.bytes, defaults.bytes);
        else
            EXPECT_EQ (now.bytes, defaults.bytes);
    }

    fresh->releaseResources();
}
} // namespace
} // namespace vst3_state_test
