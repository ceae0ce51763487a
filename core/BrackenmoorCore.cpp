#include "core/BrackenmoorCore.h"

#include "core/LaneParameters.h"
#include "core/MessageThreadCheck.h"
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

    // Hosts as a rule make the processor on their message thread: the thread checks that the
    // audio thread reaches then know it from the first block on.
    MessageThreadCheck::confirmMessageThread();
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
    BlockParameters block;
    auto& s = block.settings;

    for (size_t lane = 0; lane < 2; ++lane)
    {
        auto& out = s.lanes[lane];
        for (const auto& field : laneValueFields)
            out.*(field.member) = getRawValue (field.parameter[lane]);
        for (const auto& field : laneSwitchValueFields)
            out.*(field.member) = isOn (field.parameter[lane]) ? 1.0f : 0.0f;
        for (const auto& field : laneSwitchFields)
            out.*(field.member) = isOn (field.parameter[lane]);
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

namespace
{
// The undo manager and the parameter state's tree belong to the message thread. Without a message
// manager there is no message thread, and the caller's thread is the only one. Host calls only,
// never the audio thread: the framework's answer takes a lock.
bool onMessageThread()
{
    return juce::MessageManager::getInstanceWithoutCreating() == nullptr || MessageThreadCheck::confirmMessageThread();
}
} // namespace

juce::ValueTree BrackenmoorCore::getState()
{
    juce::ValueTree state (stateType);
    state.setProperty (stateVersionProperty, currentStateVersion, nullptr);
    // copyState writes pending values into the tree through the undo manager; a host that saves
    // from a thread of its own gets the parameters' own values instead.
    state.appendChild (onMessageThread() ? parameters.copyState() : getLiveParameterTree(), nullptr);
    return state;
}

juce::ValueTree BrackenmoorCore::getLiveParameterTree() const
{
    juce::ValueTree tree (defaultState.getType());

    for (const auto& entry : defaultState)
    {
        auto child = entry.createCopy();
        if (const auto* value = parameters.getRawParameterValue (entry.getProperty ("id").toString()))
            child.setProperty ("value", (double) value->load(), nullptr);
        tree.appendChild (child, nullptr);
    }

    return tree;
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
    if (onMessageThread())
        return brackenmoor::applyParameterTree (parameters, defaultState, parameterTree, applyGate);

    // A host restoring from a thread of its own: the message thread may be inside an undo or a
    // gesture's transaction right now, and the undo manager has no lock (nor may it get one: a
    // gesture runs under a parameter's listener lock, which this restore takes as well). The
    // values go straight into the parameters, and the history is emptied on the message thread,
    // once the new values are in the tree, so that no step leads back to before the restore.
    const auto applied = applyParameterValues (parameters, defaultState, parameterTree, applyGate);

    restoreFollowUp.request();

    return applied;
}

void BrackenmoorCore::RestoreFollowUp::handleAsyncUpdate()
{
    core.parameters.copyState();
    core.undoManager.clearUndoHistory();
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
    if (! MessageThreadCheck::isMessageThread())
        return;

    const auto& all = processor.getParameters();
    if (! juce::isPositiveAndBelow (parameterIndex, all.size()))
        return;

    if (auto* parameter = all[parameterIndex])
        undoManager.beginNewTransaction (parameter->getName (maxTransactionNameLength));
}
} // namespace harrowvane::brackenmoor
