#pragma once

// The two modules the audio and state tests run against: BrackenmoorEQ.clap and the fixture
// module built from the same client around a plain gain processor.

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

namespace clap_test
{
struct GainModule
{
    const char* name;
    const char* path;
    const char* gainId; // a gain parameter whose change shows in channel 0 at once
};

inline void PrintTo (const GainModule& m, std::ostream* os) { *os << m.name; }

inline const GainModule brackenmoorModule { "BrackenmoorEQ", BRACKENMOOR_CLAP_MODULE, "inGain1" };
inline const GainModule fixtureModule { "Fixture", BRACKENMOOR_CLAP_FIXTURE, "gain" };

inline std::vector<std::vector<float>> testSignal (std::uint32_t frames)
{
    std::vector<std::vector<float>> channels (2, std::vector<float> (frames));

    for (std::uint32_t i = 0; i < frames; ++i)
    {
        channels[0][i] = 0.3f * std::sin (0.031f * (float) i) + 0.05f;
        channels[1][i] = 0.25f * std::sin (0.047f * (float) i + 1.0f) - 0.02f;
    }

    return channels;
}
} // namespace clap_test
