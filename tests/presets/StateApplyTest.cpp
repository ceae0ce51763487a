#include <gtest/gtest.h>

#include "core/ParameterTreeApply.h"
#include "presets/PresetTree.h"
#include "presets/PresetXmlReader.h"
#include "support/StateFixtures.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

// Whole-state applies (host restore, preset load, paste of settings) as the audio thread and the
// host see them.
namespace
{
using namespace harrowvane::brackenmoor;
using namespace brackenmoor_test;

bool isSwitch (juce::AudioProcessorParameter* parameter)
{
    return dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
}

bool sameSettings (const EqEngineSettings& a, const EqEngineSettings& b)
{
    return a.lanes == b.lanes && a.inGain1 == b.inGain1 && a.inGain2 == b.inGain2 && a.outGain1 == b.outGain1
        && a.outGain2 == b.outGain2 && a.character == b.character && a.msMode == b.msMode && a.bypass == b.bypass;
}

#if defined(_WIN32)
long peakResidentKilobytes()
{
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof (counters);
    ::K32GetProcessMemoryInfo (::GetCurrentProcess(), &counters, sizeof (counters));
    return static_cast<long> (counters.PeakWorkingSetSize / 1024);
}
#else
long peakResidentKilobytes()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
#endif

std::vector<std::uint8_t> stateBytes (BrackenmoorProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return bytesOf (block);
}

EqEngineSettings settingsAfterOneBlock (BrackenmoorProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return processor.getCore().getEngine().getSettings();
}
} // namespace

TEST (StateApply, ARestoreRacingTheAudioThreadIsSeenWholeOrNotAtAll)
{
    constexpr int blockSize = 64;
    BrackenmoorProcessor processor;
    processor.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();

    // Two states that differ from each other and from the defaults in every parameter but the
    // switches, which are flipped in A and at their defaults in B.
    setAwayFromDefaults (processor, 0.25f, 0.75f);
    const auto stateA = stateBytes (processor);
    const auto settingsA = settingsAfterOneBlock (processor, buffer);

    for (auto* parameter : processor.getParameters())
    {
        const auto fallback = parameter->getDefaultValue();
        parameter->setValueNotifyingHost (isSwitch (parameter) ? fallback : (fallback >= 0.5f ? 0.1f : 0.9f));
    }
    const auto stateB = stateBytes (processor);
    const auto settingsB = settingsAfterOneBlock (processor, buffer);
    ASSERT_FALSE (sameSettings (settingsA, settingsB));

    std::atomic<bool> stop { false };
    std::atomic<int> blocksA { 0 }, blocksB { 0 }, blocksOther { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> audioBuffer (2, blockSize);
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            audioBuffer.clear();
            processor.processBlock (audioBuffer, midi);
            const auto& seen = processor.getCore().getEngine().getSettings();

            if (sameSettings (seen, settingsA))
                ++blocksA;
            else if (sameSettings (seen, settingsB))
                ++blocksB;
            else
                ++blocksOther;
        }
    });

    // Back-to-back restores, alternating, for a bounded number of rounds and time. Every seventh
    // (A and B in turn) waits until the audio thread has run two more blocks, so that it sees
    // both states even when the two threads rarely run at the same time on a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (3);
    const auto blocksSeen = [&] { return blocksA.load() + blocksB.load() + blocksOther.load(); };
    int restores = 0;

    for (; restores < 4000 && std::chrono::steady_clock::now() < deadline; ++restores)
    {
        restore (processor, restores % 2 == 0 ? stateA : stateB);

        if (restores % 7 == 6)
        {
            const auto before = blocksSeen();

            while (blocksSeen() < before + 2 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for (std::chrono::microseconds (50));
        }
    }

    stop = true;
    audio.join();

    EXPECT_EQ (blocksOther.load(), 0) << "blocks that saw neither complete state, of " << (blocksA + blocksB + blocksOther);
    EXPECT_GT (blocksA.load(), 0);
    EXPECT_GT (blocksB.load(), 0);
    std::cout << restores << " restores against " << (blocksA + blocksB + blocksOther) << " blocks: " << blocksA
              << " saw A, " << blocksB << " saw B, " << blocksOther << " neither\n";

    // Once the restores stop, the next block runs with the last state restored.
    EXPECT_TRUE (sameSettings (settingsAfterOneBlock (processor, buffer), restores % 2 == 1 ? settingsA : settingsB));
}

