#include "ClapTestHost.h"
#include "Vst3HostState.h"
#include "Vst3PluginFixture.h"

#include <cmath>
#include <iterator>

// One plug-in state, two modules: a state saved by the VST3 module loads in the CLAP module and
// the reverse, with every parameter and the sound the same afterwards.
namespace
{
using brackenmoor_test::Vst3PluginFixture;
namespace Vst3HostState = brackenmoor_test::Vst3HostState;

// Every parameter's string id, in the order the plug-in declares them.
const char* const stringIds[] {
    "loShelfFL",
    "loShelfGL",
    "loBwL",
    "loFreqL",
    "loGainL",
    "midBwL",
    "midFreqL",
    "midGainL",
    "hiBwL",
    "hiFreqL",
    "hiGainL",
    "hiShelfFL",
    "hiShelfGL",
    "enableL",
    "loShelfFR",
    "loShelfGR",
    "loBwR",
    "loFreqR",
    "loGainR",
    "midBwR",
    "midFreqR",
    "midGainR",
    "hiBwR",
    "hiFreqR",
    "hiGainR",
    "hiShelfFR",
    "hiShelfGR",
    "enableR",
    "character",
    "link",
    "bypass",
    "bbLoL",
    "bbMidL",
    "bbHiL",
    "bbLoR",
    "bbMidR",
    "bbHiR",
    "msMode",
    "inGainLink",
    "inGain1",
    "inGain2",
    "outGain1",
    "outGain2",
    "outGainLink",
    "disableLink",
    "invertGainLink",
    "abBlend",
    "loShelfEnableL",
    "loBandEnableL",
    "midBandEnableL",
    "hiBandEnableL",
    "hiShelfEnableL",
    "loShelfEnableR",
    "loBandEnableR",
    "midBandEnableR",
    "hiBandEnableR",
    "hiShelfEnableR",
    "inAutoGain",
    "outAutoGain",
};

struct Change
{
    const char* id;
    double value;
};

// Away from the defaults: gains, frequency steps, switches, the channels unlinked and M/S on.
const Change changes[] {
    { "link", 0.0 },
    { "msMode", 1.0 },
    { "midGainL", 0.8 },
    { "hiGainR", 0.25 },
    { "inGain1", 0.35 },
    { "midFreqL", 15.0 / 23.0 },
    { "loFreqR", 4.0 / 23.0 },
    { "bbMidL", 1.0 },
    { "hiShelfEnableR", 0.0 },
    { "character", 0.7 },
};

constexpr const char* clapPluginId = "com.harrowvane.brackenmoor-eq";
constexpr int blockSize = 512;
constexpr int blockCount = 6;

// The id the framework's VST3 client gives a parameter: a hash of its string id, kept positive.
juce::String vst3IdFor (const char* stringId)
{
    return juce::String ((juce::uint32) juce::String (stringId).hashCode() & 0x7fffffffu);
}

juce::AudioProcessorParameter* vst3Parameter (juce::AudioPluginInstance& plugin, const char* stringId)
{
    const auto id = vst3IdFor (stringId);
    for (auto* parameter : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == id)
                return parameter;
    return nullptr;
}

// Input block n of a common stereo signal.
std::vector<std::vector<float>> inputBlock (int n)
{
    std::vector<std::vector<float>> channels (2, std::vector<float> (blockSize));
    for (int i = 0; i < blockSize; ++i)
    {
        const auto t = (double) (n * blockSize + i) / 48000.0;
        channels[0][(size_t) i] = (float) (0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * t)
                                           + 0.1 * std::sin (2.0 * juce::MathConstants<double>::pi * 7300.0 * t));
        channels[1][(size_t) i] = (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 1250.0 * t + 1.0)
                                           - 0.05 * std::sin (2.0 * juce::MathConstants<double>::pi * 90.0 * t));
    }
    return channels;
}

using Audio = std::vector<std::vector<float>>; // per channel, all blocks in a row

Audio processVst3 (juce::AudioPluginInstance& plugin)
{
    Audio out (2);
    juce::MidiBuffer midi;
    for (int n = 0; n < blockCount; ++n)
    {
        const auto input = inputBlock (n);
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, input[(size_t) c].data(), blockSize);
        plugin.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            out[(size_t) c].insert (out[(size_t) c].end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + blockSize);
    }
    return out;
}

Audio processClap (clap_test::TestPlugin& plugin, const clap_test::EventList* firstBlockEvents = nullptr)
{
    Audio out (2);
    for (int n = 0; n < blockCount; ++n)
    {
        auto block = inputBlock (n);
        EXPECT_EQ (plugin.process (block, n == 0 ? firstBlockEvents : nullptr), CLAP_PROCESS_CONTINUE);
        for (int c = 0; c < 2; ++c)
            out[(size_t) c].insert (out[(size_t) c].end(), block[(size_t) c].begin(), block[(size_t) c].end());
    }
    return out;
}

// Both modules run the same engine on the same settings: the output is bit for bit the same.
void expectSameSound (const Audio& vst3, const Audio& clap)
{
    ASSERT_EQ (vst3.size(), clap.size());
    bool anyOutput = false;
    for (size_t c = 0; c < vst3.size(); ++c)
    {
        ASSERT_EQ (vst3[c].size(), clap[c].size());
        for (size_t i = 0; i < vst3[c].size(); ++i)
        {
            ASSERT_EQ (vst3[c][i], clap[c][i]) << "channel " << c << ", sample " << i;
            anyOutput = anyOutput || std::abs (vst3[c][i]) > 1.0e-3f;
        }
    }
    EXPECT_TRUE (anyOutput);
}

