/*
 * Tests the built EQ as a VST3 module loaded through the framework's host, using the fixture's
 * plugin instance, its description, format, sample rate and block size. Checks cover the bus
 * layout, the full parameter table with defaults and automatability, parameter text conversion in
 * both directions, latency and tail, the program name read straight from the module's unit
 * information, and audio behaviour. Audio tests prepare the instance first, then compare processed
 * buffers with their input or with a second instance, using a fixed stereo test signal and a
 * largest-difference helper.
 */
#include "AllocationCounter.h"
#include "Vst3PluginFixture.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <cmath>

using brackenmoor_test::Vst3PluginFixture;

namespace
{
// One row of the table a host must see, compared entry by entry against the loaded plug-in's
// parameters in host order.
struct ExpectedParameter
{
    const char* name;
    // A normalised value; the test requires both the reported default and the current value after
    // loading to match it within 1e-6.
    float defaultValue;
    // False for only two rows in the table, "Disable Link" and "Invert Gain Link".
    bool automatable;
};

// The plug-in's 59 parameters in host order, as a host must see them.
const ExpectedParameter expectedParameters[] {
    { "Lo Shelf F L", 0.0f, true },
    { "Lo Shelf Gain L", 0.5f, true },
    { "Lo BW L", 0.5f, true },
    { "Lo Freq L", 11.0f / 23.0f, true },
    { "Lo Gain L", 0.5f, true },
    { "Mid BW L", 0.5f, true },
    { "Mid Freq L", 11.0f / 23.0f, true },
    { "Mid Gain L", 0.5f, true },
    { "Hi BW L", 0.5f, true },
    { "Hi Freq L", 11.0f / 23.0f, true },
    { "Hi Gain L", 0.5f, true },
    { "Hi Shelf F L", 0.0f, true },
    { "Hi Shelf Gain L", 0.5f, true },
    { "Enable L", 1.0f, true },
    { "Lo Shelf F R", 0.0f, true },
    { "Lo Shelf Gain R", 0.5f, true },
    { "Lo BW R", 0.5f, true },
    { "Lo Freq R", 11.0f / 23.0f, true },
    { "Lo Gain R", 0.5f, true },
    { "Mid BW R", 0.5f, true },
    { "Mid Freq R", 11.0f / 23.0f, true },
    { "Mid Gain R", 0.5f, true },
    { "Hi BW R", 0.5f, true },
    { "Hi Freq R", 11.0f / 23.0f, true },
    { "Hi Gain R", 0.5f, true },
    { "Hi Shelf F R", 0.0f, true },
    { "Hi Shelf Gain R", 0.5f, true },
    { "Enable R", 1.0f, true },
    { "Character", 0.5f, true },
    { "Link", 1.0f, true },
    { "Master Bypass", 0.0f, true },
    { "BB Lo L", 0.0f, true },
    { "BB Mid L", 0.0f, true },
    { "BB Hi L", 0.0f, true },
    { "BB Lo R", 0.0f, true },
    { "BB Mid R", 0.0f, true },
    { "BB Hi R", 0.0f, true },
    { "M/S Mode", 0.0f, true },
    { "Input Gain Link", 1.0f, true },
    { "In Gain 1", 0.5f, true },
    { "In Gain 2", 0.5f, true },
    { "Out Gain 1", 0.5f, true },
    { "Out Gain 2", 0.5f, true },
    { "Output Gain Link", 1.0f, true },
    { "Disable Link", 1.0f, false },
    { "Invert Gain Link", 1.0f, false },
    { "AB Blend", 0.0f, true },
    { "Lo Shelf Enable L", 1.0f, true },
    { "Lo Band Enable L", 1.0f, true },
    { "Mid Band Enable L", 1.0f, true },
    { "Hi Band Enable L", 1.0f, true },
    { "Hi Shelf Enable L", 1.0f, true },
    { "Lo Shelf Enable R", 1.0f, true },
    { "Lo Band Enable R", 1.0f, true },
    { "Mid Band Enable R", 1.0f, true },
    { "Hi Band Enable R", 1.0f, true },
    { "Hi Shelf Enable R", 1.0f, true },
    { "Input Auto Gain", 0.0f, true },
    { "Output Auto Gain", 0.0f, true },
};

// Left is a 0.5-amplitude sine and right a 0.25-amplitude cosine at 1 kHz for a 48 kHz rate, fixed
// whatever the fixture's rate is. For example, at i = 12 the phase is pi/2, so left is 0.5 and
// right is about 0.
juce::AudioBuffer<float> testSignal (int samples)
{
    juce::AudioBuffer<float> buffer (2, samples);
    for (int i = 0; i < samples; ++i)
    {
        const auto phase = 2.0 * juce::MathConstants<double>::pi * 1000.0 * i / 48000.0;
        buffer.setSample (0, i, 0.5f * (float) std::sin (phase));
        buffer.setSample (1, i, 0.25f * (float) std::cos (phase));
    }
    return buffer;
}

// Loops over a's channels and samples, so b must be at least as large; equal buffers give 0.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (c, i) - b.getSample (c, i)));
    return largest;
}
} // namespace

