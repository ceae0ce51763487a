#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/EditorControlMap.h"
#include "editor/EqCurveView.h"
#include "support/MessagePump.h"

#include <array>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::testing;

struct ModeCase
{
    const char* name;
    float link, msMode;
};

constexpr ModeCase modes[] { { "stereo", 1.0f, 0.0f }, { "left/right", 0.0f, 0.0f }, { "mid/side", 0.0f, 1.0f } };

class EditorLayoutTest : public ::testing::Test
{
protected:
    void setMode (const ModeCase& mode)
    {
        set ("link", mode.link);
        set ("msMode", mode.msMode);
        pumpMessages (0);
    }

    void set (const char* id, float value)
    {
        processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (value);
    }

    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor = std::make_unique<BrackenmoorEditor> (processor);
};

TEST_F (EditorLayoutTest, NoControlsOverlapAndAllLieInsideTheWindowAtTheNamedSizes)
{
    const std::pair<int, int> sizes[] { { 836, 476 }, { 1672, 951 }, { 669, 380 }, { 3344, 1902 }, { 1001, 777 }, { 2000, 951 } };

    for (const auto& mode : modes)
        for (const auto& [w, h] : sizes)
        {
            setMode (mode);
            editor->setSize (w, h);
            const auto context = juce::String (mode.name) + " at " + juce::String (w) + "x" + juce::String (h);

            const auto controls = interactiveControls (*editor);
            EXPECT_GT (controls.size(), 30u) << context;
            const auto window = editor->getLocalBounds().toFloat().expanded (0.01f);
            for (const auto& c : controls)
                EXPECT_TRUE (window.contains (c.bounds)) << context << ": " << c.name << " " << c.bounds.toString();
            for (const auto& overlap : overlappingControls (controls))
                ADD_FAILURE() << context << ": " << overlap;
        }
}

TEST_F (EditorLayoutTest, ScaleAndContentFollowTheWindow)
{
    editor->setSize (836, 476);
    EXPECT_FLOAT_EQ (editor->getContentScale(), 0.5f);
    EXPECT_EQ (editor->getContentBounds(), juce::Rectangle<int> (0, 0, 836, 476));
    EXPECT_EQ (editor->getScaffold()->getBounds(), juce::Rectangle<int> (0, 0, 1672, 951));

    editor->setSize (2000, 951);
    EXPECT_EQ (editor->getScaffold()->getWidth(), 2000);
    // The right-hand header and footer items move with the wider frame.
    EXPECT_EQ (editor->getScaffold()->getHeaderBar().getSlotBounds (&editor->getScaffold()->getMenuControl()).getX(), 2000 - 74);
    EXPECT_EQ (editor->getScaffold()->getFooterBar().getSlotBounds (&editor->getScaffold()->getCpuUsageControl()).getX(), 2000 - 162);

    // A 0 x 0 editor (before the host sizes it) lays out at scale 1 without harm.
    editor->setSize (0, 0);
    EXPECT_FLOAT_EQ (editor->getContentScale(), 1.0f);
}

// The menu's panel lies on the window, outside the scaled frame: it takes the frame's scale on
// every resize, so it is drawn at the size of everything around it.
TEST_F (EditorLayoutTest, TheMenuTakesTheEditorsScaleOnEveryResize)
{
    for (const auto& [w, h] : { std::pair { 836, 476 }, std::pair { 1672, 951 }, std::pair { 2508, 1427 }, std::pair { 669, 380 } })
    {
        editor->setSize (w, h);
        EXPECT_NEAR (editor->getScaffold()->getMenuControl().getScale(), editor->getContentScale(), 0.001f) << w << "x" << h;
    }
    EXPECT_NEAR (editor->getScaffold()->getMenuControl().getScale(), 0.4f, 0.001f);
}

TEST_F (EditorLayoutTest, CurveViewsHaveTheirDesignBounds)
{
    // In the frame's design units: one lane of 763 while linked, two of 369 and 370 otherwise.
    // The view starts 3 below the lane's top and ends 178 above the shelf columns' bottom, which
    // is 3 above the lane's: 763 - 6 - 178 = 579, 369 - 6 - 178 = 185, 370 - 6 - 178 = 186.
    using R = juce::Rectangle<int>;
    const R stereoView (111, 3, 1010, 579);
    const std::array<R, 2> splitViews { R (111, 3, 1010, 185), R (111, 3, 1010, 186) };

    editor->setSize (1672, 951);
    for (const auto& mode : modes)
    {
        setMode (mode);
        for (size_t lane = 0; lane < 2; ++lane)
        {
            auto& holder = editor->getLaneUpperHolder (lane);
            auto& view = *editor->getCurveView (lane);
            if (! holder.isVisible())
                continue;
            EXPECT_EQ (view.getBounds(), mode.link > 0.5f ? stereoView : splitViews[lane]) << mode.name << " lane " << lane;
            // Room to spare at the design size: 10 units from either shelf column, 178 above
            // the column bottom, over the band row.
            EXPECT_EQ (view.getX() - editor->getShelfFreqKnob (2 * lane).getRight(), 10);
            EXPECT_EQ (editor->getShelfFreqKnob (2 * lane + 1).getX() - view.getRight(), 10);
            const auto rowTop = editor->getLaneLowerHolder (lane).getY() - holder.getY();
            EXPECT_LT (view.getBottom(), rowTop) << mode.name;
            EXPECT_EQ (editor->getLaneLowerHolder (lane).getHeight(), 170);
        }
    }
}

