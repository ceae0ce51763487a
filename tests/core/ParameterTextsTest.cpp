/*
 * Tests the text each processor parameter shows for a normalised value and the value it reads back
 * from typed text. Gain shows one decimal in dB, and frequencies show in Hz or kHz by table step.
 * Bandwidth shows its display number, and the shelf switches show their two frequencies. Parsing
 * clamps numbers, including infinities, to the ends and gives a fallback for unreadable text and
 * NaN. Every parameter is checked against a set of awkward texts to stay finite and within 0..1.
 */
#include "core/BrackenmoorProcessor.h"
#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace harrowvane::brackenmoor;

namespace
{
// Fetches a parameter by table index as a RangedAudioParameter so getText and getValueForText can
// be called on it.
juce::RangedAudioParameter& parameterAt (BrackenmoorProcessor& processor, ParameterIndex index)
{
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
    EXPECT_NE (parameter, nullptr);
    return *parameter;
}

struct TextCase
{
    // The table row to format, the normalised value given to it and the exact text expected back.
    ParameterIndex parameter;
    float value;
    const char* text;
};

struct ParseCase
{
    // The table row to parse into, the typed text and the normalised value expected back.
    ParameterIndex parameter;
    const char* text;
    float expected;
};
} // namespace

// Frequencies round to the nearest step. 0.4783 is step 11 of 23 and shows 8.8 kHz, while 0.5 is
// 11.5 steps and rounds up to step 12, which shows 1000 Hz on the mid table.
TEST (ParameterTexts, ValuesReadAsTheirKindsText)
{
    BrackenmoorProcessor processor;

    const std::vector<TextCase> cases {
        { midGainL, 0.0f, "-9.0 dB" },
        { midGainL, 0.25f, "-3.2 dB" },
        { midGainL, 0.5f, "0.0 dB" },
        { midGainL, 0.75f, "3.2 dB" },
        { inGain2, 1.0f, "9.0 dB" },
        { hiFreqL, 0.4783f, "8.8 kHz" },
        { hiFreqR, 13.0f / 23.0f, "10 kHz" },
        { hiFreqL, 1.0f, "25 kHz" },
        { midFreqL, 1.0f, "6800 Hz" },
        { loFreqL, 0.0f, "11 Hz" },
        // Halfway between two steps rounds up to step 12.
        { loFreqR, 0.5f, "85 Hz" },
        { midFreqR, 0.5f, "1000 Hz" },
        { hiFreqL, 0.5f, "9.6 kHz" },
        { loBwL, 0.0f, "5" },
        { loBwL, 0.25f, "8" },
        { midBwR, 0.5f, "9" },
        { hiBwL, 0.75f, "11" },
        { hiBwR, 1.0f, "15" },
        { character, 0.5f, "0.5" },
        { loShelfFL, 0.0f, "50 Hz" },
        { loShelfFR, 1.0f, "100 Hz" },
        { hiShelfFL, 0.0f, "8 kHz" },
        { hiShelfFR, 1.0f, "12 kHz" },
        { bypass, 1.0f, "On" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parameterAt (processor, c.parameter).getText (c.value, 1024), juce::String (c.text))
            << parameterTable()[(size_t) c.parameter].id << " at " << c.value;
}

TEST (ParameterTexts, TextsParseToNormalisedValues)
{
    BrackenmoorProcessor processor;
    // Normalised value of table step i, matching the step grid of the frequency parameters.
    const auto step = [] (int i) { return static_cast<float> (i) / 23.0f; };

    // "3 dB" inverts the gain law to 0.5 + 0.5 × (3/9)^(2/3) ≈ 0.7404. Empty or unreadable text
    // gives 0.5 for gain and step 0 for frequency. "2k" gives step 0 even on the mid table, where
    // 2000 Hz would lie above step 12, so a bare k suffix is not read as kHz here.
    const std::vector<ParseCase> cases {
        { midGainL, "3 dB", 0.7404f },
        { midGainL, "12dB", 1.0f },
        { midGainL, "-20 dB", 0.0f },
        { midGainL, "", 0.5f },
        { midGainL, "loud", 0.5f },
        { midGainL, "-3.1819805 dB", 0.25f },
        { midFreqL, "1 kHz", step (12) },
        { midFreqL, "1000", step (12) },
        { midFreqL, "2k", 0.0f },
        { loFreqL, "2k", 0.0f },
        { hiFreqL, "2k", 0.0f },
        { hiFreqL, "8.8 kHz", step (11) },
        { loFreqR, "  71 hz ", step (11) },
        { midFreqR, "100000 Hz", 1.0f },
        { loFreqL, "", 0.0f },
        { loBwL, "10", 0.5f },
        { loBwL, "13", 0.75f },
        { loBwL, "100", 1.0f },
        { loBwL, "0", 0.0f },
        { loBwL, "8", 0.25f },
        { character, " 0.3 ", 0.3f },
        { character, "7", 1.0f },
    };

    // The tolerance of 5e-5 allows for the float rounding in the gain law; table steps are hit at
    // i/23.
    for (const auto& c : cases)
        EXPECT_NEAR (parameterAt (processor, c.parameter).getValueForText (c.text), c.expected, 5.0e-5f)
            << parameterTable()[(size_t) c.parameter].id << " from \"" << c.text << "\"";
}

// "nan" is a number to the framework's text reader; it must act like unreadable text, while the
// infinities clamp like any other out-of-range number.
TEST (ParameterTexts, NonFiniteNumbersGiveFallbacksOrEnds)
{
    BrackenmoorProcessor processor;

    // NaN, with or without a unit, behaves like unreadable text: 0.5 for gain and 0 for the
    // others. Infinities clamp to the ends, and "1e39", which overflows float, reads as the top
    // end. EXPECT_EQ demands these exact values.
    const std::vector<ParseCase> cases {
        { midGainL, "nan", 0.5f },
        { midGainL, "NaN dB", 0.5f },
        { midGainL, "inf dB", 1.0f },
        { midGainL, "-inf", 0.0f },
        { midFreqL, "nan", 0.0f },
        { hiFreqL, "nan kHz", 0.0f },
        { loFreqL, "inf", 1.0f },
        { hiFreqR, "inf kHz", 1.0f },
        { midFreqR, "-inf Hz", 0.0f },
        { midFreqL, "1e39", 1.0f },
        { loBwL, "nan", 0.0f },
        { loBwL, "inf", 1.0f },
        { loBwL, "-inf", 0.0f },
        { loBwL, "99999999999", 1.0f },
        { character, "nan", 0.0f },
        { character, "inf", 1.0f },
        { abBlend, "nan", 0.0f },
        { abBlend, "inf", 1.0f },
        { loShelfFL, "nan Hz", 0.0f },
        { hiShelfFR, "inf kHz", 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parameterAt (processor, c.parameter).getValueForText (c.text), c.expected)
            << parameterTable()[(size_t) c.parameter].id << " from \"" << c.text << "\"";
}

// Every parameter is tried with every text. The parse must be finite, and after
// setValueNotifyingHost the stored value must stay finite and within 0..1. ASSERT stops at the
// first non-finite parse.
TEST (ParameterTexts, NoTextLeavesAnyParameterNonFinite)
{
    BrackenmoorProcessor processor;
    const char* texts[] { "nan", "-nan", "NaN Hz", "nan kHz", "nan dB", "inf", "-inf", "inf kHz", "1e39", "", "k", "Hz" };

    for (auto* parameter : processor.getParameters())
    {
        for (auto* text : texts)
        {
            const auto value = parameter->getValueForText (text);
            ASSERT_TRUE (std::isfinite (value)) << parameter->getName (64) << " from \"" << text << "\"";

            parameter->setValueNotifyingHost (value);
            EXPECT_TRUE (std::isfinite (parameter->getValue())) << parameter->getName (64) << " from \"" << text << "\"";
            EXPECT_GE (parameter->getValue(), 0.0f);
            EXPECT_LE (parameter->getValue(), 1.0f);
        }
    }
}

// Each switch's text for 0 and 1 must parse back to the same state and format to the same text
// again.
TEST (ParameterTexts, ShelfSwitchesReadTheirOwnTextsBack)
{
    BrackenmoorProcessor processor;

    for (auto index : { loShelfFL, loShelfFR, hiShelfFL, hiShelfFR })
    {
        auto& parameter = parameterAt (processor, index);
        for (auto state : { 0.0f, 1.0f })
        {
            const auto text = parameter.getText (state, 1024);
            const auto parsed = parameter.getValueForText (text);
            EXPECT_EQ (parsed, state) << parameter.getName (64) << " \"" << text << "\"";
            EXPECT_EQ (parameter.getText (parsed, 1024), text);
        }
    }

    // A number is read as a frequency and picks the nearer of the switch's two corners. For
    // example, "60 Hz" is nearer 50 and gives 0, and "11 kHz" is nearer 12 kHz and gives 1. On the
    // high shelf a bare number counts in kHz, so "8" is 8 kHz, while "1k" is 1000 Hz: nearer 100
    // Hz on the low shelf and nearer 8 kHz on the high one.
    const std::vector<ParseCase> cases {
        { loShelfFL, "50Hz", 0.0f },
        { loShelfFL, "60 Hz", 0.0f },
        { loShelfFR, "90 hz", 1.0f },
        { hiShelfFL, "8000 Hz", 0.0f },
        { hiShelfFL, "11 kHz", 1.0f },
        { hiShelfFR, "12000 Hz", 1.0f },
        // Numbers without "Hz" are frequencies too, in the unit the switch shows.
        { loShelfFL, "50", 0.0f },
        { loShelfFL, "100", 1.0f },
        { loShelfFL, "60", 0.0f },
        { loShelfFL, "0.1k", 1.0f },
        { hiShelfFL, "8000", 0.0f },
        { hiShelfFL, "8k", 0.0f },
        { hiShelfFL, "8 K", 0.0f },
        { hiShelfFL, "8", 0.0f },
        { hiShelfFL, "8.8", 0.0f },
        { hiShelfFL, "12", 1.0f },
        { hiShelfFL, "12k", 1.0f },
        { hiShelfFL, "12000", 1.0f },
        { hiShelfFL, "-8", 0.0f },
        { loShelfFL, "1k", 1.0f },
        { hiShelfFL, "1k", 0.0f },
        // 0 and 1, which no shelf frequency is near, and words keep the switch reading.
        { loShelfFL, "on", 1.0f },
        { loShelfFL, "Off", 0.0f },
        { hiShelfFL, "1", 1.0f },
        { hiShelfFL, "0", 0.0f },
        { loShelfFR, "1", 1.0f },
        { loShelfFR, "0", 0.0f },
        { loShelfFR, " 1.0 ", 1.0f },
        { hiShelfFR, "true", 1.0f },
        { hiShelfFR, "abc", 0.0f },
    };

    // Exact equality: a switch parses only to 0 or 1.
    for (const auto& c : cases)
        EXPECT_EQ (parameterAt (processor, c.parameter).getValueForText (c.text), c.expected)
            << parameterTable()[(size_t) c.parameter].id << " from \"" << c.text << "\"";
}