// The effect must present exactly one stereo input bus and one stereo output bus, and no MIDI in
// either direction.
TEST_F (Vst3PluginFixture, DeclaresOneStereoInputAndOutput)
{
    EXPECT_EQ (description.name, "BrackenmoorEQ");
    EXPECT_FALSE (description.isInstrument);

    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

TEST_F (Vst3PluginFixture, ShowsTheParameterTablePlusTheClientsBypass)
{
    const auto& parameters = plugin->getParameters();
    constexpr int tableSize = (int) std::size (expectedParameters);
    // One more than the table, because the hosting client appends its own bypass parameter after
    // the plug-in's own.
    ASSERT_EQ (parameters.size(), tableSize + 1);

    for (int i = 0; i < tableSize; ++i)
    {
        const auto& expected = expectedParameters[i];
        SCOPED_TRACE (expected.name);
        // A maximum length of 1024 keeps the names from being shortened before they are compared.
        EXPECT_EQ (parameters[i]->getName (1024), juce::String (expected.name));
        EXPECT_NEAR (parameters[i]->getDefaultValue(), expected.defaultValue, 1.0e-6f);
        EXPECT_NEAR (parameters[i]->getValue(), expected.defaultValue, 1.0e-6f);
        EXPECT_EQ (parameters[i]->isAutomatable(), expected.automatable);
    }

    // The processor names none of its parameters as the host bypass, so the client adds one.
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    // With 59 table rows, the added bypass must sit at index 59, last in the list.
    EXPECT_EQ (bypass, parameters[tableSize]);
}

TEST_F (Vst3PluginFixture, TextsTravelThroughTheHost)
{
    struct Case
    {
        const char* parameter;
        const char* text;
    };

    // Texts that each parameter must show at its default value, straight after loading.
    const Case defaults[] {
        { "Mid Gain L", "0.0 dB" },
        { "Hi Freq L", "8.8 kHz" },
        { "Lo Freq R", "71 Hz" },
        { "Mid BW R", "9" },
        { "Lo Shelf F L", "50 Hz" },
        { "Hi Shelf F R", "8 kHz" },
        { "Character", "0.5" },
    };

    for (const auto& c : defaults)
    {
        auto* parameter = parameterNamed (c.parameter);
        ASSERT_NE (parameter, nullptr) << c.parameter;
        EXPECT_EQ (parameter->getCurrentValueAsText(), juce::String (c.text)) << c.parameter;
    }

    auto* lowShelf = parameterNamed ("Lo Shelf F L");
    // Text conversion must map exactly to the ends of the range: 100 Hz to 1 and 50 Hz to 0.
    EXPECT_EQ (lowShelf->getValueForText ("100 Hz"), 1.0f);
    EXPECT_EQ (lowShelf->getValueForText ("50 Hz"), 0.0f);

    auto* gain = parameterNamed ("Hi Gain R");
    EXPECT_NEAR (gain->getValueForText ("3 dB"), 0.7404f, 1.0e-4f);
    // Text that cannot be read as a gain gives 0.5, which is this parameter's default in the
    // table.
    EXPECT_EQ (gain->getValueForText ("nan"), 0.5f);
    EXPECT_EQ (gain->getText (1.0f, 1024), "9.0 dB");
}

TEST_F (Vst3PluginFixture, AddsNoLatencyOrTail)
{
    prepare();
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
}

TEST_F (Vst3PluginFixture, ItsOneProgramHasAName)
{
    // The framework's host asks for program names only when there is more than one program, so
    // ask the module's unit information directly.
    struct ComponentFinder final : juce::ExtensionsVisitor
    {
        // Records the component only when the instance is a VST3 client; for any other format it
        // stays null and the assert below fails.
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } finder;
    plugin->getExtensions (finder);
    auto* component = finder.component;
    ASSERT_NE (component, nullptr);

    Steinberg::Vst::IUnitInfo* unitInfo = nullptr;
    // The program name is read through IUnitInfo on the component, which queryInterface hands back
    // with a reference released at the end of the test.
    ASSERT_EQ (component->queryInterface (Steinberg::Vst::IUnitInfo_iid, reinterpret_cast<void**> (&unitInfo)),
               Steinberg::kResultOk);
    ASSERT_NE (unitInfo, nullptr);

    // The module must expose exactly one program list holding exactly one program.
    ASSERT_EQ (unitInfo->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo listInfo {};
    ASSERT_EQ (unitInfo->getProgramListInfo (0, listInfo), Steinberg::kResultTrue);
    EXPECT_EQ (listInfo.programCount, 1);

    Steinberg::Vst::String128 name {};
    EXPECT_EQ (unitInfo->getProgramName (listInfo.id, 0, name), Steinberg::kResultTrue);
    // String128 holds UTF-16 characters, so it is read as UTF-16 before comparing.
    EXPECT_EQ (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))),
               "Default");

    unitInfo->release();
}