TEST_F (EditorLayoutTest, LaneBHoldersHideWhileLinkedAndArePlacedWhenLinkGoesOff)
{
    editor->setSize (836, 476);
    setMode (modes[0]);
    EXPECT_FALSE (editor->getLaneUpperHolder (1).isVisible());
    EXPECT_FALSE (editor->getLaneLowerHolder (1).isVisible());
    EXPECT_FALSE (editor->getCurveView (1)->isVisible());
    EXPECT_FALSE (editor->getLaneLabel (1).isVisible());

    setMode (modes[1]);
    auto& lanes = editor->getScaffold()->getEffect().getLanes();
    const auto expected = lanes.getLaneContentBounds (1) + lanes.getPosition() + editor->getScaffold()->getEffect().getPosition();
    EXPECT_TRUE (editor->getLaneUpperHolder (1).isVisible());
    EXPECT_TRUE (editor->getLaneLowerHolder (1).isVisible());
    EXPECT_EQ (editor->getLaneUpperHolder (1).getBounds(), expected);
    // In the frame's design units: lane B's content, which its upper holder fills, and the band
    // row, 103 kept free on either side after a 6-unit inset and 170 high at the bottom after a
    // 3-unit one: x 152 + 6 + 103 = 261, width 1232 - 12 - 206 = 1014, y 493 + 370 - 3 - 170 = 690.
    EXPECT_EQ (expected, juce::Rectangle<int> (152, 493, 1232, 370));
    EXPECT_EQ (editor->getLaneLowerHolder (1).getBounds(), juce::Rectangle<int> (261, 690, 1014, 170));
    EXPECT_TRUE (editor->getLaneLabel (1).isVisible());
    EXPECT_GT (editor->getCurveView (1)->getWidth(), 0);
    // The two lanes do not overlap.
    EXPECT_FALSE (editor->getLaneUpperHolder (0).getBounds().intersects (editor->getLaneUpperHolder (1).getBounds()));
}

TEST_F (EditorLayoutTest, TheBroadStripFollowsTheModeAndItsLabelsTakeNoClicks)
{
    editor->setSize (1672, 951);
    editor->setVisible (true); // hit-testing only sees shown components
    auto& footer = editor->getScaffold()->getFooterBar();

    setMode (modes[0]);
    EXPECT_EQ (footer.getSlotBounds (&editor->getLaneLabel (0)).getX(), 794);
    EXPECT_EQ (footer.getSlotBounds (editor->getBroadButton (0, 0)).getX(), 812);

    setMode (modes[2]);
    EXPECT_EQ (footer.getSlotBounds (&editor->getLaneLabel (0)).getX(), 738);
    EXPECT_EQ (footer.getSlotBounds (editor->getBroadButton (0, 0)).getX(), 756);
    EXPECT_EQ (footer.getSlotBounds (editor->getBroadButton (1, 2)).getX(), 964);

    // A click at a lane letter or a band caption reaches no label.
    for (juce::Component* label : { (juce::Component*) &editor->getLaneLabel (0), (juce::Component*) &editor->getBroadBandLabel (0, 1), (juce::Component*) &editor->getBroadLabel() })
    {
        const auto centre = editor->getLocalArea (label, label->getLocalBounds()).getCentre();
        EXPECT_NE (editor->getComponentAt (centre), label);
        EXPECT_NE (editor->getComponentAt (centre), nullptr);
    }

    // The CHARACTER knob's holder reaches a few units into the LINK L/R button; a click there
    // reaches the button, and one on the knob still reaches the knob.
    auto& link = editor->getScaffold()->getEffect().getGlobalPanel().getLinkButton();
    const auto holderArea = editor->getLocalArea (&editor->getGlobalHolder(), editor->getGlobalHolder().getLocalBounds());
    const auto linkArea = editor->getLocalArea (&link, link.getLocalBounds());
    const auto shared = holderArea.getIntersection (linkArea);
    ASSERT_FALSE (shared.isEmpty()) << holderArea.toString() << " " << linkArea.toString();
    EXPECT_EQ (editor->getComponentAt (shared.getCentre()), &link);
    const auto knobCentre = editor->getLocalArea (&editor->getCharacterKnob(), editor->getCharacterKnob().getLocalBounds()).getCentre();
    EXPECT_EQ (editor->getComponentAt (knobCentre), &editor->getCharacterKnob());
}
} // namespace
