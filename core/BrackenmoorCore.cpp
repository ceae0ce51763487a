#include "core/BrackenmoorCore.h"

#include <cmath>

namespace harrowvane::brackenmoor
{
namespace
{
constexpr int maxTransactionNameLength = 64;
} // namespace

BrackenmoorCore::BrackenmoorCore (juce::AudioProcessor& owner)
    : processor (owner),
      parameters (owner, &undoManager, "BrackenmoorParams", createParameterLayout())
{
    const auto& table = parameterTable();
    for (size_t i = 0; i < table.size(); ++i)
    {
        rawValues[i] = parameters.getRawParameterValue (table[i].id);
        jassert (rawValues[i] != nullptr);
    }

    defaultState = parameters.copyState();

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

    // Audio passes through unchanged: the engine and the auto-gain stages are not wired in yet.
}

void BrackenmoorCore::releaseResources()
{
    prepared = false;
    maxBlockSize = 0;
}

void BrackenmoorCore::reset()
{
    if (! prepared)
        return;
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
