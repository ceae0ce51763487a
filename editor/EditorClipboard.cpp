#include "editor/BrackenmoorEditor.h"

#include "editor/EqCurveView.h"
#include "presets/PresetXmlReader.h"

namespace harrowvane::brackenmoor
{
bool BrackenmoorEditor::canCopy() const
{
    return true;
}

bool BrackenmoorEditor::canPaste() const
{
    return true;
}

void BrackenmoorEditor::onCopy()
{
    copyStateToClipboard();
}

void BrackenmoorEditor::onPaste()
{
    pasteStateFromClipboard();
}

juce::String BrackenmoorEditor::getCopyLabel() const
{
    return "Copy";
}

juce::String BrackenmoorEditor::getPasteLabel() const
{
    return "Paste";
}

void BrackenmoorEditor::copyStateToClipboard()
{
    const auto xml = processor.getValueTreeState().copyState().createXml();
    if (xml == nullptr)
        return;

    // The framework's default text format: UTF-8 declaration, lines wrapped at 60, CR LF.
    settingsClipboard->copyText (xml->toString (juce::XmlElement::TextFormat()));
}

void BrackenmoorEditor::pasteStateFromClipboard()
{
    const auto text = settingsClipboard->getText();
    if (text.isEmpty())
        return;

    // Clipboard text is outside input: the preset reader's size and nesting checks come before
    // the framework's parser.
    const auto xml = ui::presets::parsePresetXml (text);
    if (xml == nullptr)
        return;

    const auto& defaultState = processor.getCore().getDefaultState();
    const auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.isValid() || tree.getType() != defaultState.getType())
        return;

    processor.getUndoManager().beginNewTransaction ("Paste state");
    beginHistoryGesture();

    // In one step, with the repairs a host restore gets: non-finite values, repeated entries,
    // missing parameters.
    processor.getCore().applyParameterTree (tree);

    updateChannelModeVisuals();
    for (auto& view : curveViews)
        if (view != nullptr)
            view->updateCurve();
    resized();
    repaint();

    endHistoryGesture();
    commandController.refreshControls();
}
} // namespace harrowvane::brackenmoor