TEST (StateApply, SwitchesHoldExactlyZeroOrOneAfterHostValuesAndEveryApplyPath)
{
    BrackenmoorProcessor processor;
    auto& core = processor.getCore();
    const auto& parameters = processor.getParameters();

    // The stored settings: switches alternately on and off.
    for (int i = 0; i < parameters.size(); ++i)
        if (isSwitch (parameters[i]))
            parameters[i]->setValueNotifyingHost (i % 2 == 0 ? 1.0f : 0.0f);

    const auto stored = processor.getValueTreeState().copyState();
    const auto storedValues = valuesOf (processor);
    const auto state = stateBytes (processor);
    const auto settingsText = stored.createXml()->toString();

    // A host sets every switch to an in-between value on the same side as the stored one, which
    // the framework's apply skips as unchanged.
    const auto setInBetween = [&] {
        for (int i = 0; i < parameters.size(); ++i)
        {
            if (! isSwitch (parameters[i]))
                continue;

            const auto hostValue = storedValues[(size_t) i] >= 0.5f ? 0.67f : 0.33f;
            parameters[i]->setValueNotifyingHost (hostValue);
            EXPECT_EQ (parameters[i]->getValue(), storedValues[(size_t) i]) << "a switch reads back 0 or 1";
            parameters[i]->setValue (hostValue); // as the VST3 client sets it
            EXPECT_EQ (parameters[i]->getValue(), storedValues[(size_t) i]);
        }
    };

    const std::pair<const char*, std::function<void()>> paths[] {
        { "host state", [&] { restore (processor, state); } },
        { "preset",
          [&] {
              const juce::MemoryBlock block (settingsText.toRawUTF8(), settingsText.getNumBytesAsUTF8());
              const harrowvane::ui::presets::Preset preset { "P", "", harrowvane::ui::presets::Preset::userCategory, false, block.toBase64Encoding().toStdString() };
              ASSERT_TRUE (harrowvane::ui::presets::applyPresetTree (processor.getValueTreeState(), core.getDefaultState(),
                                                                     preset, core.getApplyGate()));
          } },
        { "pasted settings",
          [&] {
              const auto xml = harrowvane::ui::presets::parsePresetXml (settingsText);
              ASSERT_NE (xml, nullptr);
              ASSERT_TRUE (core.applyParameterTree (juce::ValueTree::fromXml (*xml)));
          } },
    };

    for (const auto& [name, apply] : paths)
    {
        SCOPED_TRACE (name);
        setInBetween();
        apply();

        for (int i = 0; i < parameters.size(); ++i)
        {
            if (isSwitch (parameters[i]))
            {
                EXPECT_EQ (parameters[i]->getValue(), storedValues[(size_t) i]) << parameters[i]->getName (64);
            }
        }

        EXPECT_EQ (valuesOf (processor), storedValues);
    }
}

TEST (StateApply, AnArrayAmplifiedStateIsRefusedWithoutBuildingIt)
{
    // A "BrackenmoorState" whose property holds 15 Mi one-byte array elements.
    const auto blob = arrayAmplifiedState ({ 15u << 20 });

    BrackenmoorProcessor processor;
    setAwayFromDefaults (processor);
    const auto before = valuesOf (processor);
    const auto peakBefore = peakResidentKilobytes();

    restore (processor, blob);

    EXPECT_EQ (valuesOf (processor), before) << "refused: nothing changes";
    EXPECT_LT (peakResidentKilobytes() - peakBefore, 64 * 1024) << "the framework would have built hundreds of MiB";
}
