/*
 * Tests ControlArea, a band section with an enable button and three knobs. The knob row is laid
 * out around the centre of the area, while the button stays fixed. setAccentRole recolours the
 * knobs and button and repaints only when the role actually changes.
 */
#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/ControlArea.h"
#include "support/RepaintCounter.h"
#include "ui_kit/style/Theme.h"

namespace
{
using namespace harrowvane::brackenmoor;
using ControlArea = BrackenmoorEditor::ControlArea;
namespace style = harrowvane::ui_velmar::style;

TEST (ControlArea, LaysOutTheButtonAndThreeKnobsAroundTheCentre)
{
    // The second argument is the starting accent role, as knob 2 reporting role 3 at the end bears
    // out.
    ControlArea area ("MID", 3, "FREQ", "GAIN", "BW");

    // Knobs are 80 wide and 92 apart, centred on w / 2. With 330, 165 - 40 = 125 for gain, 125 -
    // 92 = 33 and 125 + 92 = 217. With 301, 150 gives 110. Height is h - 36, but 0 when h is below
    // 36.
    const struct
    {
        int w, h;
        juce::Rectangle<int> freq, gain, bandwidth;
    } cases[] {
        { 330, 170, { 33, 36, 80, 134 }, { 125, 36, 80, 134 }, { 217, 36, 80, 134 } },
        { 301, 100, { 18, 36, 80, 64 }, { 110, 36, 80, 64 }, { 202, 36, 80, 64 } }, // odd width: w / 2 truncates
        { 100, 20, { -82, 36, 80, 0 }, { 10, 36, 80, 0 }, { 102, 36, 80, 0 } },     // too low: knobs get no height
    };

    for (const auto& c : cases)
    {
        area.setSize (c.w, c.h);
        EXPECT_EQ (area.knob (0).getBounds(), c.freq) << c.w << " x " << c.h;
        EXPECT_EQ (area.knob (1).getBounds(), c.gain) << c.w << " x " << c.h;
        EXPECT_EQ (area.knob (2).getBounds(), c.bandwidth) << c.w << " x " << c.h;
        // The enable button keeps the same bounds at every size.
        EXPECT_EQ (area.enableButton().getBounds(), juce::Rectangle<int> (6, 4, 46, 24));
    }

    EXPECT_EQ (area.knob (0).getValueText(), "50%"); // labels and texts stay the knobs' own until bound
    EXPECT_EQ (area.knob (2).getAccentRole(), 3);
}

TEST (ControlArea, AccentRoleRecoloursKnobsAndButtonOnlyWhenItChanges)
{
    ControlArea area ("HI", 4, "FREQ", "GAIN", "BW");
    area.setSize (330, 170);
    harrowvane::testing::RepaintCounter repaints (area);

    // Setting the role it already has is a no-op and causes no repaint.
    area.setAccentRole (4);
    EXPECT_EQ (repaints.count(), 0);

    area.setAccentRole (10);
    EXPECT_GT (repaints.count(), 0);
    EXPECT_EQ (area.getAccentColour(), style::accentColor (10));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (area.knob (k).getAccentRole(), 10);
}
} // namespace
