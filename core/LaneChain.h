#pragma once

#include "core/BiquadSection.h"
#include "core/LaneSettings.h"

#include <array>

namespace harrowvane::brackenmoor
{
/** One lane's eight sections with the three gain trims between them:
    low shelf, low band, 29 Hz peak, mid band, high band, 19.6 kHz peak, 11.35 kHz peak,
    high shelf. The fixed peaks and trims follow the shelf and band gains. */
struct LaneChain
{
    enum SectionIndex
    {
        lowShelf = 0,
        lowBand,
        lowCompanion,
        midBand,
        highBand,
        airCompanion,
        presenceCompanion,
        highShelf,
        numSections
    };

    std::array<BiquadSection, numSections> sections {};
    float lowShelfTrim = 1.0f;
    float lowTrim = 1.0f;
    float midTrim = 1.0f;

    /** Redesigns every section, sets the bypass flags and the trims. States carry on. */
    void updateCoefficients (const LaneSettings& settings, double sampleRate) noexcept;

    /** Takes over another chain's coefficients, bypass flags and trims; states carry on. */
    void copyCoefficientsFrom (const LaneChain& other) noexcept;

    void reset() noexcept;

    float processSample (float x) noexcept
    {
        x = sections[lowShelf].processSample (x) * lowShelfTrim;
        x = sections[lowBand].processSample (x) * lowTrim;
        x = sections[lowCompanion].processSample (x);
        x = sections[midBand].processSample (x) * midTrim;
        x = sections[highBand].processSample (x);
        x = sections[airCompanion].processSample (x);
        x = sections[presenceCompanion].processSample (x);
        return sections[highShelf].processSample (x);
    }
};
} // namespace harrowvane::brackenmoor
