/*
 * Exercises the three footer status readouts for CPU, latency and sample rate. One table drives
 * each control's setter and checks the value text and the labelled display text, covering
 * clamping, one-decimal rounding and the fallback for non-finite input. The other tests check
 * default texts and sizes, that a repaint follows only a change in the clamped value, and that
 * disabling the control alters its rendering.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/RepaintCounter.h"
#include "ui_kit/status/CpuUsageControl.h"
#include "ui_kit/status/LatencyControl.h"
#include "ui_kit/status/SampleRateControl.h"

#include <limits>

namespace status_readouts_test
{
namespace controls = harrowvane::ui_velmar::controls;
using namespace harrowvane::testing;

namespace
{
// Non-finite inputs check that each readout falls back to a shown default instead of formatting
// NaN or inf.
constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<double>::infinity();
} // namespace

TEST (StatusReadouts, ClampingAndTexts)
{
    // Picks which control a table row drives; its integer value also labels the trace message.
    enum Readout
    {
        cpu,
        latency,
        sampleRate
    };

    // Each row gives a raw input and the expected value text, e.g. CPU 1500 shows 999.9% and 12.34
    // shows 12.3%. Latency 999.95 expects 999.9 ms, so values are held at 999.9 and never round up
    // to 1000.0. Sample rate holds between 1.0 and 384.0 kHz (500 shows 1.0, 768000 shows 384.0),
    // and zero, negative or non-finite rates show the 48.0 kHz default. CPU infinity shows 0.0%,
    // not the upper limit.
    const struct
    {
        Readout readout;
        double input;
        const char* value;
    } cases[] = {
        { cpu, notANumber, "0.0%" },
        { cpu, 1500.0, "999.9%" },
        { cpu, -2.0, "0.0%" },
        { cpu, infinity, "0.0%" },
        { cpu, -infinity, "0.0%" },
        { cpu, 12.34, "12.3%" },
        { latency, -3.0, "0.0 ms" },
        { latency, 5.26, "5.3 ms" },
        { latency, 999.95, "999.9 ms" },
        { latency, notANumber, "0.0 ms" },
        { sampleRate, 0.0, "48.0 kHz" },
        { sampleRate, -44100.0, "48.0 kHz" },
        { sampleRate, notANumber, "48.0 kHz" },
        { sampleRate, infinity, "48.0 kHz" },
        { sampleRate, 500.0, "1.0 kHz" },
        { sampleRate, 1000.0, "1.0 kHz" },
        { sampleRate, 44100.0, "44.1 kHz" },
        { sampleRate, 768000.0, "384.0 kHz" },
    };

    for (const auto& c : cases)
    {
        // Tags any failure with the readout index and input, since every row runs in one loop.
        SCOPED_TRACE (juce::String (c.readout) + " " + juce::String (c.input));
        if (c.readout == cpu)
        {
            controls::CpuUsageControl control;
            // CPU and latency setters take float, so the double input is narrowed here; the sample
            // rate setter takes the double as is.
            control.setCpuPercent ((float) c.input);
            EXPECT_EQ (control.getValueText(), c.value);
            EXPECT_EQ (control.getDisplayText(), juce::String ("CPU:\n") + c.value);
        }
        else if (c.readout == latency)
        {
            controls::LatencyControl control;
            control.setLatencyMs ((float) c.input);
            EXPECT_EQ (control.getValueText(), c.value);
            EXPECT_EQ (control.getDisplayText(), juce::String ("LATENCY\n") + c.value);
        }
        else
        {
            controls::SampleRateControl control;
            control.setSampleRate (c.input);
            EXPECT_EQ (control.getValueText(), c.value);
            EXPECT_EQ (control.getDisplayText(), juce::String ("SR\n") + c.value);
        }
    }
}

// A fresh control shows its default text (0.0%, 0.0 ms, 48.0 kHz) and already has its fixed size
// of 72, 86 or 82 by 44 without any setBounds call.
TEST (StatusReadouts, InitialValuesAndSizes)
{
    controls::CpuUsageControl cpu;
    controls::LatencyControl latency;
    controls::SampleRateControl sampleRate;
    EXPECT_EQ (cpu.getValueText(), "0.0%");
    EXPECT_EQ (latency.getValueText(), "0.0 ms");
    EXPECT_EQ (sampleRate.getValueText(), "48.0 kHz");
    EXPECT_EQ (cpu.getBounds(), juce::Rectangle<int> (0, 0, 72, 44));
    EXPECT_EQ (latency.getBounds(), juce::Rectangle<int> (0, 0, 86, 44));
    EXPECT_EQ (sampleRate.getBounds(), juce::Rectangle<int> (0, 0, 82, 44));
    EXPECT_EQ (latency.getPreferredBounds(), latency.getBounds());
}

// Setting a value whose clamped result equals the shown one must not repaint. Latency -3 clamps to
// the 0 already shown, so 0 repaints. The first 5 repaints once and the repeat adds none. 1500 and
// 2000 both clamp to the same upper value, so the total is 2. For sample rate, 0 falls back to the
// 48000 already shown, and 200 and 300 both clamp to 1000, so there is one repaint.
TEST (StatusReadouts, RepaintOnlyWhenTheClampedValueChanges)
{
    controls::LatencyControl latency;
    RepaintCounter latencyRepaints (latency);
    latency.setLatencyMs (-3.0f); // clamps to the 0 it already shows
    EXPECT_EQ (latencyRepaints.count(), 0);
    latency.setLatencyMs (5.0f);
    latency.setLatencyMs (5.0f);
    EXPECT_EQ (latencyRepaints.count(), 1);
    latency.setLatencyMs (1500.0f);
    latency.setLatencyMs (2000.0f);
    EXPECT_EQ (latencyRepaints.count(), 2);

    controls::SampleRateControl sampleRate;
    RepaintCounter rateRepaints (sampleRate);
    sampleRate.setSampleRate (0.0); // 48000 again
    sampleRate.setSampleRate (200.0);
    sampleRate.setSampleRate (300.0); // both 1000
    EXPECT_EQ (rateRepaints.count(), 1);
}

// Rendering the same value enabled and disabled must change more than 100 pixels, which shows the
// disabled colours are really applied.
TEST (StatusReadouts, DisabledReadoutsUseTheDisabledColours)
{
    controls::CpuUsageControl cpu;
    cpu.setCpuPercent (42.0f);
    const auto enabled = renderComponent (cpu);
    cpu.setEnabled (false);
    const auto disabled = renderComponent (cpu);
    EXPECT_GT (countDifferingPixels (enabled, disabled), 100);
}
} // namespace status_readouts_test