class CrossFormatState : public Vst3PluginFixture
{
protected:
    void SetUp() override
    {
        Vst3PluginFixture::SetUp();
        if (HasFatalFailure())
            return;

        module = clap_test::ClapModule::load (BRACKENMOOR_CLAP_MODULE);
        ASSERT_NE (module, nullptr);
        clap = std::make_unique<clap_test::TestPlugin> (*module, host, clapPluginId);
        ASSERT_TRUE (clap->ok());
        ASSERT_TRUE (clap->activate (sampleRate, blockSize));

        for (auto* id : stringIds)
            ASSERT_NE (vst3Parameter (*plugin, id), nullptr) << id;
    }

    void TearDown() override
    {
        clap.reset();
        Vst3PluginFixture::TearDown();
    }

    void setVst3 (const char* id, double value)
    {
        auto* parameter = vst3Parameter (*plugin, id);
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost ((float) value);
        parameter->endChangeGesture();
    }

    // Every parameter the same in both modules, and the changed ones where they were set.
    void expectSameParameters()
    {
        for (auto* id : stringIds)
            EXPECT_NEAR (clap->value (clap_test::idFor (id)), vst3Parameter (*plugin, id)->getValue(), 1.0e-6) << id;

        for (const auto& change : changes)
            EXPECT_NEAR (clap->value (clap_test::idFor (change.id)), change.value, 1.0e-6) << change.id;
    }

    // A state from the VST3 module after its parameters changed and a few blocks ran, loaded
    // back so that the host shows what the plug-in holds.
    juce::MemoryBlock savedByVst3AfterChanges (bool clientBypass)
    {
        for (const auto& change : changes)
            setVst3 (change.id, change.value);
        if (clientBypass)
        {
            auto* bypass = plugin->getBypassParameter();
            bypass->beginChangeGesture();
            bypass->setValueNotifyingHost (1.0f);
            bypass->endChangeGesture();
        }

        prepare();
        processVst3 (*plugin);
        juce::MemoryBlock saved;
        plugin->getStateInformation (saved);
        plugin->setStateInformation (saved.getData(), (int) saved.getSize());
        return saved;
    }

    clap_test::ClapModule* module = nullptr;
    clap_test::ClapTestHost host;
    std::unique_ptr<clap_test::TestPlugin> clap;
};

TEST_F (CrossFormatState, StateSavedByTheVst3ModuleLoadsInTheClapModule)
{
    const auto block = Vst3HostState::componentBlock (savedByVst3AfterChanges (false));
    ASSERT_FALSE (block.empty());

    ASSERT_TRUE (clap->loadState (block));
    expectSameParameters();

    // Both start from silence with the same settings and must sound the same.
    plugin->releaseResources();
    prepare();
    const auto vst3Out = processVst3 (*plugin);
    const auto clapOut = processClap (*clap);
    expectSameSound (vst3Out, clapOut);
    expectSameParameters();
}

TEST_F (CrossFormatState, StateSavedByTheClapModuleLoadsInTheVst3Module)
{
    clap_test::EventList events;
    for (const auto& change : changes)
        events.addValue (0, clap_test::idFor (change.id), change.value);
    processClap (*clap, &events);
    const auto block = clap->saveState();
    ASSERT_FALSE (block.empty());

    const auto hostState = Vst3HostState::around (block);
    plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());
    expectSameParameters();

    // The VST3 module now holds exactly what the CLAP module saved, plus its client's trailer.
    juce::MemoryBlock resaved;
    plugin->getStateInformation (resaved);
    const auto vst3Block = Vst3HostState::componentBlock (resaved);
    const auto trailer = Vst3HostState::clientTrailerOf (vst3Block);
    ASSERT_TRUE (trailer.has_value());
    EXPECT_FALSE (trailer->bypassed);
    EXPECT_EQ (std::vector<std::uint8_t> (vst3Block.begin(), vst3Block.begin() + (std::ptrdiff_t) trailer->processorBlockSize), block);

    clap->get().reset (&clap->get());
    prepare();
    const auto vst3Out = processVst3 (*plugin);
    const auto clapOut = processClap (*clap);
    expectSameSound (vst3Out, clapOut);
    expectSameParameters();
}

TEST_F (CrossFormatState, StateSavedByTheVst3ModuleWithItsClientBypassOnLoadsInTheClapModule)
{
    const auto block = Vst3HostState::componentBlock (savedByVst3AfterChanges (true));
    const auto trailer = Vst3HostState::clientTrailerOf (block);
    ASSERT_TRUE (trailer.has_value());
    ASSERT_TRUE (trailer->bypassed);

    ASSERT_TRUE (clap->loadState (block));
    expectSameParameters();
    EXPECT_EQ (clap->value (clap_test::idFor ("bypass")), 0.0) << "the client's bypass is not the plug-in's own";

    // The CLAP module took the processor's block and nothing of the trailer.
    EXPECT_EQ (clap->saveState(), std::vector<std::uint8_t> (block.begin(), block.begin() + (std::ptrdiff_t) trailer->processorBlockSize));

    // With the client's bypass off again, the two sound the same.
    auto* bypass = plugin->getBypassParameter();
    bypass->setValueNotifyingHost (0.0f);
    plugin->releaseResources();
    prepare();
    const auto vst3Out = processVst3 (*plugin);
    const auto clapOut = processClap (*clap);
    expectSameSound (vst3Out, clapOut);
}
} // namespace
