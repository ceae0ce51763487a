/*
 * Checks EditorCommandController, which maps Ctrl key presses to undo, redo, copy and paste and
 * runs them through a Callbacks record that holds one EditCommandCallbacks per control. It also
 * keeps any bound UndoRedoControl and CopyPasteControl in step with those callbacks. CommandLog
 * supplies the callbacks and records what ran, so each key can be checked both for being consumed
 * and for the single command it triggered. The last tests cover attachTo, which walks a component
 * tree and listens to every component except text editors, along with reattach, detach and
 * teardown after children have been deleted.
 */
#include <gtest/gtest.h>

#include "support/MouseEvents.h"
#include "ui_kit/commands/CopyPasteControl.h"
#include "ui_kit/commands/EditorCommandController.h"
#include "ui_kit/commands/UndoRedoControl.h"

#include <memory>

namespace controls = harrowvane::ui_velmar::controls;
using harrowvane::testing::makeMouseEvent;

namespace
{
// none means that no command ran.
enum class Command
{
    none,
    undo,
    redo,
    copy,
    paste
};

// Counts every command the controller runs; the can-callbacks answer from flags.
struct CommandLog
{
    // The counters record each command that ran; the flags are what the can-callbacks answer, all
    // true by default.
    int undos = 0, redos = 0, copies = 0, pastes = 0;
    bool undoAllowed = true, redoAllowed = true, copyAllowed = true, pasteAllowed = true;

    // Passing false leaves every can-callback empty, to test the controller's rule when only
    // do-callbacks exist.
    controls::EditorCommandController::Callbacks callbacks (bool withCanCallbacks = true)
    {
        controls::EditorCommandController::Callbacks c;
        c.undoRedo.doA = [this] { ++undos; };
        c.undoRedo.doB = [this] { ++redos; };
        c.copyPaste.doA = [this] { ++copies; };
        c.copyPaste.doB = [this] { ++pastes; };
        if (withCanCallbacks)
        {
            c.undoRedo.canA = [this] { return undoAllowed; };
            c.undoRedo.canB = [this] { return redoAllowed; };
            c.copyPaste.canA = [this] { return copyAllowed; };
            c.copyPaste.canB = [this] { return pasteAllowed; };
        }
        return c;
    }

    // Command(-1) matches no enumerator, so any case in which two or more commands ran fails its
    // comparison. Otherwise the chain picks undo, redo, copy and, failing those, paste.
    Command only() const
    {
        const auto total = undos + redos + copies + pastes;
        if (total == 0)
            return Command::none;
        if (total > 1)
            return Command (-1);
        return undos ? Command::undo : redos ? Command::redo
            : copies                         ? Command::copy
                                             : Command::paste;
    }
};

constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int alt = juce::ModifierKeys::altModifier;
} // namespace

