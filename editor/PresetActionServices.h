#pragma once

#include "presets/SafeFileWriter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace harrowvane::brackenmoor
{
/** What the editor's preset actions reach beyond the editor: the name prompt, the import and
    export file dialogs and the stream preset files are written through. The editor uses the
    desktop's (makeDesktopPresetActionServices); the headless tests answer in their place.

    A window belongs to the caller from the moment it is returned; destroying it closes it. Its
    closing is reported later, on the message thread, never from within the call that opened it,
    and names the window it came from, or null when that window no longer exists. */
class PresetActionServices
{
public:
    /** A name prompt closed: the button's result (1 OK, 0 Cancel) and the name field's text. */
    using PromptClosed = std::function<void (const juce::Component* prompt, int result, const juce::String& text)>;

    /** A file dialog closed: the chosen file, or an empty File when it was cancelled. */
    using FileChosen = std::function<void (const juce::FileChooser* chooser, const juce::File& result)>;

    virtual ~PresetActionServices() = default;

    /** Shows a modal prompt with the title, the message "Enter a name:", a name field filled with
        defaultName and the buttons OK (Return) and Cancel (Escape); returns at once. */
    virtual std::unique_ptr<juce::Component> showNamePrompt (const juce::String& title,
                                                             const juce::String& defaultName,
                                                             PromptClosed closed) = 0;

    /** Launches a file dialog for ".brackpreset" files, to open one or (saving) to name one, starting
        at initialFile; returns at once. */
    virtual std::unique_ptr<juce::FileChooser> launchFileChooser (const juce::String& title,
                                                                  const juce::File& initialFile,
                                                                  bool saving,
                                                                  FileChosen chosen) = 0;

    /** Opens the stream a preset file's new contents go to; empty for a plain file stream. */
    virtual ui::presets::OutputStreamOpener fileOpener() { return {}; }
};

/** The desktop's alert window and native file dialogs, and plain file streams. The prompt and the
    dialogs open centred over owner (when it is showing) rather than the screen. */
std::unique_ptr<PresetActionServices> makeDesktopPresetActionServices (juce::Component* owner = nullptr);
} // namespace harrowvane::brackenmoor
