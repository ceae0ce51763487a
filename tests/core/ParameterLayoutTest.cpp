/*
 * Checks that BrackenmoorProcessor hands the host one parameter per parameterTable row, in table
 * order. Each must have its id, name, version hint 1, automation flag and type, and a 0-to-1 range
 * with unit skew. Each must also have the step interval of its kind and a default that the core
 * reads back unchanged. Further tests pin down which parameters are hidden from automation and how
 * step values snap. A compile-time check covers the laneRows lookup that maps a LaneSettings field
 * to its left and right rows.
 */
#include "core/BrackenmoorProcessor.h"
#include "core/LaneParameters.h"
#include "core/ParameterTable.h"

#include <gtest/gtest.h>

using namespace harrowvane::brackenmoor;

namespace
{
// Expected step width per kind. The three frequency kinds have 24 table steps, so the width is
// 1/23, and bandwidth has five steps at 0.25. An interval of 0 is a continuous range in JUCE's
// NormalisableRange.
float expectedInterval (ParameterKind kind)
{
    switch (kind)
    {
        case ParameterKind::lowFrequency:
        case ParameterKind::midFrequency:
        case ParameterKind::highFrequency: return 1.0f / 23.0f;
        case ParameterKind::bandwidth: return 0.25f;
        case ParameterKind::plain:
        case ParameterKind::decimal:
        case ParameterKind::gain: return 0.0f;
    }
    // Reached only for a kind value outside the listed enumerators.
    return 0.0f;
}
} // namespace

TEST (ParameterLayout, HostSeesTheTableInOrder)
{
    BrackenmoorProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), numParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& spec = parameterTable()[(size_t) i];
        SCOPED_TRACE (spec.id);

        // Every host parameter must be a RangedAudioParameter; ASSERT stops this row before the
        // null is used.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), juce::String (spec.id));
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_EQ (ranged->getName (64), juce::String (spec.name));
        EXPECT_EQ (ranged->getParameterIndex(), i);
        EXPECT_EQ (ranged->isAutomatable(), spec.automatable);
        EXPECT_EQ (ranged->getLabel(), juce::String());
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = ranged->getNormalisableRange();
        EXPECT_EQ (range.start, 0.0f);
        EXPECT_EQ (range.end, 1.0f);
        EXPECT_EQ (range.skew, 1.0f);

        if (spec.isBool)
        {
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (ranged), nullptr);
            // A bool parameter's default is 0 or 1, so the table default counts as on from 0.5
            // upward.
            EXPECT_EQ (ranged->getDefaultValue(), spec.defaultValue >= 0.5f ? 1.0f : 0.0f);
        }
        else
        {
            EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (ranged), nullptr);
            EXPECT_FLOAT_EQ (range.interval, expectedInterval (spec.kind));
            // The framework snaps the default to the parameter's steps: 0.4783 is step 11 of 23.
            EXPECT_FLOAT_EQ (ranged->getDefaultValue(), range.snapToLegalValue (spec.defaultValue));
        }

        // Every parameter starts at its default, and the core reads the same value.
        EXPECT_EQ (ranged->getValue(), ranged->getDefaultValue());
        // The core's raw value at the same index must match the host value, which ties core
        // indices to host order.
        EXPECT_EQ (processor.getCore().getRawValue (i), ranged->getValue());
    }
}

TEST (ParameterLayout, OnlyTheTwoLinkOptionsAreHiddenFromAutomation)
{
    BrackenmoorProcessor processor;
    juce::StringArray notAutomatable;

    for (auto* parameter : processor.getParameters())
        if (! parameter->isAutomatable())
            notAutomatable.add (dynamic_cast<juce::RangedAudioParameter&> (*parameter).getParameterID());

    EXPECT_EQ (notAutomatable, juce::StringArray ({ "disableLink", "invertGainLink" }));
}

// Step parameters snap to the nearest step. 0.5 is 11.5 steps of 1/23 and lands on step 12. For
// bandwidth, 0.6 is 2.4 steps of 0.25 and lands on 0.5, and the core sees the snapped value.
TEST (ParameterLayout, StepParametersSnapToTheirSteps)
{
    BrackenmoorProcessor processor;
    auto* frequency = processor.getParameters()[midFreqL];
    auto* bandwidth = processor.getParameters()[hiBwR];

    frequency->setValueNotifyingHost (0.5f);
    EXPECT_FLOAT_EQ (frequency->getValue(), 12.0f / 23.0f);

    bandwidth->setValueNotifyingHost (0.6f);
    EXPECT_FLOAT_EQ (bandwidth->getValue(), 0.5f);
    EXPECT_FLOAT_EQ (processor.getCore().getRawValue (hiBwR), 0.5f);
}

// The static_asserts only compile if laneRows is usable at compile time.
TEST (ParameterLayout, LaneFieldLookupsNameBothLanesRows)
{
    // A value, a switch held as a value and a switch held as bool; checked where they compile.
    static_assert (laneRows (&LaneSettings::midGain)[0] == midGainL && laneRows (&LaneSettings::midGain)[1] == midGainR);
    static_assert (laneRows (&LaneSettings::hiShelfF)[0] == hiShelfFL && laneRows (&LaneSettings::hiShelfF)[1] == hiShelfFR);
    static_assert (laneRows (&LaneSettings::bbLo)[0] == bbLoL && laneRows (&LaneSettings::bbLo)[1] == bbLoR);
}