TEST (EditorCommandController, KeyTable)
{
    struct Case
    {
        const char* name;
        juce::KeyPress key;
        bool consumed;
        Command command;
    };

    // Ctrl must be held and Alt must not be. Shift turns Z into redo, makes no difference on Y,
    // and refuses C and V. The control characters 26, 25, 3 and 22 count as Z, Y, C and V. When
    // the character is 0 the key code is used, including as a control character below 32; when
    // both are given the character decides, so key 'c' with character 'x' is refused. Mouse-button
    // flags in the modifiers are ignored.
    const Case cases[] = {
        { "Ctrl+Z", juce::KeyPress ('z', ctrl, 'z'), true, Command::undo },
        { "Ctrl+Z upper-case character", juce::KeyPress ('Z', ctrl, 'Z'), true, Command::undo },
        { "Ctrl+Shift+Z", juce::KeyPress ('z', ctrl | shift, 'Z'), true, Command::redo },
        { "Ctrl+Y", juce::KeyPress ('y', ctrl, 'y'), true, Command::redo },
        { "Ctrl+Shift+Y", juce::KeyPress ('y', ctrl | shift, 'Y'), true, Command::redo },
        { "Ctrl+C", juce::KeyPress ('c', ctrl, 'c'), true, Command::copy },
        { "Ctrl+V", juce::KeyPress ('v', ctrl, 'v'), true, Command::paste },
        { "Ctrl+Shift+C refused", juce::KeyPress ('c', ctrl | shift, 'C'), false, Command::none },
        { "Ctrl+Shift+V refused", juce::KeyPress ('v', ctrl | shift, 'V'), false, Command::none },
        { "Ctrl+Alt+Z refused", juce::KeyPress ('z', ctrl | alt, 'z'), false, Command::none },
        { "Ctrl+Alt+Shift+Y refused", juce::KeyPress ('y', ctrl | alt | shift, 'Y'), false, Command::none },
        { "Z alone", juce::KeyPress ('z', 0, 'z'), false, Command::none },
        { "Shift+Z", juce::KeyPress ('z', shift, 'Z'), false, Command::none },
        { "Alt+Z", juce::KeyPress ('z', alt, 'z'), false, Command::none },
        { "Ctrl+A is not ours", juce::KeyPress ('a', ctrl, 'a'), false, Command::none },
        { "control character 26", juce::KeyPress (0, ctrl, 26), true, Command::undo },
        { "control character 25", juce::KeyPress (0, ctrl, 25), true, Command::redo },
        { "control character 3", juce::KeyPress (0, ctrl, 3), true, Command::copy },
        { "control character 22", juce::KeyPress (0, ctrl, 22), true, Command::paste },
        { "control character 26 with Shift", juce::KeyPress (0, ctrl | shift, 26), true, Command::redo },
        { "control character 22 with Shift", juce::KeyPress (0, ctrl | shift, 22), false, Command::none },
        { "key code when no character", juce::KeyPress ('Z', ctrl, 0), true, Command::undo },
        { "key code as control character", juce::KeyPress (22, ctrl, 0), true, Command::paste },
        { "key code used only below 32", juce::KeyPress ('c', ctrl, 'x'), false, Command::none },
        { "mouse buttons are ignored", juce::KeyPress ('v', ctrl | juce::ModifierKeys::leftButtonModifier, 'v'), true,
          Command::paste },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a fresh log and controller, so only() sees the effect of one key alone.
        CommandLog log;
        controls::EditorCommandController controller;
        controller.setCallbacks (log.callbacks());

        EXPECT_EQ (controller.handleKeyPress (c.key), c.consumed);
        EXPECT_EQ (log.only(), c.command);
    }
}

TEST (EditorCommandController, KnownCommandsAreConsumedEvenWhenTheyCannotRun)
{
    // Nothing set at all: undo and copy are still consumed, and nothing runs.
    {
        controls::EditorCommandController controller;
        EXPECT_TRUE (controller.handleKeyPress (juce::KeyPress ('z', ctrl, 'z')));
        EXPECT_TRUE (controller.handleKeyPress (juce::KeyPress ('c', ctrl, 'c')));
        // performUndo reports true even with nothing set, while canUndo reports false.
        EXPECT_TRUE (controller.performUndo());
        EXPECT_FALSE (controller.canUndo());
    }

    // Can-callbacks that say no keep the commands from running.
    CommandLog log;
    log.undoAllowed = log.redoAllowed = log.copyAllowed = log.pasteAllowed = false;
    controls::EditorCommandController controller;
    controller.setCallbacks (log.callbacks());

    for (auto letter : { 'z', 'y', 'c', 'v' })
        EXPECT_TRUE (controller.handleKeyPress (juce::KeyPress (letter, ctrl, (juce::juce_wchar) letter)));
    EXPECT_EQ (log.only(), Command::none);
    EXPECT_FALSE (controller.canRedo());
    EXPECT_FALSE (controller.canPaste());

    // Without can-callbacks the keys run every command whose do-callback is set.
    CommandLog open;
    // With an empty can-callback and a set do-callback, the controller allows the command, unlike
    // UndoRedoControl's enabled rule, so canUndo is true here.
    controller.setCallbacks (open.callbacks (false));
    EXPECT_TRUE (controller.canUndo());
    EXPECT_TRUE (controller.handleKeyPress (juce::KeyPress ('z', ctrl, 'z')));
    EXPECT_EQ (open.undos, 1);
}