TEST_F (Vst3PluginFixture, NeutralSettingsPassAudioThrough)
{
    prepare();
    juce::MidiBuffer midi;

    // Defaults: only the character stage's faint harmonics may differ from the input.
    auto buffer = testSignal (blockSize);
    const auto input = buffer;
    plugin->processBlock (buffer, midi);
    EXPECT_LT (largestDifference (buffer, input), 1.0e-3f);

    // With the character stage off every section is neutral.
    parameterNamed ("Character")->setValueNotifyingHost (0.0f);
    // Each of the four blocks after the change is checked separately, so the tighter bound must
    // hold on every one of them.
    for (int block = 0; block < 4; ++block)
    {
        auto next = testSignal (blockSize);
        const auto nextInput = next;
        plugin->processBlock (next, midi);
        EXPECT_LT (largestDifference (next, nextInput), 1.0e-5f) << "block " << block;
    }
}

TEST_F (Vst3PluginFixture, BlocksLongerThanPreparedAreProcessedInPiecesOfThePreparedSize)
{
    // A host that sends more frames than it prepared for gets what the same audio gives in
    // blocks of the prepared size, and nothing outside its buffers is read or written.
    juce::String error;
    // A second instance built from the same description, which is fed the same audio in pieces no
    // longer than blockSize.
    auto reference = format.createInstanceFromDescription (description, sampleRate, blockSize, error);
    ASSERT_NE (reference, nullptr) << error;

    const std::pair<const char*, float> settings[] {
        { "Mid Gain L", 0.85f },
        { "Lo Gain R", 0.2f },
        { "Hi Freq L", 0.3f },
        { "Link", 0.0f },
        { "Character", 0.9f },
    };

    // Both instances get the same layout, preparation and parameter settings, so how the audio is
    // split into blocks is the only difference between them.
    for (auto* instance : { plugin.get(), reference.get() })
    {
        instance->setPlayConfigDetails (2, 2, sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);

        for (const auto& [name, value] : settings)
            for (auto* parameter : instance->getParameters())
                if (parameter->getName (1024) == name)
                    parameter->setValueNotifyingHost (value);
    }

    juce::MidiBuffer midi;
    // The sizes add up to 6746, the length of the signal. Position moves forward through it, so
    // each call continues the audio from where the previous call ended, on both instances.
    constexpr int sizes[] { 513, 600, 4096, 512, 1025 };
    const auto signal = testSignal (513 + 600 + 4096 + 512 + 1025);
    int position = 0;

    for (const auto frames : sizes)
    {
        SCOPED_TRACE (juce::String (frames) + " frames");
        juce::AudioBuffer<float> whole (2, frames);
        for (int c = 0; c < 2; ++c)
            whole.copyFrom (c, 0, signal, c, position, frames);
        position += frames;

        const auto input = whole;
        auto inPieces = whole;
        plugin->processBlock (whole, midi);

        for (int start = 0; start < frames; start += blockSize)
        {
            // The piece points into inPieces' own channel memory at offset start, so the reference
            // processes that stretch in place. For 1025 frames the pieces start at 0, blockSize, 2
            // × blockSize and so on, and the last piece takes what is left.
            juce::AudioBuffer<float> piece (inPieces.getArrayOfWritePointers(), 2, start, std::min (blockSize, frames - start));
            reference->processBlock (piece, midi);
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < frames; ++i)
                ASSERT_EQ (whole.getSample (c, i), inPieces.getSample (c, i)) << "channel " << c << ", frame " << i;

        // Makes sure the settings really change the audio, so the equality above is not met just
        // by passing the input through.
        EXPECT_GT (largestDifference (whole, input), 1.0e-2f) << "the EQ acts on every piece";
    }

    reference->releaseResources();
}

TEST_F (Vst3PluginFixture, ProcessingAllocatesNothingWhileParametersChange)
{
    // Counting depends on the build, so the test is skipped where it is not available.
    if (! clap_test::ScopedAllocationCount::isAvailable())
        GTEST_SKIP() << "allocations are not counted in this build";

    prepare();
    juce::MidiBuffer midi;
    auto buffer = testSignal (blockSize);
    // One block is processed before any counting, so allocations made on first use are not
    // counted.
    plugin->processBlock (buffer, midi);

    // A change from the host before every block, as under automation; the count covers the
    // host's side of the call as well as the module's.
    auto* gain = parameterNamed ("Mid Gain L");
    ASSERT_NE (gain, nullptr);

    for (int block = 0; block < 16; ++block)
    {
        // Alternating between 0.7 and 0.3 makes every block follow a real change of value.
        gain->setValueNotifyingHost (block % 2 == 0 ? 0.7f : 0.3f);
        // The counter is scoped to this iteration, so it counts only the processBlock call below
        // and not the parameter change above.
        const clap_test::ScopedAllocationCount allocations;
        plugin->processBlock (buffer, midi);
        EXPECT_EQ (allocations.count(), 0) << "block " << block;
    }
}
