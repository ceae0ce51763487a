#include "ModuleHost.h"

namespace brackenmoor_module_host::Workload
{
namespace
{
// xorshift32: integer arithmetic only, so every system and standard library draws the same
// numbers (the standard distributions may differ between libraries).
class Generator
{
public:
    explicit Generator (std::uint32_t seed) : state (seed) {}

    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Uniform in [-0.5, 0.5): a 24-bit integer over a power of two, exact in a float.
    float sample() { return (float) ((std::int32_t) (next() >> 8) - (1 << 23)) / 16777216.0f; }

private:
    std::uint32_t state;
};
} // namespace

const std::vector<Setting>& settings()
{
    // Spread over the sections: a band gain, a stepped band frequency, a stepped bandwidth, a
    // shelf gain, the character control, the mid/side switch and an output gain.
    static const std::vector<Setting> values {
        { "loGainL", 0.75 },
        { "midFreqL", 5.0 / 23.0 },
        { "hiBwL", 0.25 },
        { "hiShelfGL", 0.3 },
        { "character", 0.8 },
        { "msMode", 1.0 },
        { "outGain1", 0.6 },
    };
    return values;
}

const std::vector<int>& blockSizes()
{
    static const std::vector<int> sizes = [] {
        Generator generator (0x2545f491u);
        std::vector<int> result;

        for (int i = 0; i < numBlocks; ++i)
            result.push_back (minBlockSize + (int) (generator.next() % (std::uint32_t) (maxBlockSize - minBlockSize + 1)));

        return result;
    }();
    return sizes;
}

const std::vector<float>& input()
{
    static const std::vector<float> samples = [] {
        Generator generator (0x9e3779b9u);
        std::size_t frames = 0;

        for (auto size : blockSizes())
            frames += (std::size_t) size;

        std::vector<float> result (frames * numChannels);

        for (auto& s : result)
            s = generator.sample();

        return result;
    }();
    return samples;
}

std::vector<float> run (const BlockProcess& process)
{
    const auto& samples = input();
    std::vector<float> output (samples.size());
    std::vector<float> in[numChannels], out[numChannels];
    std::size_t frame = 0;

    for (std::size_t block = 0; block < blockSizes().size(); ++block)
    {
        const auto frames = (std::size_t) blockSizes()[block];
        float* inPtrs[numChannels];
        float* outPtrs[numChannels];

        for (std::size_t ch = 0; ch < numChannels; ++ch)
        {
            in[ch].resize (frames);
            out[ch].assign (frames, 0.0f);

            for (std::size_t i = 0; i < frames; ++i)
                in[ch][i] = samples[(frame + i) * numChannels + ch];

            inPtrs[ch] = in[ch].data();
            outPtrs[ch] = out[ch].data();
        }

        process (block, (int) frames, inPtrs, outPtrs);

        for (std::size_t ch = 0; ch < numChannels; ++ch)
            for (std::size_t i = 0; i < frames; ++i)
                output[(frame + i) * numChannels + ch] = out[ch][i];

        frame += frames;
    }

    return output;
}
} // namespace brackenmoor_module_host::Workload
