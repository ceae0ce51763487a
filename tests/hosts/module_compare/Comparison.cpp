/*
 * Converts sample vectors to and from raw little-endian float32 bytes and compares two rendered
 * files, samples or state. compareSamples decodes both files and compares each sample's bit
 * pattern rather than its value, so 0.0 against -0.0 counts as a difference and identical NaNs
 * count as equal. It reports the first mismatch with its place in the workload's frames, blocks
 * and channels through describeSample. Lengths are checked only after the shared prefix matches,
 * and equal files print an FNV-1a checksum of their bytes.
 */
#include "ModuleHost.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace brackenmoor_module_host
{
namespace
{
std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    // memcpy reads the float's bit pattern without breaking aliasing rules, which a pointer cast
    // would.
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

std::uint64_t checksum (const Bytes& bytes)
{
    // 64-bit FNV-1a.
    std::uint64_t hash = 14695981039346656037ull;

    for (auto b : bytes)
    {
        hash ^= b;
        hash *= 1099511628211ull;
    }

    return hash;
}

// Where a frame-interleaved sample index falls in the workload's blocks.
void describeSample (std::size_t index, char* text, std::size_t capacity)
{
    // Samples interleave channels, so with two channels index 5 is frame 2, channel 1.
    const auto frame = index / Workload::numChannels;
    const auto channel = index % Workload::numChannels;
    std::size_t blockStart = 0;
    int block = 0;

    // Sums block lengths until the frame falls inside one: with blocks of 100 and 200 frames,
    // frame 150 gives block 1, frame 50 of it. A frame past every block leaves block equal to the
    // number of blocks.
    for (auto size : Workload::blockSizes())
    {
        if (frame < blockStart + (std::size_t) size)
            break;

        blockStart += (std::size_t) size;
        ++block;
    }

    std::snprintf (text, capacity, "frame %zu (block %d, frame %zu of it), channel %zu", frame, block,
                   frame - blockStart, channel);
}
} // namespace

Bytes samplesToBytes (const std::vector<float>& samples)
{
    Bytes bytes;
    bytes.reserve (samples.size() * 4);

    for (auto s : samples)
    {
        const auto bits = bitsOf (s);

        // Least significant byte first, so the file is little-endian whatever the host's byte
        // order.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back ((std::uint8_t) (bits >> shift));
    }

    return bytes;
}

std::vector<float> samplesFromBytes (const Bytes& bytes)
{
    // A trailing 1 to 3 bytes make no sample: 10 bytes decode to 2 samples.
    std::vector<float> samples (bytes.size() / 4);

    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        std::uint32_t bits = 0;

        for (int b = 0; b < 4; ++b)
            bits |= (std::uint32_t) bytes[i * 4 + (std::size_t) b] << (8 * b);

        std::memcpy (&samples[i], &bits, sizeof (bits));
    }

    return samples;
}

bool compareSamples (const std::string& pathA, const std::string& pathB)
{
    const auto bytesA = readFile (pathA);
    const auto bytesB = readFile (pathB);
    const auto a = samplesFromBytes (bytesA);
    const auto b = samplesFromBytes (bytesB);

    // Only the common prefix is compared here; a length difference is reported below, and only
    // when that prefix matches.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (bitsOf (a[i]) == bitsOf (b[i]))
            continue;

        char where[128];
        describeSample (i, where, sizeof (where));
        std::printf ("Output differs first at sample %zu, %s: %.9g (0x%08" PRIx32 ") in %s, %.9g (0x%08" PRIx32
                     ") in %s\n",
                     i, where, (double) a[i], bitsOf (a[i]), pathA.c_str(), (double) b[i], bitsOf (b[i]), pathB.c_str());
        return false;
    }

    // Sizes are compared in bytes, so trailing bytes that decoded to no sample still count as a
    // difference.
    if (bytesA.size() != bytesB.size())
    {
        std::printf ("Output lengths differ: %zu bytes in %s, %zu in %s\n", bytesA.size(), pathA.c_str(),
                     bytesB.size(), pathB.c_str());
        return false;
    }

    std::printf ("Output bit-identical: %zu samples, checksum %016" PRIx64 "\n", a.size(), checksum (bytesA));
    return true;
}

bool compareState (const std::string& pathA, const std::string& pathB)
{
    const auto a = readFile (pathA);
    const auto b = readFile (pathB);

    // Raw byte comparison: state is opaque and is not decoded.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (a[i] == b[i])
            continue;

        std::printf ("State differs first at byte %zu: 0x%02x in %s, 0x%02x in %s\n", i, a[i], pathA.c_str(), b[i],
                     pathB.c_str());
        return false;
    }

    if (a.size() != b.size())
    {
        std::printf ("State lengths differ: %zu bytes in %s, %zu in %s (equal up to the shorter)\n", a.size(),
                     pathA.c_str(), b.size(), pathB.c_str());
        return false;
    }

    std::printf ("State byte-identical: %zu bytes, checksum %016" PRIx64 "\n", a.size(), checksum (a));
    return true;
}
} // namespace brackenmoor_module_host
