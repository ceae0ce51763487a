#include "Vst3PluginFixture.h"

#include <random>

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
