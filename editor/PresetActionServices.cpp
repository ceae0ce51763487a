#include "editor/PresetActionServices.h"

#include "presets/PresetFileName.h"

namespace harrowvane::brackenmoor
{
namespace
{
class DesktopPresetActionServices : public PresetActionServices
{
public:
    explicit DesktopPresetActionServices (juce::Component* ownerToUse)
        : owner (ownerToUse)
    {
    }

    std::unique_ptr<juce::Component> showNamePrompt (const juce::String& title,
                                                     const juce::String& defaultName,
                                                     PromptClosed closed) override
    {
        auto prompt = std::make_unique<juce::AlertWindow> (title, "Enter a name:", juce::MessageBoxIconType::NoIcon, owner.getComponent());
        prompt->addTextEditor ("name", defaultName, {}, false);
        prompt->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
        prompt->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

        // The caller owns the window: the modal manager must not delete it as well. A prompt
        // destroyed while open still reports its closing, as a window that no longer exists.
        juce::Component::SafePointer<juce::AlertWindow> window (prompt.get());
        prompt->enterModalState (true,
                                 juce::ModalCallbackFunction::create ([window, closed = std::move (closed)] (int result) {
                                     if (window == nullptr)
                                         closed (nullptr, 0, {});
                                     else
                                         closed (window.getComponent(), result, window->getTextEditorContents ("name"));
                                 }),
                                 false);
        return prompt;
    }

    std::unique_ptr<juce::FileChooser> launchFileChooser (const juce::String& title,
                                                          const juce::File& initialFile,
                                                          bool saving,
                                                          FileChosen chosen) override
    {
        auto chooser = std::make_unique<juce::FileChooser> (title,
                                                            initialFile,
                                                            juce::String ("*") + ui::presets::presetFileExtension,
                                                            true,
                                                            false,
                                                            owner.getComponent());
        const auto mode = saving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode;

        // A destroyed chooser drops this callback, so it only ever runs for a living one.
        chooser->launchAsync (mode | juce::FileBrowserComponent::canSelectFiles,
                              [chosen = std::move (chosen)] (const juce::FileChooser& fc) { chosen (&fc, fc.getResult()); });

        // The framework's own dialog box, used where no native one exists, places itself on the
        // middle of the screen whatever its parent; it is moved over the window it belongs to.
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent()))
            if (owner != nullptr && owner->isShowing())
                box->centreAroundComponent (owner.getComponent(), box->getWidth(), box->getHeight());

        return chooser;
    }

private:
    // The window the prompt and the dialogs open over.
    juce::Component::SafePointer<juce::Component> owner;
};
} // namespace

std::unique_ptr<PresetActionServices> makeDesktopPresetActionServices (juce::Component* owner)
{
    return std::make_unique<DesktopPresetActionServices> (owner);
}
} // namespace harrowvane::brackenmoor
