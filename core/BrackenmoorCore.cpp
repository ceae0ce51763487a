#include "core/BrackenmoorCore.h"

#include "core/ParameterTreeApply.h"

#include <cmath>

namespace harrowvane::brackenmoor
{
namespace
{
constexpr int maxTransactionNameLength = 64;
constexpr double autoGainTargetDb = -18.0;
constexpr double autoGainRateDbPerSecond = 6.0;
constexpr int currentStateVersion = 1;
const juce::Identifier stateType ("BrackenmoorState");
const juce::Identifier stateVersionProperty ("stateVersion");
} // namespace

BrackenmoorCore::BrackenmoorCore (juce::AudioProcessor& owner)
    : processor (owner),
      parameters (owner, &undoManager, "BrackenmoorParams", createParameterLayout()),
      engine (std::make_unique<EqEngine>())
{
    const auto& table = parameterTable();
    for (size_t i = 0; i < table.size(); ++i)
    {
        rawValues[i] = parameters.getRawParameterValue (table[i].id);
        jassert (rawValues[i] != nullptr);
    }

    defaultState = parameters.copyState();
    blockParameters = snapshotParameters();

    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

BrackenmoorCore::~BrackenmoorCore()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

bool BrackenmoorCore::isValidSampleRate (double sampleRate) noexcept
{
    return std::isfinite (sampleRate) && sampleRate >= minSampleRate && sampleRate <= maxSampleRate;
}

void BrackenmoorCore::prepare (double sampleRate, int maximumBlockSize)
{
    if (! isValidSampleRate (sampleRate) || maximumBlockSize <= 0)
    {
        maxBlockSize = 0;
        prepared = false;
        return;
    }

    maxBlockSize = maximumBlockSize;
    takeCompleteSnapshot();
    engine->prepare (sampleRate, maximumBlockSize);
    inputAutoGain.prepare (sampleRate, 2);
    outputAutoGain.prepare (sampleRate, 2);
    prepared = true;
}

bool BrackenmoorCore::canProcess (const juce::AudioBuffer<float>& buffer) const noexcept
{
    return prepared && buffer.getNumChannels() == 2 && buffer.getNumSamples() <= maxBlockSize;
}

void BrackenmoorCore::process (juce::AudioBuffer<float>& buffer) noexcept
{
    if (! canProcess (buffer))
        return;

    // Mid-replacement the parameters hold part of the old state and part of the new one; the
    // block then runs with the last complete state instead.
    takeCompleteSnapshot();
    auto settings = blockParameters.settings;
    const bool inAuto = blockParameters.inAuto;
    const bool outAuto = blockParameters.outAuto;

    // While a stage steers the level, the manual gains it replaces act as 0 dB.
    if (inAuto)
        settings.inGain1 = settings.inGain2 = 0.5f;
    if (outAuto)
        settings.outGain1 = settings.outGain2 = 0.5f;

    engine->setParameters (settings);

    const auto numSamples = buffer.getNumSamples();
    if (numSamples == 0)
        return;

    auto* const* channels = buffer.getArrayOfWritePointers();

    if (! settings.bypass && inAuto)
    {
        inputAutoGain.configure (autoGainTargetDb, autoGainRateDbPerSecond);
        inputAutoGain.process (channels, 2, numSamples);
    }

    engine->process (channels[0], channels[1], numSamples);

    if (! settings.bypass && outAuto)
    {
        outputAutoGain.configure (autoGainTargetDb, autoGainRateDbPerSecond);
        outputAutoGain.process (channels, 2, numSamples);
    }
}

void BrackenmoorCore::takeCompleteSnapshot() noexcept
{
    BlockParameters read;

    if (applyGate.readComplete ([&] { read = snapshotParameters(); }))
        blockParameters = read;
}

BrackenmoorCore::BlockParameters BrackenmoorCore::snapshotParameters() const noexcept
{
    struct LaneIds
    {
        ParameterIndex loShelfF, loShelfG, loBw, loFreq, loGain, midBw, midFreq, midGain, hiBw, hiFreq, hiGain,
            hiShelfF, hiShelfG, enable, bbLo, bbMid, bbHi, loShelfEnable, loBandEnable, midBandEnable,
            hiBandEnable, hiShelfEnable;
    };

    static constexpr LaneIds laneIds[] = {
        { loShelfFL, loShelfGL, loBwL, loFreqL, loGainL, midBwL, midFreqL, midGainL, hiBwL, hiFreqL, hiGainL,
          hiShelfFL, hiShelfGL, enableL, bbLoL, bbMidL, bbHiL, loShelfEnableL, loBandEnableL, midBandEnableL,
          hiBandEnableL, hiShelfEnableL },
        { loShelfFR, loShelfGR, loBwR, loFreqR, loGainR, midBwR, midFreqR, midGainR, hiBwR, hiFreqR, hiGainR,
          hiShelfFR, hiShelfGR, enableR, bbLoR, bbMidR, bbHiR, loShelfEnableR, loBandEnableR, midBandEnableR,
          hiBandEnableR, hiShelfEnableR },
    };

    BlockParameters block;
    auto& s = block.settings;

    for (size_t lane = 0; lane < 2; ++lane)
    {
        const auto& ids = laneIds[lane];
        auto& out = s.lanes[lane];
        out.loShelfF = isOn (ids.loShelfF) ? 1.0f : 0.0f;
        out.loShelfG = getRawValue (ids.loShelfG);
        out.loBw = getRawValue (ids.loBw);
        out.loFreq = getRawValue (ids.loFreq);
        out.loGain = getRawValue (ids.loGain);
        out.midBw = getRawValue (ids.midBw);
        out.midFreq = getRawValue (ids.midFreq);
        out.midGain = getRawValue (ids.midGain);
        out.hiBw = getRawValue (ids.hiBw);
        out.hiFreq = getRawValue (ids.hiFreq);
        out.hiGain = getRawValue (ids.hiGain);
        out.hiShelfF = isOn (ids.hiShelfF) ? 1.0f : 0.0f;
        out.hiShelfG = getRawValue (ids.hiShelfG);
        out.enable = isOn (ids.enable);
        out.bbLo = isOn (ids.bbLo);
        out.bbMid = isOn (ids.bbMid);
        out.bbHi = isOn (ids.bbHi);
        out.loShelfEnable = isOn (ids.loShelfEnable);
        out.loBandEnable = isOn (ids.loBandEnable);
        out.midBandEnable = isOn (ids.midBandEnable);
        out.hiBandEnable = isOn (ids.hiBandEnable);
        out.hiShelfEnable = isOn (ids.hiShelfEnable);
    }

    s.inGain1 = getRawValue (inGain1);
    s.inGain2 = getRawValue (inGain2);
    s.outGain1 = getRawValue (outGain1);
    s.outGain2 = getRawValue (outGain2);
    s.character = getRawValue (character);
    s.msMode = isOn (msMode);
    s.bypass = isOn (bypass);
    block.inAuto = isOn (inAutoGain);
    block.outAuto = isOn (outAutoGain);
    return block;
}

void BrackenmoorCore::releaseResources()
{
    inputAutoGain.reset();
    outputAutoGain.reset();
    prepared = false;
    maxBlockSize = 0;
}

void BrackenmoorCore::reset()
{
    if (! prepared)
        return;

    engine->reset();
    inputAutoGain.reset();
    outputAutoGain.reset();
}

juce::ValueTree BrackenmoorCore::getState()
{
    juce::ValueTree state (stateType);
    state.setProperty (stateVersionProperty, currentStateVersion, nullptr);
    state.appendChild (parameters.copyState(), nullptr);
    return state;
}

void BrackenmoorCore::setState (const juce::ValueTree& state)
{
    // Any version reads the same way: "stateVersion" is written for later readers only.
    if (! state.hasType (stateType))
        return;

    applyParameterTree (state.getNumChildren() > 0 ? state.getChild (0) : juce::ValueTree());
}

bool BrackenmoorCore::applyParameterTree (const juce::ValueTree& parameterTree)
{
    return brackenmoor::applyParameterTree (parameters, defaultState, parameterTree, applyGate);
}

float BrackenmoorCore::getRawValue (int index) const noexcept
{
    if (index < 0 || index >= numParameters)
        return 0.0f;

    return rawValues[(size_t) index]->load (std::memory_order_relaxed);
}

void BrackenmoorCore::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (! gestureIsStarting)
        return;

    // Gestures also arrive from host threads and, under automation, the audio thread; the undo
    // manager belongs to the message thread alone.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || ! messageManager->isThisTheMessageThread())
        return;

    const auto& all = processor.getParameters();
    if (! juce::isPositiveAndBelow (parameterIndex, all.size()))
        return;

    if (auto* parameter = all[parameterIndex])
        undoManager.beginNewTransaction (parameter->getName (maxTransactionNameLength));
}
} // namespace harrowvane::brackenmoor
