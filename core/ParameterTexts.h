#pragma once

#include "core/BandValueTables.h"

#include <juce_core/juce_core.h>

namespace harrowvane::brackenmoor
{
// Value texts and their parsers, one pair per parameter kind. Every parser returns a finite
// normalised value in 0..1: unreadable text and a "nan" number give the kind's fallback (the
// value that 0 converts to), infinities clamp like any out-of-range number.

/** The table frequency at the value's step: "71 Hz", or with inKilohertz "8.8 kHz" / "10 kHz". */
juce::String frequencyText (float normalised, const BandValueTables::FrequencyTable& table, bool inKilohertz);

/** i / 23 for the table step nearest (log scale) to the frequency the text names; "kHz"
    multiplies by 1000. */
float frequencyFromText (const juce::String& text, const BandValueTables::FrequencyTable& table);

/** The gain law's dB with one decimal: "-9.0 dB", "0.0 dB", "3.2 dB". */
juce::String gainText (float normalised);

/** The normalised value of a dB text ("3 dB", "12dB", "-20"), clamped to -9..9 dB. */
float gainFromText (const juce::String& text);

/** The display value of the bandwidth step: "5", "8", "9", "11" or "15". */
juce::String bandwidthText (float normalised);

/** index * 0.25 of the display value nearest to the text's integer (ties: the lower one). */
float bandwidthFromText (const juce::String& text);

/** The value with one decimal: "0.5". */
juce::String decimalText (float normalised);

/** The text's number, clamped to 0..1. */
float decimalFromText (const juce::String& text);

/** The text's number, clamped to 0..1: the framework's reading for plain values, without NaN. */
float plainFromText (const juce::String& text);

/** Which shelf a shelf frequency switch selects between. */
enum class ShelfSwitch
{
    low, // "50 Hz" off, "100 Hz" on
    high // "8 kHz" off, "12 kHz" on
};

/** The shelf frequency the switch selects. */
juce::String shelfSwitchText (ShelfSwitch shelf, bool on);

/** Reads a shelf switch's text. "on"/"yes"/"true" and "off"/"no"/"false" are the switch
    values, and so are the bare numbers 0 and 1. Any other number names a frequency - with "Hz"
    or "kHz" after it, with "k" (kilo), or without a unit in the unit the switch shows (Hz for
    the low shelf, kHz for the high shelf below 1000) - and is on when it lies nearer (log
    scale) to the switch's on frequency. Any other text is on when it reads as a non-zero
    integer, as the framework reads switches. */
bool shelfSwitchFromText (ShelfSwitch shelf, const juce::String& text);

} // namespace harrowvane::brackenmoor
