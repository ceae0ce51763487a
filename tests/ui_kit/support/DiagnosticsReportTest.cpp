/*
 * Checks the plain-text diagnostics report and its suggested file name against a fixed clock and a
 * sample info record. Each test pins the process time zone with ScopedTimeZone before calling
 * DiagnosticsReport::text or fileName, because both the Generated line and the file name's
 * timestamp follow the local offset. The line-level cases change one field of the sample, split
 * the report on line feeds and compare a single zero-based line, so the rest of the layout need
 * not be restated.
 */
#include <gtest/gtest.h>

#include "support/SampleDiagnosticsInfo.h"
#include "support/ScopedTimeZone.h"
#include "ui_kit/support/DiagnosticsReport.h"
#include "ui_kit/support/SupportDiagnosticsPanel.h"

namespace controls = harrowvane::ui_velmar::controls;
using controls::SupportDiagnosticsPanel;
using harrowvane::testing::ScopedTimeZone;

namespace
{
// Starts from the shared sample and overrides the CPU name and the sample rate, so the expected
// texts below fix those two fields whatever the shared sample holds.
SupportDiagnosticsPanel::Info sampleInfo()
{
    auto info = harrowvane::testing::sampleDiagnosticsInfo();
    info.cpuName = "Test CPU @ 3.0GHz";
    info.sampleRate = 48000.0;
    return info;
}

// 14 March 2026, 09:26:53.589 local time.
juce::Time fixedTime() { return juce::Time (2026, 2, 14, 9, 26, 53, 589, true); }

// Blank lines of the report stay as empty entries, which the zero-based line indices in the cases
// below count: the Host line is 13 because the header, the Generated line, a blank line, the About
// block and another blank line come first.
juce::StringArray linesOf (const juce::String& text)
{
    juce::StringArray lines;
    lines.addTokens (text, "\n", {});
    return lines;
}
} // namespace

TEST (DiagnosticsReport, FullTextForAFixedTime)
{
    // The expected Generated line ends in Z, which the report writes for a zero local offset, so
    // the zone is held at UTC for the whole test.
    ScopedTimeZone utc ("UTC0");
    const juce::String expected =
        "=== Bracken Moor EQ 1.2.0 - Diagnostics ===\n"
        "Generated: 2026-03-14T09:26:53.589Z\n"
        "\n"
        "[About]\n"
        "  Plugin       : Bracken Moor EQ v1.2.0\n"
        "  Format       : VST3\n"
        "  Architecture : x86_64\n"
        "  Type         : Audio Effect\n"
        "\n"
        "[System]\n"
        "  OS          : Linux\n"
        "  CPU         : Test CPU @ 3.0GHz\n"
        "  RAM         : 16384 MB\n"
        "  Host        : Ardour\n"
        "  Sample rate : 48000.0 Hz\n"
        "  Buffer      : 512 samples\n"
        "  Channels    : Stereo (in 2 / out 2)\n"
        "\n";
    EXPECT_EQ (controls::DiagnosticsReport::text (sampleInfo(), fixedTime()), expected);
}

