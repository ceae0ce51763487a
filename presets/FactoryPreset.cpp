/*
 * Builds the built-in presets from natural units (dB, Hz, bandwidth display values) turned into
 * normalized 0..1 values through the parameter maps, and finds them by name. buildFactoryPresets
 * makes the whole list, getFactoryPresets keeps one copy made on the first call, and
 * findFactoryPreset searches that copy. Each preset lists only the values it changes, so a preset
 * with no values leaves every parameter at its default.
 */
#include "presets/FactoryPreset.h"

#include "core/BandValueTables.h"
#include "core/GainLaw.h"
#include "core/ParameterMaps.h"

namespace harrowvane::ui::presets
{
namespace
{
using brackenmoor::BandValueTables;

// Each helper turns one natural unit into a normalized value. The frequency helpers pass their
// band's own table, so the same frequency in Hz can give a different normalized value in each
// band.
float dB (float gain) { return brackenmoor::gainDbToNormalized (gain); }
float lowHz (float hz) { return brackenmoor::frequencyToNormalized (hz, BandValueTables::lowFrequencies); }
float midHz (float hz) { return brackenmoor::frequencyToNormalized (hz, BandValueTables::midFrequencies); }
float highHz (float hz) { return brackenmoor::frequencyToNormalized (hz, BandValueTables::highFrequencies); }
float bandwidth (int displayValue) { return brackenmoor::bandwidthToNormalized (displayValue); }
// The top of the normalized range, used for the two-state parameters that these presets switch on.
constexpr float on = 1.0f;

// Written with \u escapes so the em dashes survive any source encoding.
const char* const baselineDescription = "Baseline \u2014 all bands enabled, no shaping.";
const char* const broadDescription = "All three bands on BROAD with small moves \u2014 sweeping mastering shaping.";
const char* const tiltDescription = "Slight low cut + air shelf \u2014 classic 'large console' colour.";

// fromUTF8 reads the multi-byte em dash in a description as a single character. Building a
// juce::String straight from the char pointer would read those bytes as ASCII.
FactoryPreset entry (const char* name, const char* description, std::vector<FactoryPresetValue> values)
{
    return { juce::String::fromUTF8 (name), juce::String::fromUTF8 (description), std::move (values) };
}
} // namespace

// Every left parameter is paired with its right twin at the same value, so both channels get the
// same shaping. Names must stay distinct, because findFactoryPreset returns only the first match.
std::vector<FactoryPreset> buildFactoryPresets()
{
    // The values name their parameters by table index.
    using namespace brackenmoor;

    std::vector<FactoryPreset> table;

    // "---- init ----" and "Flat" both set no values, so loading either one gives the defaults.
    // They differ only in name and description.
    table.push_back (entry ("---- init ----", "Default state.", {}));

    table.push_back (entry ("Flat", baselineDescription, {}));

    table.push_back (entry ("Mastering Glue",
                            "Gentle low trim + broad mid lift + air. Bus polish for a finished mix.",
                            { { loShelfGL, dB (-1.0f) },
                              { loShelfGR, dB (-1.0f) },
                              { midGainL, dB (0.8f) },
                              { midGainR, dB (0.8f) },
                              { midFreqL, midHz (800.0f) },
                              { midFreqR, midHz (800.0f) },
                              { bbMidL, on },
                              { bbMidR, on },
                              { hiShelfFL, on },
                              { hiShelfFR, on },
                              { hiShelfGL, dB (1.5f) },
                              { hiShelfGR, dB (1.5f) } }));

    // The bandwidth is given as its display value (11) and mapped by bandwidthToNormalized. The
    // mid band's broad switch is left at its default here.
    table.push_back (entry ("Vocal Air",
                            "Forward presence band + open top end. Use on a vocal bus.",
                            { { midGainL, dB (1.5f) },
                              { midGainR, dB (1.5f) },
                              { midFreqL, midHz (3000.0f) },
                              { midFreqR, midHz (3000.0f) },
                              { midBwL, bandwidth (11) },
                              { midBwR, bandwidth (11) },
                              { hiShelfFL, on },
                              { hiShelfFR, on },
                              { hiShelfGL, dB (2.0f) },
                              { hiShelfGR, dB (2.0f) } }));

    // Only the low shelf and the low band are touched; the mid and high bands stay at their
    // defaults.
    table.push_back (entry ("Bass Tighten",
                            "Trim sub mud and lift the punch around 100 Hz. Bass-heavy material.",
                            { { loShelfGL, dB (-2.0f) },
                              { loShelfGR, dB (-2.0f) },
                              { loGainL, dB (1.5f) },
                              { loGainR, dB (1.5f) },
                              { loFreqL, lowHz (100.0f) },
                              { loFreqR, lowHz (100.0f) },
                              { loBwL, bandwidth (11) },
                              { loBwR, bandwidth (11) } }));

    // The only preset that sets all three broad switches.
    table.push_back (entry ("Broad Polish", broadDescription,
                            { { loGainL, dB (-1.0f) },
                              { loGainR, dB (-1.0f) },
                              { loFreqL, lowHz (200.0f) },
                              { loFreqR, lowHz (200.0f) },
                              { bbLoL, on },
                              { bbLoR, on },
                              { midGainL, dB (0.5f) },
                              { midGainR, dB (0.5f) },
                              { midFreqL, midHz (1000.0f) },
                              { midFreqR, midHz (1000.0f) },
                              { bbMidL, on },
                              { bbMidR, on },
                              { hiGainL, dB (1.0f) },
                              { hiGainR, dB (1.0f) },
                              { hiFreqL, highHz (5000.0f) },
                              { hiFreqR, highHz (5000.0f) },
                              { bbHiL, on },
                              { bbHiR, on } }));

    table.push_back (entry ("Console Tilt", tiltDescription,
                            { { loShelfGL, dB (-1.5f) },
                              { loShelfGR, dB (-1.5f) },
                              { hiShelfFL, on },
                              { hiShelfFR, on },
                              { hiShelfGL, dB (1.5f) },
                              { hiShelfGR, dB (1.5f) } }));

    return table;
}

const std::vector<FactoryPreset>& getFactoryPresets()
{
    // A function-local static is built once, and C++ makes its first initialisation thread-safe.
    // The reference returned, and every pointer findFactoryPreset hands out, stays valid for the
    // rest of the program.
    static const std::vector<FactoryPreset> table = buildFactoryPresets();
    return table;
}

const FactoryPreset* findFactoryPreset (const juce::String& name)
{
    // A linear scan using juce::String equality, so the match is exact and case-sensitive; nullptr
    // when no preset has that name.
    for (const auto& preset : getFactoryPresets())
        if (preset.name == name)
            return &preset;

    return nullptr;
}
} // namespace harrowvane::ui::presets
