#pragma once

#include <array>

namespace harrowvane::brackenmoor
{
/** The fixed frequency, bandwidth and shelf tables the engine, texts, curve and presets share. */
struct BandValueTables
{
    static constexpr int numFrequencySteps = 24;
    static constexpr int numBandwidthSteps = 5;

    using FrequencyTable = std::array<float, numFrequencySteps>;

    static constexpr std::array<float, numBandwidthSteps> qSteps { 0.5f, 0.8f, 0.9f, 1.1f, 1.5f };
    static constexpr std::array<int, numBandwidthSteps> bandwidthDisplayValues { 5, 8, 9, 11, 15 };

    static constexpr FrequencyTable lowFrequencies { 11.0f, 13.0f, 15.0f, 18.0f, 21.0f, 25.0f, 30.0f, 35.0f,
                                                     42.0f, 50.0f, 60.0f, 71.0f, 85.0f, 100.0f, 120.0f, 140.0f,
                                                     170.0f, 200.0f, 240.0f, 280.0f, 340.0f, 400.0f, 480.0f, 570.0f };

    static constexpr FrequencyTable midFrequencies { 125.0f, 150.0f, 180.0f, 210.0f, 250.0f, 300.0f, 350.0f, 420.0f,
                                                     500.0f, 600.0f, 700.0f, 840.0f, 1000.0f, 1200.0f, 1400.0f, 1700.0f,
                                                     2000.0f, 2400.0f, 2800.0f, 3400.0f, 4000.0f, 4800.0f, 5600.0f, 6800.0f };

    static constexpr FrequencyTable highFrequencies { 3400.0f, 3700.0f, 4000.0f, 4400.0f, 4800.0f, 5200.0f, 5700.0f, 6200.0f,
                                                      6800.0f, 7400.0f, 8100.0f, 8800.0f, 9600.0f, 10000.0f, 11000.0f, 12000.0f,
                                                      13000.0f, 14000.0f, 16000.0f, 17000.0f, 19000.0f, 21000.0f, 23000.0f, 25000.0f };

    // Shelf frequencies chosen by the shelf switches: off, on.
    static constexpr float lowShelfOffHz = 50.0f;
    static constexpr float lowShelfOnHz = 100.0f;
    static constexpr float highShelfOffHz = 8000.0f;
    static constexpr float highShelfOnHz = 12000.0f;
};

/** Step 0..23 of a normalised frequency value: round(clamp(x, 0, 1) * 23), halves away from
    zero. NaN gives step 0. */
int frequencyStepIndex (float normalised) noexcept;

/** Step 0..4 of a normalised bandwidth value: round(clamp(x, 0, 1) * 4), halves away from
    zero. NaN gives step 0. */
int bandwidthStepIndex (float normalised) noexcept;

/** The index 0..23 whose table frequency lies nearest to hz on a log scale; equal distances
    give the lower index. Frequencies below 0.001 Hz count as 0.001 Hz, +inf gives the last
    index and NaN gives 0. */
int nearestLogStepIndex (float hz, const BandValueTables::FrequencyTable& table) noexcept;

/** The index 0..4 of the bandwidth display value nearest to value; ties give the lower index. */
int nearestBandwidthStepIndex (int displayValue) noexcept;

} // namespace harrowvane::brackenmoor
