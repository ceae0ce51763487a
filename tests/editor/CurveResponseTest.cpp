#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "core/LaneChain.h"
#include "editor/CurveResponse.h"
#include "editor/EqCurveView.h"

#include <cmath>
#include <complex>
#include <map>
#include <random>
#include <vector>

namespace
{
using namespace harrowvane::brackenmoor;

constexpr double pi = 3.141592653589793;

// Normalised values by base id (without the lane letter); switches as 0 or 1.
using LaneValues = std::map<juce::String, float>;

LaneValues allOn (float gain, float freq, float bw, bool broad)
{
    LaneValues v;
    for (auto id : { "loShelfG", "loGain", "midGain", "hiGain", "hiShelfG" })
        v[id] = gain;
    for (auto id : { "loFreq", "midFreq", "hiFreq" })
        v[id] = freq;
    for (auto id : { "loBw", "midBw", "hiBw" })
        v[id] = bw;
    for (auto id : { "bbLo", "bbMid", "bbHi" })
        v[id] = broad ? 1.0f : 0.0f;
    for (auto id : { "loShelfEnable", "loBandEnable", "midBandEnable", "hiBandEnable", "hiShelfEnable" })
        v[id] = 1.0f;
    v["loShelfF"] = gain > 0.5f ? 1.0f : 0.0f;
    v["hiShelfF"] = gain > 0.5f ? 0.0f : 1.0f;
    return v;
}

LaneValues randomLane (std::mt19937& rng)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    const auto coin = [&] (float p) { return unit (rng) < p ? 1.0f : 0.0f; };

    LaneValues v;
    for (auto id : { "loShelfG", "loGain", "midGain", "hiGain", "hiShelfG", "loFreq", "midFreq", "hiFreq", "loBw", "midBw", "hiBw" })
        v[id] = unit (rng);
    for (auto id : { "bbLo", "bbMid", "bbHi", "loShelfF", "hiShelfF" })
        v[id] = coin (0.5f);
    for (auto id : { "loShelfEnable", "loBandEnable", "midBandEnable", "hiBandEnable", "hiShelfEnable" })
        v[id] = coin (0.8f);
    return v;
}

// The settings the test walks through: gains at both extremes with every section on, BROAD,
// the high band on its 21, 23 and 25 kHz steps, and random settings.
std::vector<LaneValues> settingsTable()
{
    std::vector<LaneValues> table {
        allOn (1.0f, 1.0f, 1.0f, true),            // +9 dB everywhere, 570 Hz / 6.8 kHz / 25 kHz
        allOn (0.0f, 22.0f / 23.0f, 0.0f, false),  // -9 dB, high band at 23 kHz, widest steps
        allOn (1.0f, 21.0f / 23.0f, 0.75f, false), // high band at 21 kHz
        allOn (0.0f, 0.0f, 1.0f, true),            // low band at 11 Hz, BROAD
    };

    std::mt19937 rng (1717);
    for (int i = 0; i < 8; ++i)
        table.push_back (randomLane (rng));
    return table;
}

void applyLane (BrackenmoorProcessor& processor, const LaneValues& values, const char* suffix)
{
    auto& state = processor.getValueTreeState();
    for (const auto& [id, value] : values)
    {
        auto* parameter = state.getParameter (id + suffix);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (value);
    }
}

// The engine's five user sections of a lane, run on an impulse through the engine's own
// section code, and the impulse response's Fourier transform at each display frequency.
std::vector<double> measuredResponseDb (const LaneChain& engineChain, double sampleRate)
{
    auto chain = engineChain;
    chain.reset();

    constexpr int length = 1 << 18;
    std::vector<double> impulse ((size_t) length);
    for (int n = 0; n < length; ++n)
    {
        auto x = n == 0 ? 1.0f : 0.0f;
        for (auto s : { LaneChain::lowShelf, LaneChain::lowBand, LaneChain::midBand, LaneChain::highBand, LaneChain::highShelf })
            x = chain.sections[(size_t) s].processSample (x);
        impulse[(size_t) n] = x;
    }

    // Past the point where what is left of the response cannot move the result, stop summing.
    size_t used = impulse.size();
    double tail = 0.0;
    while (used > 1 && tail + std::abs (impulse[used - 1]) < 1.0e-9)
        tail += std::abs (impulse[--used]);

    std::vector<double> db;
    for (int i = 0; i < curve::numPoints; ++i)
    {
        const auto w = 2.0 * pi * curve::pointFrequency (i) / sampleRate;
        const auto step = std::polar (1.0, -w);
        std::complex<double> phasor (1.0, 0.0), sum (0.0, 0.0);
        for (size_t n = 0; n < used; ++n)
        {
            sum += impulse[n] * phasor;
            phasor = (n + 1) % 4096 == 0 ? std::polar (1.0, -w * (double) (n + 1)) : phasor * step;
        }
        db.push_back (20.0 * std::log10 (std::abs (sum)));
    }
    return db;
}

TEST (EqCurveView, ResponseMatchesTheMeasuredResponseOfTheEngineSections)
{
    const auto table = settingsTable();

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        BrackenmoorProcessor processor;
        processor.setRateAndBufferSizeDetails (rate, 256); // as a host does before preparing
        processor.prepareToPlay (rate, 256);

        for (size_t c = 0; c < table.size(); ++c)
        {
            applyLane (processor, table[c], "L");
            applyLane (processor, table[(c + 1) % table.size()], "R");

            // One block makes the engine design its sections from the parameters.
            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);

            for (int lane = 0; lane < 2; ++lane)
            {
                BrackenmoorEditor::EqCurveView view (processor, lane == 0, 2, 3, 4);
                view.updateCurve();
                const auto& response = view.getResponse();

                const auto measured = measuredResponseDb (processor.getCore().getEngine().getChain (lane), rate);
                for (int i = 0; i < curve::numPoints; ++i)
                    ASSERT_NEAR (response[(size_t) i], measured[(size_t) i], 0.05)
                        << "rate " << rate << ", setting " << c << ", lane " << lane << ", "
                        << curve::pointFrequency (i) << " Hz";
            }
        }
    }
}

} // namespace