TEST (DiagnosticsReport, LinesFollowTheFacts)
{
    ScopedTimeZone utc ("UTC0");
    struct Case
    {
        const char* name;
        std::function<void (SupportDiagnosticsPanel::Info&)> change;
        int line; // zero-based line of the report
        juce::String expected;
    };
    // The rate is rounded to one decimal, not truncated: 44100.06 becomes 44100.1 and 88200.04
    // becomes 88200.0. An empty version still leaves the text around it, so the header keeps two
    // spaces and the About line ends in a bare v.
    const Case cases[] = {
        { "unknown host", [] (auto& i) { i.hostName = ""; }, 13, "  Host        : Standalone" },
        { "fractional rate rounds", [] (auto& i) { i.sampleRate = 44100.06; }, 14, "  Sample rate : 44100.1 Hz" },
        { "first decimal only", [] (auto& i) { i.sampleRate = 88200.04; }, 14, "  Sample rate : 88200.0 Hz" },
        { "no rate yet", [] (auto& i) { i.sampleRate = 0.0; }, 14, "  Sample rate : 0.0 Hz" },
        { "channel counts", [] (auto& i) { i.channelsText = "Mono"; i.numInputs = 1; i.numOutputs = 2; }, 16,
          "  Channels    : Mono (in 1 / out 2)" },
        { "empty version", [] (auto& i) { i.version = ""; }, 0, "=== Bracken Moor EQ  - Diagnostics ===" },
        { "empty version, about line", [] (auto& i) { i.version = ""; }, 4, "  Plugin       : Bracken Moor EQ v" },
        { "no memory figure", [] (auto& i) { i.ramMb = 0; }, 12, "  RAM         : 0 MB" },
        { "non-ASCII text kept", [] (auto& i) { i.cpuName = juce::String::fromUTF8 ("Prozessor \xc3\xa9\xe2\x84\xa2"); },
          11, juce::String::fromUTF8 ("  CPU         : Prozessor \xc3\xa9\xe2\x84\xa2") },
    };
    for (const auto& c : cases)
    {
        auto info = sampleInfo();
        c.change (info);
        // Streaming the case name labels each failure, so a failing iteration of the loop can be
        // told from the others.
        EXPECT_EQ (linesOf (controls::DiagnosticsReport::text (info, fixedTime()))[c.line], c.expected) << c.name;
    }
}

// A POSIX TZ offset counts west as positive, so -5:30 is five and a half hours ahead of UTC and
// prints as +05:30, while 3 is three hours behind and prints as -03:00.
TEST (DiagnosticsReport, GeneratedLineCarriesTheLocalOffset)
{
    struct Case
    {
        const char* zone;
        const char* expected;
    };
#if defined(_WIN32)
    // The Windows C library reads TZ only as a three-letter name, an offset and an optional
    // daylight name; POSIX's quoted numeric names mean nothing to it.
    const Case cases[] = {
        { "UTC0", "Generated: 2026-03-14T09:26:53.589Z" },
        { "IST-5:30", "Generated: 2026-03-14T09:26:53.589+05:30" },
        { "BRT3", "Generated: 2026-03-14T09:26:53.589-03:00" },
    };
#else
    // The angle brackets are POSIX's quoted form for a numeric zone abbreviation; the number after
    // them is the offset, with the sign inverted as above.
    const Case cases[] = {
        { "UTC0", "Generated: 2026-03-14T09:26:53.589Z" },
        { "<+0530>-5:30", "Generated: 2026-03-14T09:26:53.589+05:30" },
        { "<-03>3", "Generated: 2026-03-14T09:26:53.589-03:00" },
    };
#endif
    for (const auto& c : cases)
    {
        // A fresh ScopedTimeZone in each iteration puts the previous zone back at the end of the
        // loop body before the next case sets its own.
        ScopedTimeZone zone (c.zone);
        EXPECT_EQ (linesOf (controls::DiagnosticsReport::text (sampleInfo(), fixedTime()))[1], c.expected) << c.zone;
    }
}

// Only spaces are removed from the product name; underscores, hyphens, dots and parentheses stay.
// The timestamp is the fixed local time as date digits, a hyphen and time digits, with the
// milliseconds dropped.
TEST (DiagnosticsReport, FileNameDropsOnlySpaces)
{
    ScopedTimeZone utc ("UTC0");
    EXPECT_EQ (controls::DiagnosticsReport::fileName ("My Test EQ 2", fixedTime()),
               "MyTestEQ2-diagnostics-20260314-092653.txt");
    EXPECT_EQ (controls::DiagnosticsReport::fileName ("Bracken_Moor-EQ.v2 (beta)", fixedTime()),
               "Bracken_Moor-EQ.v2(beta)-diagnostics-20260314-092653.txt");
}
