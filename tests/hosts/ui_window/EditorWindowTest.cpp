/*
 * Opens the product editor as a resizable top-level window and checks it the way a user and a host
 * resize it. Each test starts from the fixture's window, shown and with a peer. The first test
 * drags the corner through the peer with synthetic mouse events and then asks for sizes through
 * the editor's constrainer; after each resize, every interactive control must lie inside the
 * window without overlaps, and the content frame must fill it. The second test sets the link
 * parameter both ways at two sizes, loads presets 0 to 6 and opens the main menu, writing a PNG of
 * each view.
 */
#include "WindowTestEnvironment.h"

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/EditorControlMap.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace harrowvane::testing;

// The product editor as a top-level window on the display, resized the ways a user and a host
// resize it. Snapshots land next to the test executable for a person to look at.
class EditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasDisplay)
            GTEST_SKIP() << "no X display";

        editor = std::make_unique<BrackenmoorEditor> (processor);
        editor->addToDesktop (juce::ComponentPeer::windowIsResizable);
        editor->setVisible (true);
        // dragCorner and every resize go through the peer, so the test cannot start until one
        // exists; the wait allows up to 60 s for a slow display.
        ASSERT_TRUE (pumpUntil ([this] { return editor->isShowing() && editor->getPeer() != nullptr; }, 60000));
    }

    void TearDown() override
    {
        // The window leaves the desktop while the editor still exists, and the final pump with a
        // zero wait delivers whatever messages that removal posted.
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();
        editor.reset();
        pumpMessages (0);
    }

    // Presses the mouse on the resize corner and drags it by (dx, dy) through the window's peer,
    // the way the window system delivers a user's drag.
    void dragCorner (int dx, int dy)
    {
        auto* peer = editor->getPeer();
        // The press lands 4 px inside the bottom-right corner, which is where the drag has to
        // start to grab the resize corner.
        const auto start = juce::Point<float> ((float) editor->getWidth() - 4.0f, (float) editor->getHeight() - 4.0f);
        const auto source = juce::MouseInputSource::InputSourceType::mouse;
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        auto time = juce::Time::getMillisecondCounter();
        const auto send = [&] (juce::Point<float> p, juce::ModifierKeys mods) {
            // Each event's timestamp is 20 ms after the one before, so the peer sees them as a
            // sequence in time order.
            peer->handleMouseEvent (source, p, mods, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time += 20);
        };

        // A button-less move comes first, then the press, then eight drag steps. For dx = 165,
        // step 1 is at 20.625 px and step 8 at the full 165. The release at the end has no buttons
        // held.
        send (start, {});
        send (start, left);
        for (int step = 1; step <= 8; ++step)
            send (start + juce::Point<float> ((float) (dx * step) / 8.0f, (float) (dy * step) / 8.0f), left);
        send (start + juce::Point<float> ((float) dx, (float) dy), {});
        pumpMessages (50);
    }

    void expectCleanLayout (const juce::String& context)
    {
        const auto controls = interactiveControls (*editor);
        // The 0.01 px margin lets a control's float bounds that meet the window edge still count
        // as inside.
        const auto window = editor->getLocalBounds().toFloat().expanded (0.01f);
        for (const auto& c : controls)
            EXPECT_TRUE (window.contains (c.bounds)) << context << ": " << c.name << " " << c.bounds.toString();
        for (const auto& overlap : overlappingControls (controls))
            ADD_FAILURE() << context << ": " << overlap;
        // The frame fills the window: at most a pixel short, or one scaled unit over.
        const auto slack = (int) std::ceil (editor->getContentScale());
        EXPECT_NEAR (editor->getContentBounds().getWidth(), editor->getWidth(), slack) << context;
        EXPECT_NEAR (editor->getContentBounds().getHeight(), editor->getHeight(), slack) << context;
    }

    void snapshot (const juce::String& name)
    {
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("snapshots");
        folder.createDirectory();
        const auto file = folder.getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.writeImageToStream (image, out));
    }

    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor;
};

TEST_F (EditorWindowTest, ResizesThroughTheCornerAndTheHostWithinItsLimits)
{
    ASSERT_EQ (editor->getBounds().getWidth(), 836);
    ASSERT_EQ (editor->getHeight(), 476);
    expectCleanLayout ("opened");

    // The corner: a user drag, stopped at the limits.
    dragCorner (165, 77);
    // From 836 x 476, a drag of (165, 77) lands exactly on 1001 x 553. The next drag of -2000
    // stops at the 669 x 380 floor.
    EXPECT_EQ (editor->getWidth(), 1001);
    EXPECT_EQ (editor->getHeight(), 553);
    expectCleanLayout ("corner drag to 1001x553");

    dragCorner (-2000, -2000);
    EXPECT_EQ (editor->getWidth(), 669);
    EXPECT_EQ (editor->getHeight(), 380);
    expectCleanLayout ("corner drag to the minimum");

    // The host: any size it asks for goes through the editor's limits.
    const struct
    {
        int w, h, expectedW, expectedH;
    } hostSizes[] {
        { 1001, 777, 1001, 777 },
        { 5000, 3000, 3344, 1902 },
        { 100, 50, 669, 380 },
        { 3344, 1902, 3344, 1902 },
        { 1672, 951, 1672, 951 },
    };
    for (const auto& s : hostSizes)
    {
        editor->setBoundsConstrained (editor->getBounds().withSize (s.w, s.h));
        // The pump gives the resize and its relayout time to land before the sizes are read.
        pumpMessages (20);
        const auto context = "host resize to " + juce::String (s.w) + "x" + juce::String (s.h);
        EXPECT_EQ (editor->getWidth(), s.expectedW) << context;
        EXPECT_EQ (editor->getHeight(), s.expectedH) << context;
        expectCleanLayout (context);
    }
}

TEST_F (EditorWindowTest, SnapshotsAtHalfAndDesignSize)
{
    for (const auto& [w, h] : { std::pair { 836, 476 }, std::pair { 1672, 951 } })
    {
        for (const auto& [name, link] : { std::pair { "linked", 1.0f }, std::pair { "split", 0.0f } })
        {
            // The link is set before the resize so that the layout and the snapshot both show that
            // mode.
            processor.getValueTreeState().getParameter ("link")->setValueNotifyingHost (link);
            editor->setSize (w, h);
            pumpMessages (80);
            expectCleanLayout (juce::String (name) + " at " + juce::String (w));
            snapshot ("editor-" + juce::String (w) + "x" + juce::String (h) + "-" + name);
        }

        // Every factory preset's name whole in the header, and the main menu at the window's scale.
        auto& selector = editor->getScaffold()->getPresetSelector();
        for (int preset = 0; preset < 7; ++preset)
        {
            selector.onLoad (preset);
            pumpMessages (20);
            const auto text = selector.displayText();
            // The name must fit within 12 px less than its area, measured with the font the
            // selector fits to that width.
            const auto width = (float) selector.getNameArea().getWidth() - 12.0f;
            EXPECT_LE (selector.fittedNameFont (text, width).getStringWidthFloat (text), width) << text;
            snapshot ("editor-" + juce::String (w) + "x" + juce::String (h) + "-preset-" + juce::String (preset + 1));
        }
        editor->getScaffold()->getMenuControl().openMenu();
        pumpMessages (50);
        snapshot ("editor-" + juce::String (w) + "x" + juce::String (h) + "-menu");
        // The menu is closed and the messages pumped, so the next size starts without an open
        // popup.
        editor->getScaffold()->getMenuControl().closeMenu();
        pumpMessages (20);
    }
}
} // namespace
