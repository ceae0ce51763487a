#include "WindowTestEnvironment.h"

#include "support/MessagePump.h"
#include "ui_kit/commands/EditorCommandController.h"
#include "ui_kit/menu/MenuControlPopup.h"
#include "ui_kit/overlays/SlideInOverlay.h"

#include <gtest/gtest.h>

namespace key_routing_window_test
{
namespace controls = harrowvane::ui_velmar::controls;
namespace overlays = harrowvane::ui_velmar::overlays;
using namespace harrowvane::testing;

namespace
{
// Ctrl+Z as the framework decodes it from an X key event: key code 'z', text character 26.
const juce::KeyPress ctrlZ ('z', juce::ModifierKeys::ctrlModifier, 26);
const juce::KeyPress ctrlC ('c', juce::ModifierKeys::ctrlModifier, 3);

class FocusableComponent : public juce::Component
{
public:
    FocusableComponent() { setWantsKeyboardFocus (true); }
};

// A top-level window on the display. Key presses go through its peer, which routes them from
// the focused component up the parent chain, offering each to its key listeners first.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasDisplay)
            GTEST_SKIP() << "no X display";

        root.setSize (600, 400);
        root.addToDesktop (0);
        root.setVisible (true);
        ASSERT_TRUE (pumpUntil ([this] { return root.isShowing() && root.getPeer() != nullptr; }, 60000));
    }

    void TearDown() override
    {
        if (root.isOnDesktop())
            root.removeFromDesktop();
        pumpMessages (0);
    }

    bool focus (juce::Component& c)
    {
        return pumpUntil ([&c] {
            c.grabKeyboardFocus();
            return c.hasKeyboardFocus (false);
        },
                          60000);
    }

    bool press (const juce::KeyPress& key) { return root.getPeer()->handleKeyPress (key); }

    juce::Component root;
};

struct Counts
{
    int undos = 0, copies = 0;

    controls::EditorCommandController::Callbacks callbacks()
    {
        controls::EditorCommandController::Callbacks c;
        c.undoRedo.canA = [] { return true; };
        c.undoRedo.doA = [this] { ++undos; };
        c.copyPaste.doA = [this] { ++copies; };
        return c;
    }
};
} // namespace

TEST_F (WindowTest, CtrlZOnANestedChildUndoesOnce)
{
    juce::Component panel;
    FocusableComponent knob;
    root.addAndMakeVisible (panel);
    panel.setBounds (10, 10, 300, 200);
    panel.addAndMakeVisible (knob);
    knob.setBounds (10, 10, 50, 50);

    Counts counts;
    controls::EditorCommandController controller;
    controller.setCallbacks (counts.callbacks());
    controller.attachTo (&root);

    ASSERT_TRUE (focus (knob));
    EXPECT_TRUE (press (ctrlZ));
    EXPECT_EQ (counts.undos, 1);

    // Once detached, nothing in the tree answers the shortcut.
    controller.detach();
    EXPECT_FALSE (press (ctrlZ));
    EXPECT_EQ (counts.undos, 1);
}

TEST_F (WindowTest, AFocusedTextEditorKeepsItsOwnUndoAndCopy)
{
    juce::Component panel;
    juce::TextEditor field;
    root.addAndMakeVisible (panel);
    panel.setBounds (10, 10, 300, 200);
    panel.addAndMakeVisible (field);
    field.setBounds (10, 10, 200, 24);

    Counts counts;
    controls::EditorCommandController controller;
    controller.setCallbacks (counts.callbacks());
    controller.attachTo (&root);

    ASSERT_TRUE (focus (field));
    field.insertTextAtCaret ("typed");
    field.selectAll();

    EXPECT_TRUE (press (ctrlC));
    EXPECT_TRUE (press (ctrlZ));
    EXPECT_EQ (field.getText(), ""); // the text editor undid its own typing
    EXPECT_EQ (counts.undos, 0);
    EXPECT_EQ (counts.copies, 0);

    // With nothing left to undo or copy the field declines the keys and they travel up its
    // parents: they still belong to the field, not to the settings.
    press (ctrlZ);
    press (ctrlC);
    EXPECT_EQ (counts.undos, 0);
    EXPECT_EQ (counts.copies, 0);
}

TEST_F (WindowTest, EscapeFromFocusedOverlayContentClosesTheOverlay)
{
    overlays::SlideInOverlay overlay;
    root.addChildComponent (overlay);
    overlay.setBounds (root.getLocalBounds());

    FocusableComponent panel;
    int shown = 0, closed = 0;
    overlay.onShown = [&shown] (juce::Component*) { ++shown; };
    overlay.onClosed = [&closed] (juce::Component*) { ++closed; };

    overlay.show (&panel);
    ASSERT_TRUE (pumpUntil ([&shown] { return shown == 1; }, 60000));
    // The content takes the focus once it has slid in.
    ASSERT_TRUE (pumpUntil ([&panel] { return panel.hasKeyboardFocus (false); }, 60000));

    EXPECT_FALSE (press (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (pumpUntil ([&closed] { return closed == 1; }, 60000));
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (WindowTest, TheOpenMenuTakesTheFocusAndEscapeClosesIt)
{
    juce::Component header;
    root.addAndMakeVisible (header);
    header.setBounds (0, 0, 600, 60);
    controls::MenuControl menu;
    header.addAndMakeVisible (menu);
    menu.setTopLeftPosition (550, 14);
    controls::MenuItem item;
    item.id = "about";
    item.label = "About";
    menu.setItems ({ item });

    menu.openMenu();
    auto* popup = menu.getPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getParentComponent(), &root);
    ASSERT_TRUE (pumpUntil ([popup] { return popup->hasKeyboardFocus (false); }, 60000));

    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (menu.isMenuOpen());
    EXPECT_EQ (menu.getPopup(), nullptr);
    EXPECT_EQ (root.getNumChildComponents(), 1);
}
} // namespace key_routing_window_test
