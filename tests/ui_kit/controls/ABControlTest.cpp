/*
 * Checks the two-segment A/B switch through its public surface: its default geometry, which slot a
 * press and release picks, how requests pass through the owner's three callbacks, and how the
 * underline and hover fill render. Mouse input goes through SyntheticMouse, and renders are probed
 * pixel by pixel with renderComponent, pixelIs and sameImage. Each case builds its own control, so
 * no state carries from one case to the next.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/MouseEvents.h"
#include "ui_kit/controls/ABControl.h"

#include <optional>
#include <vector>

using harrowvane::ui_velmar::controls::ABControl;
using harrowvane::ui_velmar::controls::ABSlot;
using namespace harrowvane::testing;

namespace
{
// Reference colours for the pixel probes: the underline of the active slot while switching is
// enabled, and the colour it takes once switching is disabled.
const juce::Colour underlineOrange { 0xFFF67F2D };
const juce::Colour disabledGrey { 0xFF4A535B };
} // namespace

TEST (ABControl, GeometryAndDefaults)
{
    ABControl control;
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (0, 0, 70, 32));
    EXPECT_EQ (control.getPreferredBounds(), juce::Rectangle<int> (0, 0, 70, 32));
    // The 70 px width splits into two 28 px segments around a 14 px separator, so A covers x 0 to
    // 27, the separator 28 to 41 and B 42 to 69; the release cases below probe exactly these
    // edges.
    EXPECT_EQ (control.getSegmentBounds (ABSlot::A), juce::Rectangle<int> (0, 0, 28, 32));
    EXPECT_EQ (control.getSeparatorBounds(), juce::Rectangle<int> (28, 0, 14, 32));
    EXPECT_EQ (control.getSegmentBounds (ABSlot::B), juce::Rectangle<int> (42, 0, 28, 32));
    EXPECT_EQ (control.getActiveSlot(), ABSlot::A);
    EXPECT_TRUE (control.isSwitchingEnabled());
}

TEST (ABControl, ReleasePositionPicksTheSlot)
{
    // Each row is a press point, a release point and the slot that must be requested, or nullopt
    // when no request may be sent; the release point alone decides, as the press on A released on
    // B shows.
    const struct
    {
        juce::Point<float> press, release;
        std::optional<ABSlot> picked;
    } cases[] = {
        { { 0, 0 }, { 0, 0 }, ABSlot::A },
        { { 27, 31 }, { 27, 31 }, ABSlot::A },
        { { 42, 0 }, { 42, 0 }, ABSlot::B },
        { { 69, 31 }, { 69, 31 }, ABSlot::B },
        { { 28, 10 }, { 28, 10 }, std::nullopt }, // the "/" column
        { { 41, 10 }, { 41, 10 }, std::nullopt },
        { { 60, 10 }, { 70, 10 }, std::nullopt }, // released just outside
        { { 10, 10 }, { 10, 32 }, std::nullopt },
        { { 10, 10 }, { -1, 10 }, std::nullopt },
        { { 10, 10 }, { 50, 10 }, ABSlot::B }, // a press on A released on B
        { { 50, 10 }, { 35, 10 }, std::nullopt },
    };

    for (const auto& c : cases)
    {
        ABControl control;
        // Starting on the slot other than the expected one means only the release can have moved
        // getActiveSlot to the expected slot; rows that expect no pick start on A.
        control.setActiveSlot (c.picked == ABSlot::A ? ABSlot::B : ABSlot::A);
        std::vector<ABSlot> requests;
        // Callbacks holds, in order, the active-slot getter, selectSlot and the switching-enabled
        // query; here only selectSlot is given, so the control has to track the picked slot by
        // itself.
        control.setCallbacks ({ {}, [&requests] (ABSlot s) { requests.push_back (s); }, {} });

        SyntheticMouse mouse (control);
        mouse.down (c.press);
        mouse.up (c.release);

        // Labels each failure with its press and release points so the failing row can be found.
        const auto where = c.press.toString() + " -> " + c.release.toString();
        if (c.picked.has_value())
        {
            ASSERT_EQ (requests.size(), 1u) << where;
            EXPECT_EQ (requests[0], *c.picked) << where;
            EXPECT_EQ (control.getActiveSlot(), *c.picked) << where;
        }
        else
        {
            EXPECT_TRUE (requests.empty()) << where;
        }
    }
}

TEST (ABControl, RequestsDeferToTheOwner)
{
    // Keeps the real slot on the owner's side: allowed feeds the enabled query and obeys decides
    // whether selectSlot adopts the requested slot, so a request can be told apart from its
    // outcome.
    struct Owner
    {
        ABSlot slot = ABSlot::A;
        bool allowed = true;
        bool obeys = true;
        std::vector<ABSlot> asked;

        ABControl::Callbacks callbacks()
        {
            return { [this] { return slot; },
                     [this] (ABSlot s) { asked.push_back (s); if (obeys) slot = s; },
                     [this] { return allowed; } };
        }
    };

    {
        SCOPED_TRACE ("an obeying owner");
        Owner owner;
        ABControl control;
        control.setCallbacks (owner.callbacks());
        control.requestB();
        EXPECT_EQ (owner.asked, std::vector<ABSlot> { ABSlot::B });
        EXPECT_EQ (control.getActiveSlot(), ABSlot::B);
    }
    {
        SCOPED_TRACE ("the owner's answer wins");
        Owner owner;
        owner.obeys = false;
        ABControl control;
        control.setCallbacks (owner.callbacks());
        control.requestB();
        EXPECT_EQ (owner.asked, std::vector<ABSlot> { ABSlot::B });
        // The control reports the owner's slot, A, not the slot it asked for.
        EXPECT_EQ (control.getActiveSlot(), ABSlot::A);
    }
    {
        SCOPED_TRACE ("disabled: no request, but the owner's state still shows");
        Owner owner;
        owner.allowed = false;
        ABControl control;
        control.setCallbacks (owner.callbacks());
        EXPECT_FALSE (control.isSwitchingEnabled());
        owner.slot = ABSlot::B; // changed by the owner behind the control's back
        // With switching disabled the request never reaches selectSlot, yet getActiveSlot still
        // reads B from the owner.
        control.requestA();
        EXPECT_TRUE (owner.asked.empty());
        EXPECT_EQ (control.getActiveSlot(), ABSlot::B);

        // Without callbacks the control is enabled again, keeps showing B and then switches on its
        // own, asking nobody.
        control.clearCallbacks();
        EXPECT_TRUE (control.isSwitchingEnabled());
        EXPECT_EQ (control.getActiveSlot(), ABSlot::B);
        control.requestA();
        EXPECT_EQ (control.getActiveSlot(), ABSlot::A);
        EXPECT_TRUE (owner.asked.empty());
    }
    {
        SCOPED_TRACE ("only selectSlot");
        std::vector<ABSlot> asked;
        ABControl control;
        control.setCallbacks ({ {}, [&asked] (ABSlot s) { asked.push_back (s); }, {} });
        control.requestB();
        EXPECT_EQ (asked, std::vector<ABSlot> { ABSlot::B });
        EXPECT_EQ (control.getActiveSlot(), ABSlot::B);
    }
    {
        SCOPED_TRACE ("setActiveSlot tells nobody");
        Owner owner;
        ABControl control;
        control.setCallbacks (owner.callbacks());
        control.setActiveSlot (ABSlot::B);
        EXPECT_TRUE (owner.asked.empty());
        EXPECT_EQ (control.getActiveSlot(), ABSlot::B);
    }
    {
        SCOPED_TRACE ("the owner clears the callbacks from inside selectSlot");
        ABControl control;
        int calls = 0;
        // selectSlot clears the callbacks during its own call; the test expects exactly one call
        // and the requested B afterwards, since no getter is left to report A.
        control.setCallbacks ({ [] { return ABSlot::A; }, [&] (ABSlot) { ++calls; control.clearCallbacks(); }, {} });
        control.requestB();
        EXPECT_EQ (calls, 1);
        EXPECT_EQ (control.getActiveSlot(), ABSlot::B);
    }
}

TEST (ABControl, UnderlineMarksTheActiveSlot)
{
    // A's underline is (7, 26, 14, 2), B's (49, 26, 14, 2).
    ABControl control;
    auto image = renderComponent (control);
    // Pixels inside A's underline must match closely, while the wide tolerance of 40 on the B
    // probe makes any pixel near that colour there a failure.
    EXPECT_TRUE (pixelIs (image, 14, 26, underlineOrange, 2));
    EXPECT_TRUE (pixelIs (image, 20, 27, underlineOrange, 2));
    EXPECT_FALSE (pixelIs (image, 56, 26, underlineOrange, 40));

    control.setActiveSlot (ABSlot::B);
    image = renderComponent (control);
    EXPECT_TRUE (pixelIs (image, 56, 26, underlineOrange, 2));
    EXPECT_FALSE (pixelIs (image, 14, 26, underlineOrange, 40));

    // Only the enabled query is supplied and it returns false, so B's underline stays but turns
    // grey.
    control.setCallbacks ({ {}, {}, [] { return false; } });
    image = renderComponent (control);
    EXPECT_TRUE (pixelIs (image, 56, 26, disabledGrey, 2));
}

TEST (ABControl, HoverFillOnlyWhileEnabled)
{
    ABControl control;
    SyntheticMouse mouse (control);
    const auto plain = renderComponent (control);

    mouse.move ({ 50, 10 });
    // Hovering B at x 50 must change the render.
    EXPECT_FALSE (sameImage (renderComponent (control), plain));
    mouse.move ({ 35, 10 }); // over the separator: no segment
    EXPECT_TRUE (sameImage (renderComponent (control), plain));
    // Moving back onto B first makes the exit, not a move onto the separator, what clears the
    // fill.
    mouse.move ({ 50, 10 });
    mouse.exit ({ 80, 10 });
    EXPECT_TRUE (sameImage (renderComponent (control), plain));

    control.setCallbacks ({ {}, {}, [] { return false; } });
    const auto disabledPlain = renderComponent (control);
    // Compared against the disabled render, not the plain one, because disabling already changes
    // the underline colour.
    mouse.move ({ 50, 10 });
    EXPECT_TRUE (sameImage (renderComponent (control), disabledPlain));
}
