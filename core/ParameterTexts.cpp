#include "core/ParameterTexts.h"

#include "core/GainLaw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace harrowvane::brackenmoor
{
namespace
{
// juce::String reads "nan" as NaN; every kind treats it as unreadable text, which reads as 0.
float readNumber (const juce::String& text)
{
    const auto value = text.getFloatValue();
    return std::isnan (value) ? 0.0f : value;
}

// "12 kHz" -> 12000, "50Hz" -> 50, "2k" -> 2 (a bare "k" does not mean kilo).
float readFrequencyHz (const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto isKilo = trimmed.containsIgnoreCase ("kHz");

    auto number = trimmed.replace ("Hz", "", true).trim();
    if (number.endsWithIgnoreCase ("k"))
        number = number.dropLastCharacters (1).trim();
    if (number.isEmpty())
        number = trimmed;

    const auto hz = readNumber (number);
    return isKilo ? hz * 1000.0f : hz;
}

float stepValue (int index, int lastStep) noexcept
{
    return static_cast<float> (index) / static_cast<float> (lastStep);
}
} // namespace

juce::String frequencyText (float normalised, const BandValueTables::FrequencyTable& table, bool inKilohertz)
{
    const auto hz = table[(size_t) frequencyStepIndex (normalised)];

    if (! inKilohertz)
        return juce::String (static_cast<int> (std::round (hz))) + " Hz";

    const auto khz = hz / 1000.0f;
    const auto whole = std::round (khz);

    if (std::abs (khz - whole) < 0.05f)
        return juce::String (static_cast<int> (whole)) + " kHz";

    return juce::String (khz, 1) + " kHz";
}

float frequencyFromText (const juce::String& text, const BandValueTables::FrequencyTable& table)
{
    return stepValue (nearestLogStepIndex (readFrequencyHz (text), table), BandValueTables::numFrequencySteps - 1);
}

juce::String gainText (float normalised)
{
    return juce::String (normalizedToGainDb (normalised), 1) + " dB";
}

float gainFromText (const juce::String& text)
{
    const auto trimmed = text.trim();
    auto number = trimmed.replace ("dB", "", true).trim();
    if (number.isEmpty())
        number = trimmed;

    return gainDbToNormalized (readNumber (number));
}

juce::String bandwidthText (float normalised)
{
    return juce::String (BandValueTables::bandwidthDisplayValues[(size_t) bandwidthStepIndex (normalised)]);
}

float bandwidthFromText (const juce::String& text)
{
    // Read as a double and truncate, so that "inf" and very long digit strings reach the end
    // steps instead of wrapping around as an integer read would.
    auto value = text.trim().getDoubleValue();
    if (std::isnan (value))
        value = 0.0;

    const auto limited = std::clamp (value, -1.0e6, 1.0e6);
    const auto displayValue = static_cast<int> (limited);
    return stepValue (nearestBandwidthStepIndex (displayValue), BandValueTables::numBandwidthSteps - 1);
}

juce::String decimalText (float normalised)
{
    return juce::String (normalised, 1);
}

float decimalFromText (const juce::String& text)
{
    return std::clamp (readNumber (text.trim()), 0.0f, 1.0f);
}

float plainFromText (const juce::String& text)
{
    return std::clamp (readNumber (text), 0.0f, 1.0f);
}

juce::String shelfSwitchText (ShelfSwitch shelf, bool on)
{
    if (shelf == ShelfSwitch::low)
        return on ? "100 Hz" : "50 Hz";

    return on ? "12 kHz" : "8 kHz";
}

bool shelfSwitchFromText (ShelfSwitch shelf, const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto lower = trimmed.toLowerCase();

    if (lower == "on" || lower == "yes" || lower == "true")
        return true;
    if (lower == "off" || lower == "no" || lower == "false")
        return false;

    // A number, with "Hz", "kHz" or "k" after it or nothing, names a frequency. Without a unit
    // it is in the unit the switch shows ("50" Hz, "8" kHz), except that 0 and 1, which no
    // shelf frequency is near, stay the switch values hosts send.
    auto number = lower;
    const auto hasHz = number.endsWith ("hz");
    if (hasHz)
        number = number.dropLastCharacters (2).trimEnd();

    const auto isKilo = number.endsWith ("k");
    if (isKilo)
        number = number.dropLastCharacters (1).trimEnd();

    const auto isNumber = number.isNotEmpty() && number.containsOnly ("0123456789.+-e");

    if (! isNumber && ! hasHz)
        return trimmed.getIntValue() != 0; // the framework's reading of any other text

    const auto value = readNumber (number);

    if (! hasHz && ! isKilo && (value == 0.0f || value == 1.0f))
        return value == 1.0f;

    const auto inKilohertz = isKilo || (! hasHz && shelf == ShelfSwitch::high && std::abs (value) < 1000.0f);
    const auto hz = inKilohertz ? value * 1000.0f : value;

    if (! (hz > 0.0f))
        return false;

    // Infinity is nearer to neither on a log scale; it lies beyond the on frequency.
    if (std::isinf (hz))
        return true;

    const auto offHz = shelf == ShelfSwitch::low ? BandValueTables::lowShelfOffHz : BandValueTables::highShelfOffHz;
    const auto onHz = shelf == ShelfSwitch::low ? BandValueTables::lowShelfOnHz : BandValueTables::highShelfOnHz;
    const auto logHz = std::log (hz);
    return std::abs (logHz - std::log (onHz)) < std::abs (logHz - std::log (offHz));
}
} // namespace harrowvane::brackenmoor
