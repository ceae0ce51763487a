/*
 * Routes the owner's four edit commands to both the header buttons and the keyboard. Callbacks set
 * here are pushed into the bound UndoRedoControl and CopyPasteControl. Each run, whether from a
 * key or a perform call, is followed by refreshControls so the buttons' enabled state follows the
 * owner. attachTo installs one shared KeyForwarder on a component tree and records each listened
 * component through a SafePointer, so detach, reattach and the destructor can remove it again and
 * skip any component deleted since.
 */
#include "ui_kit/commands/EditorCommandController.h"

#include "ui_kit/commands/CopyPasteControl.h"
#include "ui_kit/commands/UndoRedoControl.h"

namespace harrowvane::ui_velmar::controls
{
namespace
{
// An empty can-callback allows the command here, as for the copy/paste pair.
bool commandAllowed (const std::function<void()>& command, const std::function<bool()>& can)
{
    // No do-callback means not allowed, whatever the can-callback would say.
    return command && (! can || can());
}

void runIfAllowed (const std::function<void()>& command, const std::function<bool()>& can)
{
    if (commandAllowed (command, can))
    {
        auto run = command; // the command may replace the callbacks while it runs
        run();
    }
}

// Ctrl turns letters into control characters on some systems; the command keys map back.
juce::juce_wchar commandLetter (juce::juce_wchar c)
{
    // Lowercasing first lets a shifted Ctrl+Shift+Z arrive as 'z' too; the cases then map the
    // control characters 3, 22, 25 and 26 back to c, v, y and z.
    c = juce::CharacterFunctions::toLowerCase (c);
    switch (c)
    {
        case 3: return 'c';
        case 22: return 'v';
        case 25: return 'y';
        case 26: return 'z';
        default: return c;
    }
}
} // namespace

bool EditorCommandController::KeyForwarder::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // A text field that declines a shortcut (nothing to undo, nothing selected) lets the key travel
    // up its parents; it was still typed into the field and must never undo or paste settings.
    if (dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) != nullptr)
        return false;

    return owner.handleKeyPress (key);
}

EditorCommandController::EditorCommandController() = default;

EditorCommandController::~EditorCommandController()
{
    // Removes the forwarder from every listened component so none keeps a pointer to this object
    // after it is gone.
    detach();
}

void EditorCommandController::setControls (UndoRedoControl* undoRedo, CopyPasteControl* copyPaste)
{
    undoRedoControl = undoRedo;
    copyPasteControl = copyPaste;
    // Either pointer may be null to unbind that control; the current callbacks go out at once.
    pushCallbacksToControls();
}

void EditorCommandController::setCallbacks (Callbacks newCallbacks)
{
    callbacks = std::move (newCallbacks);
    pushCallbacksToControls();
}

void EditorCommandController::clearCallbacks()
{
    callbacks = {};
    if (undoRedoControl != nullptr)
        undoRedoControl->clearCallbacks();
    if (copyPasteControl != nullptr)
        copyPasteControl->clearCallbacks();
    refreshControls();
}

void EditorCommandController::pushCallbacksToControls()
{
    if (undoRedoControl != nullptr)
        undoRedoControl->setCallbacks (callbacks.undoRedo);
    if (copyPasteControl != nullptr)
        copyPasteControl->setCallbacks (callbacks.copyPaste);
    refreshControls();
}

void EditorCommandController::refreshControls()
{
    if (undoRedoControl != nullptr)
        undoRedoControl->refreshState();
    if (copyPasteControl != nullptr)
        copyPasteControl->refreshState();
}

