#include "core/EqEngine.h"

#include "core/BiquadDesign.h"
#include "core/GainLaw.h"

#include <algorithm>
#include <cmath>

namespace harrowvane::brackenmoor
{
namespace
{
float sanitised (float value, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, 0.0f, 1.0f) : fallback;
}

LaneSettings sanitisedLane (const LaneSettings& in) noexcept
{
    constexpr float neutral = 0.5f;
    constexpr float defaultFrequency = 0.4783f;

    LaneSettings out = in; // switches are copied as they are
    out.loShelfF = sanitised (in.loShelfF, 0.0f);
    out.loShelfG = sanitised (in.loShelfG, neutral);
    out.loBw = sanitised (in.loBw, neutral);
    out.loFreq = sanitised (in.loFreq, defaultFrequency);
    out.loGain = sanitised (in.loGain, neutral);
    out.midBw = sanitised (in.midBw, neutral);
    out.midFreq = sanitised (in.midFreq, defaultFrequency);
    out.midGain = sanitised (in.midGain, neutral);
    out.hiBw = sanitised (in.hiBw, neutral);
    out.hiFreq = sanitised (in.hiFreq, defaultFrequency);
    out.hiGain = sanitised (in.hiGain, neutral);
    out.hiShelfF = sanitised (in.hiShelfF, 0.0f);
    out.hiShelfG = sanitised (in.hiShelfG, neutral);
    return out;
}

float finiteOrZero (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}
} // namespace

void EqEngine::prepare (double newSampleRate, int maximumBlockSize) noexcept
{
    if (! std::isfinite (newSampleRate) || newSampleRate < minSampleRate || newSampleRate > maxSampleRate
        || maximumBlockSize <= 0)
    {
        prepared = false;
        return;
    }

    sampleRate = newSampleRate;
    prepared = true;
    reset();
    updateCoefficients();
}

void EqEngine::setParameters (const EqEngineSettings& in) noexcept
{
    settings.lanes[0] = sanitisedLane (in.lanes[0]);
    settings.lanes[1] = sanitisedLane (in.lanes[1]);
    settings.inGain1 = sanitised (in.inGain1, 0.5f);
    settings.inGain2 = sanitised (in.inGain2, 0.5f);
    settings.outGain1 = sanitised (in.outGain1, 0.5f);
    settings.outGain2 = sanitised (in.outGain2, 0.5f);
    settings.character = sanitised (in.character, 0.5f);
    settings.msMode = in.msMode;
    settings.bypass = in.bypass;
}

void EqEngine::reset() noexcept
{
    for (auto& chain : chains)
        chain.reset();
    for (auto& lowPass : characterLowPass)
        lowPass.reset();
}

void EqEngine::updateCoefficients() noexcept
{
    chains[0].updateCoefficients (settings.lanes[0], sampleRate);
    chains[1].updateCoefficients (settings.lanes[1], sampleRate);

    const auto lowPass = designLowPass (sampleRate, characterLowPassHz);
    characterLowPass[0].setCoefficients (lowPass);
    characterLowPass[1].setCoefficients (lowPass);
}

void EqEngine::process (float* left, float* right, int numSamples) noexcept
{
    if (! prepared)
    {
        std::fill (left, left + std::max (0, numSamples), 0.0f);
        std::fill (right, right + std::max (0, numSamples), 0.0f);
        return;
    }

    if (settings.bypass)
        return;

    updateCoefficients();

    const auto inGainA = normalizedToLinearGain (settings.inGain1);
    const auto inGainB = normalizedToLinearGain (settings.inGain2);
    const auto outGainA = normalizedToLinearGain (settings.outGain1);
    const auto outGainB = normalizedToLinearGain (settings.outGain2);

    const auto c = settings.character;
    const bool withCharacter = c > 0.0f;
    const auto third = withCharacter ? std::pow (c, 5.5f) * 8.2e-5f : 0.0f;
    const auto second = withCharacter ? std::max (0.0f, 3.36f * c - 2.72f * c * c) * 7.8e-5f : 0.0f;

    const bool msMode = settings.msMode;
    const bool laneAOn = settings.lanes[0].enable;
    const bool laneBOn = settings.lanes[1].enable;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto l = finiteOrZero (left[i]);
        const auto r = finiteOrZero (right[i]);

        auto a = msMode ? (l + r) * 0.5f : l;
        auto b = msMode ? (l - r) * 0.5f : r;

        a *= inGainA;
        b *= inGainB;

        if (laneAOn)
            a = chains[0].processSample (a);
        if (laneBOn)
            b = chains[1].processSample (b);

        a *= outGainA;
        b *= outGainB;

        auto outL = msMode ? a + b : a;
        auto outR = msMode ? a - b : b;

        if (withCharacter)
        {
            const auto harmonicsL = third * (outL * outL * outL) + second * (outL * outL);
            const auto harmonicsR = third * (outR * outR * outR) + second * (outR * outR);
            outL = characterLowPass[0].processSample (harmonicsL) + outL;
            outR = characterLowPass[1].processSample (harmonicsR) + outR;
        }

        left[i] = finiteOrZero (outL);
        right[i] = finiteOrZero (outR);
    }
}
} // namespace harrowvane::brackenmoor
