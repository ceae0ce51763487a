#pragma once

#include "ui_kit/commands/EditCommandCallbacks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace harrowvane::ui_velmar::controls
{
class UndoRedoControl;
class CopyPasteControl;

// Glue between the owner's undo/redo and copy/paste callbacks, the two header controls and the
// keyboard. Attached to a component, it listens for the shortcuts on that component and every
// descendant except text editors, which keep their own undo and clipboard keys.
// The controls are not owned and must outlive the controller while bound.
class EditorCommandController
{
public:
    struct Callbacks
    {
        EditCommandCallbacks undoRedo;
        EditCommandCallbacks copyPaste;
    };

    EditorCommandController();
    ~EditorCommandController();

    void setControls (UndoRedoControl* undoRedo, CopyPasteControl* copyPaste);
    void setCallbacks (Callbacks newCallbacks);
    void clearCallbacks();
    void refreshControls();

    // True when the key is one of the four commands, whether or not the command could run.
    bool handleKeyPress (const juce::KeyPress& key);

    void attachTo (juce::Component* component);
    void detach();
    // Walks the attached tree again, covering children added since attachTo.
    void reattach();

    bool performUndo();
    bool performRedo();
    bool performCopy();
    bool performPaste();
    bool canUndo() const;
    bool canRedo() const;
    bool canCopy() const;
    bool canPaste() const;

    juce::Component* getAttachedComponent() const noexcept { return attachedComponent; }
    int getListenedComponentCount() const noexcept { return (int) listenedComponents.size(); }
    bool isListeningTo (const juce::Component* component) const;

private:
    class KeyForwarder : public juce::KeyListener
    {
    public:
        explicit KeyForwarder (EditorCommandController& ownerToUse) : owner (ownerToUse) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    private:
        EditorCommandController& owner;
    };

    void pushCallbacksToControls();
    void removeForwarderEverywhere();
    void listenTo (juce::Component& component);

    Callbacks callbacks;
    UndoRedoControl* undoRedoControl = nullptr;
    CopyPasteControl* copyPasteControl = nullptr;
    KeyForwarder keyForwarder { *this };
    juce::Component* attachedComponent = nullptr;
    std::vector<juce::Component::SafePointer<juce::Component>> listenedComponents;

    JUCE_DECLARE_NON_COPYABLE (EditorCommandController)
};
} // namespace harrowvane::ui_velmar::controls
