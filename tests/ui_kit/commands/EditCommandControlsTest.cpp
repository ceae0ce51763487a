/*
 * Checks the undo/redo and copy/paste button pairs, which both read one EditCommandCallbacks
 * record: which half is enabled, where clicks land, which mouse buttons count, how hover is
 * tracked and drawn, and the texts and sizes. Each control takes its can-, do- and text-callbacks
 * from the record passed to setCallbacks, and clearCallbacks turns both halves off. The two
 * controls apply different enabled rules and click rules to the same record, so most tests run
 * them side by side. SyntheticMouse and makeMouseEvent drive the controls directly, without a
 * window.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/MouseEvents.h"
#include "ui_kit/commands/CopyPasteControl.h"
#include "ui_kit/commands/UndoRedoControl.h"

namespace controls = harrowvane::ui_velmar::controls;
using namespace harrowvane::testing;

namespace
{
// These flags choose which of the four callbacks makeCallbacks sets.
struct Flags
{
    bool canA, canB, doA, doB;
};

// When set, canA answers true and canB answers false, so a record with both gets A enabled and B
// disabled. The do-callbacks bump the given counters only when those are non-null.
controls::EditCommandCallbacks makeCallbacks (Flags f, int* countA = nullptr, int* countB = nullptr)
{
    controls::EditCommandCallbacks c;
    if (f.canA)
        c.canA = [] { return true; };
    if (f.canB)
        c.canB = [] { return false; };
    if (f.doA)
        c.doA = [countA] { if (countA != nullptr) ++*countA; };
    if (f.doB)
        c.doB = [countB] { if (countB != nullptr) ++*countB; };
    return c;
}

// These are the button modifiers for the synthetic mouse-up events.
const auto left = juce::ModifierKeys::leftButtonModifier;
const auto right = juce::ModifierKeys::rightButtonModifier;
const auto middle = juce::ModifierKeys::middleButtonModifier;
} // namespace

TEST (EditCommandControls, EnabledRulesDifferBetweenTheTwoControls)
{
    // An empty can-callback disables undo/redo but allows copy/paste; only copy/paste needs
    // its do-callback to be set.
    struct Case
    {
        const char* name;
        controls::EditCommandCallbacks callbacks;
        bool undoA, undoB, copyA, copyB;
    };

    // canFalseWithDo shows that a can-callback answering false outweighs a set do-callback in both
    // controls.
    controls::EditCommandCallbacks canTrue;
    canTrue.canA = canTrue.canB = [] { return true; };
    controls::EditCommandCallbacks canFalseWithDo;
    canFalseWithDo.canA = canFalseWithDo.canB = [] { return false; };
    canFalseWithDo.doA = canFalseWithDo.doB = [] {};
    controls::EditCommandCallbacks full = canTrue;
    full.doA = full.doB = [] {};

    // In the last row, canB answers false, so B is off in both controls even though doB is set.
    const Case cases[] = {
        { "all empty", {}, false, false, false, false },
        { "only do-callbacks", makeCallbacks ({ false, false, true, true }), false, false, true, true },
        { "only can-callbacks saying yes", canTrue, true, true, false, false },
        { "can-callbacks saying no", canFalseWithDo, false, false, false, false },
        { "all set, saying yes", full, true, true, true, true },
        { "A yes, B no", makeCallbacks ({ true, true, true, true }), true, false, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        controls::UndoRedoControl undoRedo;
        controls::CopyPasteControl copyPaste;
        undoRedo.setCallbacks (c.callbacks);
        copyPaste.setCallbacks (c.callbacks);
        EXPECT_EQ (undoRedo.isEnabledA(), c.undoA);
        EXPECT_EQ (undoRedo.isEnabledB(), c.undoB);
        EXPECT_EQ (copyPaste.isEnabledA(), c.copyA);
        EXPECT_EQ (copyPaste.isEnabledB(), c.copyB);

        // clearCallbacks must turn off every half, whatever was set before.
        undoRedo.clearCallbacks();
        copyPaste.clearCallbacks();
        EXPECT_FALSE (undoRedo.isEnabledA() || undoRedo.isEnabledB() || copyPaste.isEnabledA() || copyPaste.isEnabledB());
    }
}

TEST (EditCommandControls, ClickZonesGapsAndMouseButtons)
{
    struct Case
    {
        const char* name;
        bool copyPaste;
        juce::Point<float> position;
        juce::ModifierKeys mods;
        int expectedA, expectedB;
    };

    // Undo/redo is 78 px wide: undo covers x 0..35, the gap 36..41, redo 42..77, over rows 0..31,
    // so y 32 misses. Copy/paste is 44 px wide: copy 0..19, gap 20..23, paste 24..43. Undo/redo
    // acts on any mouse button; copy/paste acts only on the left one.
    const Case cases[] = {
        { "undo left edge", false, { 0, 5 }, left, 1, 0 },
        { "undo right edge", false, { 35, 31 }, left, 1, 0 },
        { "undo/redo gap start", false, { 36, 10 }, left, 0, 0 },
        { "undo/redo gap end", false, { 41, 10 }, left, 0, 0 },
        { "redo left edge", false, { 42, 10 }, left, 0, 1 },
        { "redo right edge", false, { 77, 10 }, left, 0, 1 },
        { "below the undo button", false, { 10, 32 }, left, 0, 0 },
        { "undo with the right button", false, { 10, 10 }, right, 1, 0 },
        { "redo with the middle button", false, { 60, 10 }, middle, 0, 1 },
        { "copy left edge", true, { 0, 10 }, left, 1, 0 },
        { "copy right edge", true, { 19, 10 }, left, 1, 0 },
        { "copy/paste gap start", true, { 20, 10 }, left, 0, 0 },
        { "copy/paste gap end", true, { 23, 10 }, left, 0, 0 },
        { "paste left edge", true, { 24, 10 }, left, 0, 1 },
        { "paste right edge", true, { 43, 31 }, left, 0, 1 },
        { "copy with the right button", true, { 10, 10 }, right, 0, 0 },
        { "paste with the middle button", true, { 30, 10 }, middle, 0, 0 },
    };

    // Both can-callbacks answer yes, so only the click zone and the button decide the outcome.
    const auto allowed = [] { return true; };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int countA = 0, countB = 0;
        controls::EditCommandCallbacks callbacks;
        callbacks.canA = callbacks.canB = allowed;
        callbacks.doA = [&countA] { ++countA; };
        callbacks.doB = [&countB] { ++countB; };

        // Each control is held as a plain Component, so mouseUp is called through the base
        // interface.
        std::unique_ptr<juce::Component> control;
        if (c.copyPaste)
        {
            auto copyPaste = std::make_unique<controls::CopyPasteControl>();
            copyPaste->setCallbacks (callbacks);
            control = std::move (copyPaste);
        }
        else
        {
            auto undoRedo = std::make_unique<controls::UndoRedoControl>();
            undoRedo->setCallbacks (callbacks);
            control = std::move (undoRedo);
        }

        // A mouse-up alone triggers the command; no mouse-down is sent first.
        control->mouseUp (makeMouseEvent (*control, c.position, c.mods));
        EXPECT_EQ (countA, c.expectedA);
        EXPECT_EQ (countB, c.expectedB);
    }
}

TEST (EditCommandControls, ClicksOnDisabledButtonsRunNothingAndEveryClickRefreshes)
{
    int undos = 0, redos = 0;
    bool canUndo = false;
    controls::EditCommandCallbacks callbacks;
    // canB reads the undo count, so redo becomes possible only after an undo has run.
    callbacks.canA = [&canUndo] { return canUndo; };
    callbacks.canB = [&undos] { return undos > 0; };
    callbacks.doA = [&undos] { ++undos; };
    callbacks.doB = [&redos] { ++redos; };

    controls::UndoRedoControl control;
    control.setCallbacks (callbacks);
    SyntheticMouse mouse (control);

    mouse.click ({ 10, 10 });
    EXPECT_EQ (undos, 0);

    // The state is read again at the click, not only at the last refresh.
    canUndo = true;
    // The enabled state is cached from the last refresh, so flipping canUndo leaves isEnabledA
    // false. The next click still runs undo because the control asks canA again at the click.
    EXPECT_FALSE (control.isEnabledA());
    mouse.click ({ 10, 10 });
    EXPECT_EQ (undos, 1);
    EXPECT_TRUE (control.isEnabledB()); // refreshed after the command
    // x 50 lies inside the redo zone.
    mouse.click ({ 50, 10 });
    EXPECT_EQ (redos, 1);
}

TEST (EditCommandControls, HoverFollowsTheButtonsAndClearsOnExit)
{
    controls::UndoRedoControl undoRedo;
    controls::CopyPasteControl copyPaste;
    SyntheticMouse undoMouse (undoRedo), copyMouse (copyPaste);

    // A hover index of 0 means none, 1 the first button and 2 the second. x 38 is in the gap, and
    // x 79 is past the 78 px width.
    const std::pair<float, int> undoPositions[] = { { 5, 1 }, { 38, 0 }, { 70, 2 }, { 79, 0 } };
    for (auto [x, index] : undoPositions)
    {
        undoMouse.move ({ x, 16 });
        EXPECT_EQ (undoRedo.getHoverIndex(), index) << "x " << x;
    }

    // For copy/paste, x 21 is in the gap and x 44 is past the last column, 43.
    const std::pair<float, int> copyPositions[] = { { 5, 1 }, { 21, 0 }, { 43, 2 }, { 44, 0 } };
    for (auto [x, index] : copyPositions)
    {
        copyMouse.move ({ x, 16 });
        EXPECT_EQ (copyPaste.getHoverIndex(), index) << "x " << x;
    }

    copyMouse.move ({ 30, 16 });
    // Exiting clears the hover even though the last move was over paste.
    copyMouse.exit ({ 60, 16 });
    EXPECT_EQ (copyPaste.getHoverIndex(), 0);
}

TEST (EditCommandControls, DisabledButtonsLookTheSameWhenHovered)
{
    // "hot" needs an enabled button: hovering a disabled one changes nothing on screen,
    // hovering an enabled one does.
    controls::UndoRedoControl control;
    // In this reference image no callbacks are set, so both buttons are disabled and nothing is
    // hot.
    const auto idle = renderComponent (control);
    SyntheticMouse mouse (control);
    mouse.move ({ 10, 10 });
    EXPECT_TRUE (sameImage (renderComponent (control), idle));

    controls::EditCommandCallbacks callbacks;
    callbacks.canA = callbacks.canB = [] { return true; };
    // The callbacks are set while the mouse still rests over undo, so this render shows undo
    // enabled and hot.
    control.setCallbacks (callbacks);
    const auto enabledHovered = renderComponent (control);
    EXPECT_GT (countDifferingPixels (enabledHovered, idle), 0);
    mouse.exit ({ 100, 10 });
    const auto enabledIdle = renderComponent (control);
    // Moving off removes the hot look, yet the enabled idle look still differs from the disabled
    // one.
    EXPECT_GT (countDifferingPixels (enabledHovered, enabledIdle), 0);
    EXPECT_GT (countDifferingPixels (enabledIdle, idle), 0);

    // The redo half is untouched by hovering the undo half.
    EXPECT_TRUE (sameImage (enabledHovered.getClippedImage ({ 42, 0, 36, 32 }),
                            enabledIdle.getClippedImage ({ 42, 0, 36, 32 })));
}

TEST (EditCommandControls, TextsAndPreferredBounds)
{
    controls::UndoRedoControl undoRedo;
    controls::CopyPasteControl copyPaste;
    // Undo/redo has no built-in labels, while copy/paste shows Copy and Paste until textA and
    // textB are set.
    EXPECT_EQ (undoRedo.getTextA(), "");
    EXPECT_EQ (undoRedo.getTextB(), "");
    EXPECT_EQ (copyPaste.getTextA(), "Copy");
    EXPECT_EQ (copyPaste.getTextB(), "Paste");
    EXPECT_EQ (undoRedo.getPreferredBounds(), juce::Rectangle<int> (0, 0, 78, 32));
    EXPECT_EQ (copyPaste.getPreferredBounds(), juce::Rectangle<int> (0, 0, 44, 32));
    // Each constructor sizes its control to its preferred bounds.
    EXPECT_EQ (undoRedo.getBounds(), undoRedo.getPreferredBounds());
    EXPECT_EQ (copyPaste.getBounds(), copyPaste.getPreferredBounds());
    EXPECT_FALSE (copyPaste.getWantsKeyboardFocus());

    controls::EditCommandCallbacks callbacks;
    callbacks.textA = [] { return juce::String ("Undo Gain"); };
    callbacks.textB = [] { return juce::String ("Paste state"); };
    undoRedo.setCallbacks (callbacks);
    copyPaste.setCallbacks (callbacks);
    EXPECT_EQ (undoRedo.getTextA(), "Undo Gain");
    EXPECT_EQ (copyPaste.getTextB(), "Paste state");
}
