/*
 * Turns normalised settings into audio processing for a stereo pair of buffers. prepare checks the
 * rate, clears every filter memory and designs everything afresh. setParameters only stores a
 * sanitised copy; the designs catch up at the start of the next processed block, which compares
 * the settings with the copy in designedFor and redesigns only what changed. Each block is then
 * cut into chunks that the fast path takes or declines, with the plain per-sample code doing any
 * declined chunk. Before a successful prepare, every block comes out as silence.
 */
#include "core/EqEngine.h"

#include "core/BiquadDesign.h"
#include "core/GainLaw.h"

#include <algorithm>
#include <cmath>

namespace harrowvane::brackenmoor
{
namespace
{
// NaN and infinities take the fallback; finite values are clamped to 0..1, so 1.7 becomes 1.0 and
// -0.2 becomes 0.0.
float sanitised (float value, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, 0.0f, 1.0f) : fallback;
}

LaneSettings sanitisedLane (const LaneSettings& in) noexcept
{
    // Shelf frequencies fall back to 0, band frequencies to defaultFrequencyValue, and bandwidths
    // and gains to the neutral 0.5.
    constexpr float neutral = 0.5f;
    constexpr float defaultFrequency = defaultFrequencyValue;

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
} // namespace

void EqEngine::prepare (double newSampleRate, int maximumBlockSize) noexcept
{
    // A rejected call changes nothing but prepared, so process outputs silence until a later call
    // succeeds.
    if (! std::isfinite (newSampleRate) || newSampleRate < minSampleRate || newSampleRate > maxSampleRate
        || maximumBlockSize <= 0)
    {
        prepared = false;
        return;
    }

    sampleRate = newSampleRate;
    prepared = true;
    // Memories are cleared before the new designs, and designsCurrent is cleared so that
    // updateDesigns redesigns both lanes and rebuilds the block parameters for the new rate.
    reset();
    designCharacterLowPass();
    designsCurrent = false;
    updateDesigns();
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
    // The switches are copied as given; no design is touched here.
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

void EqEngine::designCharacterLowPass() noexcept
{
    // Both channels use one design at the fixed 19 kHz.
    const auto lowPass = designLowPass (sampleRate, characterLowPassHz);
    characterLowPass[0].setCoefficients (lowPass);
    characterLowPass[1].setCoefficients (lowPass);
}

void EqEngine::updateDesigns() noexcept
{
    // Designs depend only on the settings and the rate, and the rate changes only in prepare,
    // which marks everything stale. Equal values here mean equal bits (the settings are
    // sanitised) but for the sign of a zero, which no design can tell apart.
    const auto& lanes = settings.lanes;
    const auto laneAChanged = ! designsCurrent || lanes[0] != designedFor.lanes[0];
    const auto laneBChanged = ! designsCurrent || lanes[1] != designedFor.lanes[1];

    if (laneAChanged)
        chains[0].updateCoefficients (lanes[0], sampleRate);

    if (laneBChanged)
    {
        // Linked lanes carry equal settings: the same designs, worked out once.
        if (lanes[1] == lanes[0])
            chains[1].copyCoefficientsFrom (chains[0]);
        else
            chains[1].updateCoefficients (lanes[1], sampleRate);
    }

    if (laneAChanged || laneBChanged)
        fastPath.designsChanged();

    const auto& d = designedFor;
    // Bypass is not compared because a bypassed block returns before this runs.
    if (! designsCurrent || settings.inGain1 != d.inGain1 || settings.inGain2 != d.inGain2
        || settings.outGain1 != d.outGain1 || settings.outGain2 != d.outGain2 || settings.character != d.character
        || settings.msMode != d.msMode || lanes[0].enable != d.lanes[0].enable || lanes[1].enable != d.lanes[1].enable)
        designedParameters = blockParameters();

    designedFor = settings;
    designsCurrent = true;
}

EqBlockParameters EqEngine::blockParameters() const noexcept
{
    EqBlockParameters p;
    p.inGainA = normalizedToLinearGain (settings.inGain1);
    p.inGainB = normalizedToLinearGain (settings.inGain2);
    p.outGainA = normalizedToLinearGain (settings.outGain1);
    p.outGainB = normalizedToLinearGain (settings.outGain2);

    const auto c = settings.character;
    p.withCharacter = c > 0.0f;
    if (p.withCharacter)
    {
        // For character 0.5: third = 0.5^5.5 x 8.2e-5, about 1.8e-6, and second = (1.68 - 0.68) x
        // 7.8e-5 = 7.8e-5. Character 0 turns the harmonics off entirely.
        p.third = std::pow (c, 5.5f) * 8.2e-5f;
        p.second = std::max (0.0f, 3.36f * c - 2.72f * c * c) * 7.8e-5f;
    }

    p.msMode = settings.msMode;
    p.laneAOn = settings.lanes[0].enable;
    p.laneBOn = settings.lanes[1].enable;
    return p;
}

void EqEngine::process (float* left, float* right, int numSamples) noexcept
{
    if (! prepared)
    {
        // A negative count is treated as 0 so that fill gets an empty range.
        std::fill (left, left + std::max (0, numSamples), 0.0f);
        std::fill (right, right + std::max (0, numSamples), 0.0f);
        return;
    }

    // Bypassed blocks keep the caller's samples and leave the designs stale until the next block
    // that is not bypassed.
    if (settings.bypass)
        return;

    updateDesigns();
    const auto& p = designedParameters;

    for (int start = 0; start < numSamples; start += EqFastPath::maxChunk)
    {
        // 5000 samples run as chunks of 2048, 2048 and 904.
        const auto n = std::min (EqFastPath::maxChunk, numSamples - start);

        // The fast path declines settings it cannot match exactly and chunks in which a guard
        // fires; it then leaves samples and states as they were.
        if (! referenceOnly && fastPath.process (chains, characterLowPass, p, left + start, right + start, n))
            continue;

        // A declined chunk still holds its input samples, so the plain code starts from the same
        // data and states.
        EqFastPath::processPlain (chains, characterLowPass, p, left + start, right + start, n);
    }
}

} // namespace harrowvane::brackenmoor
