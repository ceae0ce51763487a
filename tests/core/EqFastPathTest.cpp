#include <gtest/gtest.h>

#include "core/EqEngine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace eq_fast_path_test
{
using namespace harrowvane::brackenmoor;

namespace
{
// Random settings; `symmetric` keeps every switch equal on both lanes, which the fast path
// handles itself, otherwise switches differ per lane and the plain code takes over.
EqEngineSettings randomSettings (std::mt19937& rng, bool symmetric)
{
    std::uniform_real_distribution<float> value (0.0f, 1.0f);
    std::bernoulli_distribution coin (0.5), mostly (0.85);

    EqEngineSettings s;
    for (auto& lane : s.lanes)
    {
        for (auto* f : { &lane.loShelfF, &lane.loShelfG, &lane.loBw, &lane.loFreq, &lane.loGain, &lane.midBw,
                         &lane.midFreq, &lane.midGain, &lane.hiBw, &lane.hiFreq, &lane.hiGain, &lane.hiShelfF,
                         &lane.hiShelfG })
            *f = value (rng);
        for (auto* b : { &lane.bbLo, &lane.bbMid, &lane.bbHi })
            *b = coin (rng);
        for (auto* b : { &lane.enable, &lane.loShelfEnable, &lane.loBandEnable, &lane.midBandEnable, &lane.hiBandEnable,
                         &lane.hiShelfEnable })
            *b = mostly (rng);
    }
    if (symmetric)
    {
        auto& a = s.lanes[0];
        auto& b = s.lanes[1];
        b.enable = a.enable;
        b.loShelfEnable = a.loShelfEnable;
        b.loBandEnable = a.loBandEnable;
        b.midBandEnable = a.midBandEnable;
        b.hiBandEnable = a.hiBandEnable;
        b.hiShelfEnable = a.hiShelfEnable;
    }
    s.inGain1 = value (rng);
    s.inGain2 = value (rng);
    s.outGain1 = value (rng);
    s.outGain2 = value (rng);
    s.character = coin (rng) ? value (rng) : 0.0f;
    s.msMode = coin (rng);
    return s;
}

std::vector<float> randomSignal (std::mt19937& rng, int n, int kind)
{
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> x ((size_t) n);
    for (auto& v : x)
    {
        switch (kind)
        {
            case 0: v = dist (rng); break;                                 // noise
            case 1: v = 0.0f; break;                                       // digital silence
            case 2: v = dist (rng) * 1.0e-30f; break;                      // near-denormal
            default: v = dist (rng) * std::pow (10.0f, dist (rng) * 8.0f); // wide dynamic range
        }
    }
    return x;
}

void expectSameBits (const std::vector<float>& a, const std::vector<float>& b, const char* what, int trial)
{
    ASSERT_EQ (a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        std::uint32_t x, y;
        std::memcpy (&x, &a[i], 4);
        std::memcpy (&y, &b[i], 4);
        ASSERT_EQ (x, y) << what << " trial " << trial << " sample " << i << ": " << a[i] << " vs " << b[i];
    }
}

// One engine per processing path, fed the same blocks.
struct EngineSet
{
    static constexpr EqEngine::ProcessingPath paths[] = { EqEngine::ProcessingPath::reference,
                                                          EqEngine::ProcessingPath::baselineFastPath,
                                                          EqEngine::ProcessingPath::fastest };
    EqEngine engines[3];
    std::vector<float> left[3], right[3];

    EngineSet (double rate, const std::vector<float>& l, const std::vector<float>& r)
    {
        for (int i = 0; i < 3; ++i)
        {
            engines[i].setProcessingPath (paths[i]);
            engines[i].prepare (rate, 8192);
            left[i] = l;
            right[i] = r;
        }
    }

    void run (const EqEngineSettings& s, int offset, int n)
    {
        for (int i = 0; i < 3; ++i)
        {
            engines[i].setParameters (s);
            engines[i].process (left[i].data() + offset, right[i].data() + offset, n);
        }
    }

    void expectAllEqual (int trial) const
    {
        for (int i = 1; i < 3; ++i)
        {
            const auto* what = i == 1 ? "baseline" : "fastest";
            expectSameBits (left[i], left[0], what, trial);
            expectSameBits (right[i], right[0], what, trial);
        }
    }
};

// Chains set up section by section, with coefficients and states no design gives, to reach the
// rare moments that the fast paths' warm run cannot compute itself and must notice: then it
// declines the chunk or runs it again the careful way.
struct DirectChains
{
    std::array<LaneChain, 2> chains {};
    std::array<BiquadSection, 2> lowPass {};
    EqBlockParameters parameters;

    // Identity coefficients with states away from 0: every section and the low-pass run warm.
    DirectChains()
    {
        for (auto& chain : chains)
            for (auto& section : chain.sections)
                section.z1 = 0.5;
        for (auto& section : lowPass)
            section.z1 = 0.5;
    }

    enum class Path
    {
        plain,
        baseline,
        widest
    };

    // Runs blocks of the two signals through a copy of these chains on one path, where the fast
    // path declines a block the plain code runs it, as the engine does; the output samples and
    // every state after them.
    std::vector<double> run (Path path, std::vector<float> left, std::vector<float> right, int blockSize) const
    {
        auto copy = *this;
        auto fast = std::make_unique<EqFastPath>();
        fast->allowWideInstructions (path == Path::widest);

        for (int start = 0; start < (int) left.size(); start += blockSize)
        {
            const auto n = std::min (blockSize, (int) left.size() - start);
            auto* l = left.data() + start;
            auto* r = right.data() + start;
            if (path == Path::plain || ! fast->process (copy.chains, copy.lowPass, parameters, l, r, n))
                EqFastPath::processPlain (copy.chains, copy.lowPass, parameters, l, r, n);
        }

        std::vector<double> results (left.begin(), left.end());
        results.insert (results.end(), right.begin(), right.end());
        for (auto& chain : copy.chains)
            for (auto& section : chain.sections)
                results.insert (results.end(), { section.z1, section.z2 });
        for (auto& section : copy.lowPass)
            results.insert (results.end(), { section.z1, section.z2 });
        return results;
    }
};

// Fed silence, it lands both states on exactly 0 after the first sample, so that on the second
// the plain code's silence rule resets it and keeps it silent; a run that carried on with the
// denormal offset would not.
void landOnZero (BiquadSection& s)
{
    s.b0 = 1.0;
    s.a2 = 1.0e-25;
    s.z1 = 1.0;
    s.z2 = -1.0e-25;
}
} // namespace

TEST (EqFastPath, MatchesThePlainCodeBitForBit)
{
    // Random settings that change every block, random block sizes (some beyond one chunk), and
    // signals that exercise the silence rule, tiny values and wide ranges.
    // The plug-in processes with denormals flushed; the kernels must agree with and without.
    std::mt19937 rng (2024);
    std::uniform_int_distribution<int> blockSize (1, 700);
    const double rates[] = { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 384000.0 };

    for (int trial = 0; trial < 80; ++trial)
    {
        std::optional<juce::ScopedNoDenormals> flushDenormals;
        if ((trial / 4) % 2 == 1)
            flushDenormals.emplace();

        const auto kind = trial % 4;
        const auto n = 6000;
        EngineSet engines (rates[trial % 6], randomSignal (rng, n, kind), randomSignal (rng, n, (kind + trial / 4) % 4));

        for (int offset = 0; offset < n;)
        {
            auto size = std::min (n - offset, trial % 5 == 0 ? 2500 : blockSize (rng));
            engines.run (randomSettings (rng, trial % 3 != 0), offset, size);
            offset += size;
        }

        engines.expectAllEqual (trial);
    }
}

TEST (EqFastPath, MatchesThePlainCodeWhenGuardsFire)
{
    // Non-finite and enormous samples make the sections' guards fire: those chunks must come out
    // exactly as the plain code gives them, and the states after them too.
    std::mt19937 rng (99);
    const auto inf = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    for (int trial = 0; trial < 20; ++trial)
    {
        auto settings = randomSettings (rng, true);
        settings.inGain1 = settings.inGain2 = 1.0f;
        settings.character = 1.0f;

        auto l = randomSignal (rng, 3000, 0), r = randomSignal (rng, 3000, 0);
        std::uniform_int_distribution<size_t> where (0, 2999);
        for (int k = 0; k < 6; ++k)
        {
            l[where (rng)] = trial % 2 == 0 ? inf : nan;
            r[where (rng)] = 3.0e38f;
            l[where (rng)] = -2.0e38f;
            r[where (rng)] = 1.0e13f; // its cube leaves the float range in the character stage
        }
        EngineSet engines (48000.0, l, r);
        for (int offset = 0; offset < 3000; offset += 500)
            engines.run (settings, offset, 500);

        engines.expectAllEqual (trial);
    }
}

TEST (EqEngineDesigns, KeptAcrossUnchangedBlocksTheyGiveTheBitsOfRedesigningEveryBlock)
{
    // Settings that mostly repeat, sometimes move one lane field or one global, and sometimes
    // make the lanes equal (the linked case), on every processing path; the redesigning engine
    // is made to see other settings between blocks, so it designs afresh every time.
    std::mt19937 rng (31);
    std::uniform_int_distribution<int> blockSize (1, 600), choice (0, 9);
    std::uniform_real_distribution<float> value (0.0f, 1.0f);
    const auto other = randomSettings (rng, true);

    for (int trial = 0; trial < 12; ++trial)
    {
        const auto n = 8000;
        const auto l = randomSignal (rng, n, trial % 4 == 1 ? 0 : trial % 4), r = randomSignal (rng, n, 0);
        const auto rate = trial % 3 == 0 ? 44100.0 : 96000.0;

        EngineSet caching (rate, l, r);
        EqEngine redesigning;
        redesigning.setProcessingPath (EqEngine::ProcessingPath::reference);
        redesigning.prepare (rate, 8192);
        auto left = l, right = r;

        auto settings = randomSettings (rng, true);
        for (int offset = 0; offset < n;)
        {
            switch (choice (rng))
            {
                case 0: settings.lanes[(size_t) (trial % 2)].midGain = value (rng); break;
                case 1: settings.lanes[1] = settings.lanes[0]; break;
                case 2: settings.lanes[0].hiBandEnable = ! settings.lanes[0].hiBandEnable; break;
                case 3: settings.outGain2 = value (rng); break;
                case 4: settings.character = choice (rng) < 3 ? 0.0f : value (rng); break;
                case 5: settings.msMode = ! settings.msMode; break;
                default: break; // unchanged
            }

            const auto size = std::min (n - offset, blockSize (rng));
            caching.run (settings, offset, size);

            redesigning.setParameters (other);
            redesigning.process (left.data(), right.data(), 0);
            redesigning.setParameters (settings);
            redesigning.process (left.data() + offset, right.data() + offset, size);
            offset += size;
        }

        for (int i = 0; i < 3; ++i)
        {
            expectSameBits (caching.left[i], left, "left", trial);
            expectSameBits (caching.right[i], right, "right", trial);
        }
    }
}

TEST (EqFastPath, BlocksShorterThanTheChainMatchThePlainCodeForEveryBandSelection)
{
    // The fast path steps each section some iterations after the one in front of it, so a block
    // shorter than that span never has every section working at once. Every on/off pattern of
    // the five band switches (zero to eight sections), with and without character, in blocks of
    // lengths around the chain's span.
    const int sizes[] = { 1, 2, 3, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 29, 64 };
    std::mt19937 rng (5);

    for (int pattern = 0; pattern < 32; ++pattern)
    {
        auto settings = randomSettings (rng, true);
        for (auto& lane : settings.lanes)
        {
            lane.enable = true;
            lane.loShelfEnable = (pattern & 1) != 0;
            lane.loBandEnable = (pattern & 2) != 0;
            lane.midBandEnable = (pattern & 4) != 0;
            lane.hiBandEnable = (pattern & 8) != 0;
            lane.hiShelfEnable = (pattern & 16) != 0;
        }
        settings.character = pattern % 2 == 0 ? 0.6f : 0.0f;

        constexpr int n = 2 * (1 + 2 + 3 + 5 + 6 + 7 + 8 + 9 + 13 + 14 + 15 + 16 + 17 + 29 + 64);
        EngineSet engines (pattern % 3 == 0 ? 44100.0 : 96000.0, randomSignal (rng, n, 0), randomSignal (rng, n, 0));
        int offset = 0;
        for (int round = 0; round < 2; ++round)
        {
            for (const auto size : sizes)
            {
                engines.run (settings, offset, size);
                offset += size;
            }
        }

        engines.expectAllEqual (pattern);
    }
}

TEST (EqFastPath, StatesLandingOnZeroAndOverflowsMatchThePlainCode)
{
    // A lane whose sections in front are switched off hands the input on unchanged, which places
    // the section of interest anywhere in the run: first or last of the first group of four,
    // first of the second, last of all.
    const auto bypassUpTo = [] (LaneChain& chain, int count) {
        for (int s = 0; s < count; ++s)
            chain.sections[(size_t) s].bypass = true;
    };
    const auto largest = std::numeric_limits<float>::max();

    struct Case
    {
        const char* what;
        std::function<void (DirectChains&)> setUp;
        float left, right; // constant input
    };
    const Case cases[] {
        { "a first section's state lands on 0", [] (DirectChains& d) { landOnZero (d.chains[0].sections[0]); }, 0.0f, 0.0f },
        { "a fourth section's state lands on 0",
          [&] (DirectChains& d) {
              bypassUpTo (d.chains[0], 3);
              landOnZero (d.chains[0].sections[3]);
          },
          0.0f, 0.0f },
        { "a fifth section's state lands on 0",
          [&] (DirectChains& d) {
              bypassUpTo (d.chains[0], 4);
              landOnZero (d.chains[0].sections[4]);
          },
          0.0f, 0.0f },
        { "the last section's state lands on 0",
          [&] (DirectChains& d) {
              bypassUpTo (d.chains[1], 7);
              landOnZero (d.chains[1].sections[7]);
          },
          0.0f, 0.0f },
        { "the character low-pass's state lands on 0",
          [] (DirectChains& d) {
              d.parameters.withCharacter = true; // with no harmonics: the low-pass is fed silence
              landOnZero (d.lowPass[1]);
          },
          0.0f, 0.0f },
        { "a section's output rounds to the largest float", [] (DirectChains& d) { d.chains[1].sections[0].z1 = 1.0e30; },
          0.0f, largest },
        { "a fifth section's output leaves the float range",
          [&] (DirectChains& d) {
              bypassUpTo (d.chains[1], 4);
              d.chains[1].sections[4].b0 = 1.0e10;
          },
          0.5f, 1.0e30f },
        { "the output gains take the output beyond the float range",
          [] (DirectChains& d) { d.parameters.outGainA = d.parameters.outGainB = 4.0f; }, 2.0e38f, -3.0e38f },
        { "the output gains take the decoded output beyond the float range",
          [] (DirectChains& d) {
              d.parameters.msMode = true;
              d.parameters.outGainA = 4.0f;
          },
          1.5e38f, 1.5e38f },
    };

    for (const auto& c : cases)
    {
        for (const int blockSize : { 1, 7, 64 })
        {
            DirectChains chains;
            c.setUp (chains);
            const std::vector<float> left (96, c.left), right (96, c.right);

            const auto plain = chains.run (DirectChains::Path::plain, left, right, blockSize);
            for (const auto path : { DirectChains::Path::baseline, DirectChains::Path::widest })
            {
                const auto fast = chains.run (path, left, right, blockSize);
                ASSERT_EQ (fast.size(), plain.size());
                for (size_t i = 0; i < plain.size(); ++i)
                    ASSERT_EQ (std::memcmp (&fast[i], &plain[i], sizeof (double)), 0)
                        << c.what << ", blocks of " << blockSize << (path == DirectChains::Path::widest ? ", widest" : ", baseline")
                        << ": value " << i << " is " << fast[i] << " against " << plain[i];
            }
        }
    }
}
} // namespace eq_fast_path_test