TEST (EditorCommandController, BindsControlsAndRefreshesThemAfterEveryCommand)
{
    controls::UndoRedoControl undoRedo;
    controls::CopyPasteControl copyPaste;
    CommandLog log;
    log.redoAllowed = false;

    controls::EditorCommandController controller;
    // The controls are bound before the callbacks are set, and setCallbacks refreshes them, so
    // their states already follow the log's flags with redo off.
    controller.setControls (&undoRedo, &copyPaste);
    controller.setCallbacks (log.callbacks());
    EXPECT_TRUE (undoRedo.isEnabledA());
    EXPECT_FALSE (undoRedo.isEnabledB());
    EXPECT_TRUE (copyPaste.isEnabledA());

    // Undoing makes redo possible; the key handler refreshes the controls at once.
    auto callbacks = log.callbacks();
    // This undo flips both flags, so the states read after the key press show that the controls
    // were refreshed after the command ran.
    callbacks.undoRedo.doA = [&log] { ++log.undos; log.redoAllowed = true; log.undoAllowed = false; };
    controller.setCallbacks (callbacks);
    EXPECT_TRUE (controller.handleKeyPress (juce::KeyPress ('z', ctrl, 'z')));
    EXPECT_EQ (log.undos, 1);
    EXPECT_FALSE (undoRedo.isEnabledA());
    EXPECT_TRUE (undoRedo.isEnabledB());

    // Each control got its own record: a click on the redo button runs the controller's redo.
    undoRedo.mouseUp (makeMouseEvent (undoRedo, { 50.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
    // redoAllowed became true during the undo above, which lets this click run redo.
    EXPECT_EQ (log.redos, 1);

    // clearCallbacks disables all four halves. Ctrl+V is still consumed afterwards, but paste does
    // not run.
    controller.clearCallbacks();
    EXPECT_FALSE (undoRedo.isEnabledA());
    EXPECT_FALSE (undoRedo.isEnabledB());
    EXPECT_FALSE (copyPaste.isEnabledA());
    EXPECT_FALSE (copyPaste.isEnabledB());
    EXPECT_TRUE (controller.handleKeyPress (juce::KeyPress ('v', ctrl, 'v')));
    EXPECT_EQ (log.pastes, 0);

    // Unbinding one control leaves it alone from then on.
    controller.setControls (nullptr, &copyPaste);
    controller.setCallbacks (log.callbacks());
    // undoRedo keeps the disabled state left by clearCallbacks, which shows setCallbacks no longer
    // reaches it, while copyPaste is refreshed and paste is enabled again.
    EXPECT_FALSE (undoRedo.isEnabledA());
    EXPECT_TRUE (copyPaste.isEnabledB());
}

namespace
{
// root
//  +- panel
//  |   +- editor (TextEditor)
//  |   |   +- inner (a child of the text editor)
//  |   +- knob
//  +- footer
struct ComponentTree
{
    ComponentTree()
    {
        root.addAndMakeVisible (panel);
        root.addAndMakeVisible (*footer);
        panel.addAndMakeVisible (editor);
        panel.addAndMakeVisible (*knob);
        editor.addAndMakeVisible (inner);
    }

    juce::Component root, panel, inner;
    juce::TextEditor editor;
    // knob and footer are owned through unique_ptr, so tests can delete them while the controller
    // still listens to them.
    std::unique_ptr<juce::Component> knob = std::make_unique<juce::Component>();
    std::unique_ptr<juce::Component> footer = std::make_unique<juce::Component>();
};
} // namespace

// Every component of the tree, the text editor's own inner parts included.
int countComponents (juce::Component& c)
{
    // The count includes the component itself and all of its descendants.
    int n = 1;
    for (auto* child : c.getChildren())
        n += countComponents (*child);
    return n;
}

TEST (EditorCommandController, AttachWalksTheTreeExceptTextEditors)
{
    ComponentTree tree;
    controls::EditorCommandController controller;
    EXPECT_FALSE (tree.root.getWantsKeyboardFocus());
    // The editor has children of its own, so the walk must go on past it.
    ASSERT_GT (tree.editor.getNumChildComponents(), 1); // its viewport and caret live inside it

    // Attaching switches on keyboard focus for the root, which was off before.
    controller.attachTo (&tree.root);
    EXPECT_EQ (controller.getAttachedComponent(), &tree.root);
    EXPECT_TRUE (tree.root.getWantsKeyboardFocus());
    // getChildComponent(0) is one of the editor's own inner parts, which are listened to even
    // though the editor itself is not.
    for (auto* c : { &tree.root, &tree.panel, &tree.inner, tree.knob.get(), tree.footer.get(),
                     tree.editor.getChildComponent (0) })
        EXPECT_TRUE (controller.isListeningTo (c));
    EXPECT_FALSE (controller.isListeningTo (&tree.editor));
    // The editor is the only component in the whole tree left out.
    EXPECT_EQ (controller.getListenedComponentCount(), countComponents (tree.root) - 1);

    // Attaching to the same component again is not a re-walk; reattach is.
    juce::Component late;
    tree.panel.addAndMakeVisible (late);
    // Attaching to the same target keeps the set unchanged, so late stays missing until reattach
    // walks the tree again.
    controller.attachTo (&tree.root);
    EXPECT_FALSE (controller.isListeningTo (&late));
    controller.reattach();
    EXPECT_TRUE (controller.isListeningTo (&late));
    EXPECT_EQ (controller.getListenedComponentCount(), countComponents (tree.root) - 1);

    // A different component replaces the old listening set.
    controller.attachTo (&tree.panel);
    EXPECT_FALSE (controller.isListeningTo (&tree.root));
    EXPECT_FALSE (controller.isListeningTo (tree.footer.get()));
    // Only the panel's subtree is counted, again minus the editor.
    EXPECT_EQ (controller.getListenedComponentCount(), countComponents (tree.panel) - 1);
    // Passing nullptr detaches completely, leaving no target and an empty set.
    controller.attachTo (nullptr);
    EXPECT_EQ (controller.getAttachedComponent(), nullptr);
    EXPECT_EQ (controller.getListenedComponentCount(), 0);
}

TEST (EditorCommandController, DetachSurvivesDeletedChildren)
{
    ComponentTree tree;
    auto controller = std::make_unique<controls::EditorCommandController>();
    controller->attachTo (&tree.root);

    // knob and footer are deleted while still in the listening set; detach must still finish and
    // empty the set.
    tree.knob.reset();
    tree.footer.reset();
    controller->detach();
    EXPECT_EQ (controller->getListenedComponentCount(), 0);
    EXPECT_EQ (controller->getAttachedComponent(), nullptr);

    // Deleted children again, this time left to the destructor.
    controller->attachTo (&tree.root);
    EXPECT_TRUE (controller->isListeningTo (&tree.inner));
    // Once the editor is out of the tree, reattach walks again without it. doomed is then
    // destroyed at the end of the block while still listened to, and the controller's destructor
    // runs last, after that deletion.
    tree.panel.removeChildComponent (&tree.editor);
    {
        juce::Component doomed;
        tree.root.addAndMakeVisible (doomed);
        controller->reattach();
        EXPECT_TRUE (controller->isListeningTo (&doomed));
    }
    controller.reset();
}