bool EditorCommandController::handleKeyPress (const juce::KeyPress& key)
{
    // Mouse buttons held during the key are ignored; Ctrl is required and any Alt excludes the
    // key.
    const auto mods = key.getModifiers().withoutMouseButtons();
    if (! mods.isCtrlDown() || mods.isAltDown())
        return false;

    auto letter = commandLetter (key.getTextCharacter());
    // A text character below 32 after mapping, such as 0 when the key produced no text, falls back
    // to the key code, which commandLetter lowercases: key code 'Z' becomes 'z'.
    if (letter < 32)
        letter = commandLetter ((juce::juce_wchar) key.getKeyCode());

    const auto shift = mods.isShiftDown();

    // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y, with or without Shift, redo; copy and paste accept
    // no Shift.
    if (letter == 'z' && ! shift)
        runIfAllowed (callbacks.undoRedo.doA, callbacks.undoRedo.canA);
    else if (letter == 'z' || letter == 'y')
        runIfAllowed (callbacks.undoRedo.doB, callbacks.undoRedo.canB);
    else if (letter == 'c' && ! shift)
        runIfAllowed (callbacks.copyPaste.doA, callbacks.copyPaste.canA);
    else if (letter == 'v' && ! shift)
        runIfAllowed (callbacks.copyPaste.doB, callbacks.copyPaste.canB);
    else
        return false;

    // Reached for every matched key, even when the command was not allowed, so the buttons are
    // refreshed and the key is consumed.
    refreshControls();
    return true;
}

void EditorCommandController::attachTo (juce::Component* component)
{
    // For the same component it returns without rescanning, so children added since need reattach.
    if (component == attachedComponent)
        return;

    // The old tree loses the forwarder before the pointer changes; a null component leaves the
    // controller detached.
    removeForwarderEverywhere();
    attachedComponent = component;

    if (component == nullptr)
        return;

    // Lets the component itself take focus so its key listeners receive keys.
    component->setWantsKeyboardFocus (true);
    listenTo (*component);
}

void EditorCommandController::detach()
{
    removeForwarderEverywhere();
    attachedComponent = nullptr;
}

void EditorCommandController::reattach()
{
    removeForwarderEverywhere();
    if (attachedComponent != nullptr)
        listenTo (*attachedComponent);
}

void EditorCommandController::removeForwarderEverywhere()
{
    // A SafePointer reads null once its component is deleted, so those entries are just dropped.
    for (auto& listened : listenedComponents)
        if (auto* component = listened.getComponent())
            component->removeKeyListener (&keyForwarder);

    listenedComponents.clear();
}

void EditorCommandController::listenTo (juce::Component& component)
{
    // Text editors keep their own undo and clipboard keys, so they get no forwarder; their
    // children are still covered.
    if (dynamic_cast<juce::TextEditor*> (&component) == nullptr)
    {
        component.addKeyListener (&keyForwarder);
        listenedComponents.emplace_back (&component);
    }

    for (auto* child : component.getChildren())
        listenTo (*child);
}

bool EditorCommandController::isListeningTo (const juce::Component* component) const
{
    for (const auto& listened : listenedComponents)
        if (component != nullptr && listened.getComponent() == component)
            return true;
    return false;
}

bool EditorCommandController::performUndo()
{
    runIfAllowed (callbacks.undoRedo.doA, callbacks.undoRedo.canA);
    refreshControls();
    // Returns true whether or not the command ran; it uses the same allowance rule as the key
    // path.
    return true;
}

bool EditorCommandController::performRedo()
{
    runIfAllowed (callbacks.undoRedo.doB, callbacks.undoRedo.canB);
    refreshControls();
    return true;
}

bool EditorCommandController::performCopy()
{
    runIfAllowed (callbacks.copyPaste.doA, callbacks.copyPaste.canA);
    refreshControls();
    return true;
}

bool EditorCommandController::performPaste()
{
    runIfAllowed (callbacks.copyPaste.doB, callbacks.copyPaste.canB);
    refreshControls();
    return true;
}

// The same rule as the keys and perform methods, so a can-callback alone never makes a command
// available.
bool EditorCommandController::canUndo() const { return commandAllowed (callbacks.undoRedo.doA, callbacks.undoRedo.canA); }
bool EditorCommandController::canRedo() const { return commandAllowed (callbacks.undoRedo.doB, callbacks.undoRedo.canB); }
bool EditorCommandController::canCopy() const { return commandAllowed (callbacks.copyPaste.doA, callbacks.copyPaste.canA); }
bool EditorCommandController::canPaste() const { return commandAllowed (callbacks.copyPaste.doB, callbacks.copyPaste.canB); }
} // namespace harrowvane::ui_velmar::controls
