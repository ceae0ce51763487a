#include <gtest/gtest.h>

#include "core/LaneFeed.h"
#include "support/ProcessorProbe.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

// The display feed against the plain per-sample split: the analysers must collect the same
// samples bit for bit, and each meter level must stay within 1e-6 of the one-running-sum value.
namespace
{
using namespace harrowvane::brackenmoor;

struct PlainSplit
{
    std::vector<float> a, b;
    double sumA = 0.0, sumB = 0.0;
};

PlainSplit plainSplit (const float* left, const float* right, int n, LaneMode mode)
{
    PlainSplit out;
    for (int i = 0; i < n; ++i)
    {
        const auto l = std::isfinite (left[i]) ? left[i] : 0.0f;
        const auto r = std::isfinite (right[i]) ? right[i] : 0.0f;
        auto a = l, b = r;
        if (mode != LaneMode::LeftRight)
            a = (l + r) * 0.5f;
        if (mode == LaneMode::Stereo)
            b = a;
        else if (mode == LaneMode::MidSide)
            b = (l - r) * 0.5f;
        out.a.push_back (a);
        out.b.push_back (b);
        out.sumA += (double) a * (double) a;
        out.sumB += (double) b * (double) b;
    }
    return out;
}

bool sameBits (const std::vector<float>& x, const std::vector<float>& y)
{
    return x.size() == y.size() && (x.empty() || std::memcmp (x.data(), y.data(), x.size() * sizeof (float)) == 0);
}

void expectLevel (float level, double sum, int n, const char* what)
{
    const auto expected = (float) std::sqrt (sum / n);
    if (! std::isfinite (expected) || expected == 0.0f)
        EXPECT_EQ (level, expected) << what;
    else
        EXPECT_LE (std::abs (level - expected), 1.0e-6f * expected) << what << ": " << level << " vs " << expected;
}
} // namespace

TEST (LaneFeed, CollectsTheSamplesOfThePlainSplitAndItsLevelsInEveryMode)
{
    // Block sizes around the vector widths and the frame length; noise with the odd non-finite,
    // tiny and enormous sample, and a stretch loud enough for the squares to need double range.
    // The last round has only finite samples. Every mode on the baseline instructions and on the
    // widest this processor has.
    const int blockSizes[] = { 1, 3, 4, 5, 31, 64, 513, 2047, 2049, 4096, 7, 2, 15, 16, 17, 33 };
    const auto inf = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto signallingNan = std::numeric_limits<float>::signaling_NaN();
    std::mt19937 rng (35);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::uniform_int_distribution<int> oddOne (0, 40);

    const LaneMode modes[] = { LaneMode::Stereo, LaneMode::LeftRight, LaneMode::MidSide };
    for (int run = 0; run < 6; ++run)
    {
        const auto mode = modes[run % 3];
        const auto instructions = run < 3 ? LaneFeedInstructions::baseline : LaneFeedInstructions::widest;
        SCOPED_TRACE (run < 3 ? "baseline instructions" : "widest instructions");
        std::unique_ptr<SpectrumAnalyzer> fed[2], plain[2];
        for (int lane = 0; lane < 2; ++lane)
        {
            fed[lane] = std::make_unique<SpectrumAnalyzer>();
            plain[lane] = std::make_unique<SpectrumAnalyzer>();
        }
        LaneLevel levelA, levelB;
        int framesCompared = 0;

        for (int round = 0; round < 4; ++round)
        {
            for (const auto n : blockSizes)
            {
                std::vector<float> left ((size_t) n), right ((size_t) n);
                for (int i = 0; i < n; ++i)
                {
                    const float specials[] = { nan, inf, -inf, 1.0e-40f, 3.0e38f, 1.0e30f, signallingNan, -0.0f };
                    const auto pick = oddOne (rng);
                    left[(size_t) i] = pick < 8 && round < 3 ? specials[pick] : dist (rng);
                    right[(size_t) i] = round == 1 ? 0.0f : dist (rng);
                }
                if (round == 3 && n == 33)
                    left[20] = right[20] = 3.0e38f; // finite, but their mid overflows

                feedLanes (left.data(), right.data(), n, mode, *fed[0], *fed[1], levelA, levelB, instructions);
                const auto expected = plainSplit (left.data(), right.data(), n, mode);
                plain[0]->pushSamples (expected.a.data(), n);
                plain[1]->pushSamples (expected.b.data(), n);

                expectLevel (levelA.read(), expected.sumA, n, "lane A");
                expectLevel (levelB.read(), expected.sumB, n, "lane B");

                for (int lane = 0; lane < 2; ++lane)
                {
                    const auto frame = SpectrumAnalyzerProbe::takeFrame (*fed[lane]);
                    EXPECT_TRUE (sameBits (frame, SpectrumAnalyzerProbe::takeFrame (*plain[lane])))
                        << "mode " << (int) mode << " lane " << lane << " block " << n;
                    framesCompared += frame.empty() ? 0 : 1;
                    EXPECT_TRUE (sameBits (SpectrumAnalyzerProbe::pendingSamples (*fed[lane]),
                                           SpectrumAnalyzerProbe::pendingSamples (*plain[lane])))
                        << "mode " << (int) mode << " lane " << lane << " block " << n;
                }
            }
        }
        EXPECT_GE (framesCompared, 12); // over both lanes; of two frames completed in one block only the latest is taken
    }
}

TEST (LaneFeed, FillsEachAnalyserToItsOwnFrameEnd)
{
    // Analysers of a pair out of step (one cleared mid-frame) still get every sample in order.
    auto a = std::make_unique<SpectrumAnalyzer>();
    auto b = std::make_unique<SpectrumAnalyzer>();
    LaneLevel levelA, levelB;
    std::vector<float> left (3000), right (3000);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = (float) i;
        right[i] = -(float) i;
    }

    feedLanes (left.data(), right.data(), 1000, LaneMode::LeftRight, *a, *b, levelA, levelB);
    b->clear();
    feedLanes (left.data() + 1000, right.data() + 1000, 2000, LaneMode::LeftRight, *a, *b, levelA, levelB);

    const auto frameA = SpectrumAnalyzerProbe::takeFrame (*a);
    const auto frameB = SpectrumAnalyzerProbe::takeFrame (*b);
    ASSERT_EQ (frameA.size(), 2048u);
    ASSERT_TRUE (frameB.empty());
    EXPECT_EQ (frameA.front(), 0.0f);
    EXPECT_EQ (frameA.back(), 2047.0f);
    EXPECT_EQ (SpectrumAnalyzerProbe::pendingSamples (*a).size(), 3000u - 2048u);

    const auto pendingB = SpectrumAnalyzerProbe::pendingSamples (*b);
    ASSERT_EQ (pendingB.size(), 2000u);
    EXPECT_EQ (pendingB.front(), -1000.0f);
    EXPECT_EQ (pendingB.back(), -2999.0f);
}
