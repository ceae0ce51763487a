/*
 * Tests copying and pasting the whole parameter state through the editor's settings clipboard.
 * Each ClipboardEditor plugs in its own TextClipboard whose text the tests read and write. Copy
 * writes the parameter tree as XML text with CR LF line ends. Paste applies a valid tree as one
 * editor history step, with the repairs a host restore makes. Text that is not this plug-in's
 * settings leaves values, history and gestures unchanged.
 */
#include "EditorTestSupport.h"
#include "core/ParameterTable.h"
#include "presets/PresetFileText.h"

#include <gtest/gtest.h>

namespace
{
using namespace harrowvane::testing;

// Members are built in declaration order, so processor and clipboard exist before openEditor and
// setSettingsClipboard use them. The editor is destroyed before both.
struct ClipboardEditor
{
    ClipboardEditor() : editor (openEditor (processor)) { editor->setSettingsClipboard (clipboard); }

    BrackenmoorProcessor processor;
    TextClipboard clipboard;
    std::unique_ptr<BrackenmoorEditor> editor;
};

TEST (EditorClipboard, CopiesTheParameterTreeAsUtf8XmlWithCrLfLines)
{
    ClipboardEditor a;
    parameter (a.processor, "loGainL").setValueNotifyingHost (0.8f);
    a.editor->copyStateToClipboard();
    const auto& text = a.clipboard.text;

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<BrackenmoorParams>\r\n")) << text;
    // The value is the float 0.8 written at double precision, hence the trailing digits.
    EXPECT_TRUE (text.contains ("<PARAM id=\"loGainL\" value=\"0.800000011920929\"/>\r\n"));
    EXPECT_TRUE (text.trimEnd().endsWith ("</BrackenmoorParams>"));
    // Every line feed must follow a carriage return.
    for (int i = 0; i < text.length(); ++i)
    {
        if (text[i] == '\n')
        {
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;
        }
    }

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // The text must parse back into a tree equivalent to the live state.
    EXPECT_TRUE (juce::ValueTree::fromXml (*xml).isEquivalentTo (a.processor.getValueTreeState().copyState()));
    EXPECT_TRUE (a.editor->canCopy());
    EXPECT_TRUE (a.editor->canPaste());
}

TEST (EditorClipboard, PastingTheInstancesOwnCopyChangesNothing)
{
    ClipboardEditor a;
    drag (a.processor, "hiGainR", { 0.33f });
    drag (a.processor, "midFreqL", { 0.61f });
    const auto steps = a.editor->getHistory().getUndoSteps().size();
    const auto before = normalisedValues (a.processor);

    a.editor->onCopy();
    a.editor->onPaste();

    EXPECT_EQ (normalisedValues (a.processor), before);
    // Pasting values equal to the live ones adds no history step.
    EXPECT_EQ (a.editor->getHistory().getUndoSteps().size(), steps);
}

TEST (EditorClipboard, PasteFromAnotherInstanceTakesEveryValueAsOneStep)
{
    ClipboardEditor source, target;

    // Every parameter away from its default, link and M/S included; the linked gains equal so
    // that no editor's gain link has anything to mirror.
    float next = 0.05f;
    // Non-bool parameters get 0.05, 0.065, 0.08 and so on, and bool ones flip. A stepped value
    // that snaps back to its default is pushed to the opposite end instead.
    for (const auto& spec : harrowvane::brackenmoor::parameterTable())
    {
        auto& p = parameter (source.processor, spec.id);
        p.setValueNotifyingHost (spec.isBool ? 1.0f - spec.defaultValue : next);
        if (p.getValue() == spec.defaultValue) // a stepped value snapped back
            p.setValueNotifyingHost (spec.defaultValue < 0.5f ? 1.0f : 0.0f);
        next += 0.015f;
    }
    parameter (source.processor, "inGain2").setValueNotifyingHost (parameter (source.processor, "inGain1").getValue());
    parameter (source.processor, "outGain2").setValueNotifyingHost (parameter (source.processor, "outGain1").getValue());

    const auto copied = normalisedValues (source.processor);
    const auto original = normalisedValues (target.processor);
    // Checks the premise: every copied value differs from the target's, so the paste has to move
    // all of them.
    for (const auto& [id, value] : copied)
        ASSERT_NE (value, original.at (id)) << id;

    source.editor->copyStateToClipboard();
    // Each instance reads its own clipboard object, so the text is carried across by hand.
    target.clipboard.text = source.clipboard.text;
    target.editor->pasteStateFromClipboard();

    EXPECT_EQ (normalisedValues (target.processor), copied);
    EXPECT_EQ (target.editor->getHistory().getUndoSteps().size(), 1u);
    // The paste goes only into the editor's history, leaving the processor's UndoManager with
    // nothing to undo.
    EXPECT_FALSE (target.processor.getUndoManager().canUndo());

    target.editor->onUndo();
    EXPECT_EQ (normalisedValues (target.processor), original);
    target.editor->onRedo();
    EXPECT_EQ (normalisedValues (target.processor), copied);
}

TEST (EditorClipboard, TextThatIsNotThisPlugInsSettingsChangesNothing)
{
    BrackenmoorProcessor presetSource;
    // A preset file is XML made from this plug-in's state but under another root element, so it
    // must be refused as settings.
    const auto presetText = harrowvane::ui::presets::createPresetFileText (presetSource.getValueTreeState().copyState(), "Warm", "", juce::Time());
    ASSERT_TRUE (presetText.contains ("<BrackenmoorPreset"));

    const juce::String declaration ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    const juce::String valid = declaration + "<BrackenmoorParams><PARAM id=\"loGainL\" value=\"0.9\"/></BrackenmoorParams>";

    // The cases cover empty and non-XML text, a root differing only in letter case, and truncated
    // XML. They also cover 200000 nested elements, a 2 MiB comment before a valid entry, and an
    // entity declared in a document type.
    const struct
    {
        const char* name;
        juce::String text;
    } cases[] {
        { "empty", {} },
        { "plain text", "loGainL = 0.9" },
        { "a preset file", presetText },
        { "root in other letter case", declaration + "<brackenmoorparams><PARAM id=\"loGainL\" value=\"0.9\"/></brackenmoorparams>" },
        { "malformed", declaration + "<BrackenmoorParams><PARAM id=\"loGainL\" value=\"0.9\"" },
        { "200000 levels deep", "<BrackenmoorParams>" + juce::String::repeatedString ("<a>", 200000) },
        { "2 MiB", valid.replace ("<PARAM", "<!--" + juce::String::repeatedString ("x", 2 << 20) + "--><PARAM") },
        { "document type with an entity", declaration + "<!DOCTYPE BrackenmoorParams [<!ENTITY e \"0.9\">]><BrackenmoorParams><PARAM id=\"loGainL\" value=\"&e;\"/></BrackenmoorParams>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh editor per case keeps one case's history out of the next.
        ClipboardEditor a;
        const auto before = normalisedValues (a.processor);
        a.clipboard.text = c.text;
        a.editor->onPaste();
        EXPECT_EQ (normalisedValues (a.processor), before);
        EXPECT_TRUE (a.editor->getHistory().getUndoSteps().empty());
        EXPECT_EQ (a.editor->getHistory().getOpenGestures(), 0);
    }

    // The same route takes the well-formed text.
    ClipboardEditor a;
    a.clipboard.text = valid;
    a.editor->onPaste();
    EXPECT_NEAR (parameter (a.processor, "loGainL").getValue(), 0.9f, 1e-6f);
}

TEST (EditorClipboard, PastedValuesGetTheRepairsOfAHostRestore)
{
    ClipboardEditor a;
    drag (a.processor, "hiGainL", { 0.1f });
    drag (a.processor, "midGainL", { 0.2f });
    drag (a.processor, "loGainL", { 0.3f });

    // The text holds nan and inf values, loGainR twice, and no loGainL entry at all.
    a.clipboard.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BrackenmoorParams>"
                       "<PARAM id=\"hiGainL\" value=\"nan\"/>"
                       "<PARAM id=\"midGainL\" value=\"inf\"/>"
                       "<PARAM id=\"loGainR\" value=\"0.75\"/>"
                       "<PARAM id=\"loGainR\" value=\"0.25\"/>"
                       "</BrackenmoorParams>";
    a.editor->onPaste();

    auto& p = a.processor;
    EXPECT_FLOAT_EQ (parameter (p, "hiGainL").getValue(), parameter (p, "hiGainL").getDefaultValue());
    EXPECT_FLOAT_EQ (parameter (p, "midGainL").getValue(), parameter (p, "midGainL").getDefaultValue());
    EXPECT_NEAR (parameter (p, "loGainR").getValue(), 0.75f, 1e-6f) << "the first of two entries wins";
    EXPECT_FLOAT_EQ (parameter (p, "loGainL").getValue(), parameter (p, "loGainL").getDefaultValue()) << "missing: default";
    for (auto* param : p.getParameters())
        EXPECT_TRUE (std::isfinite (param->getValue()));
    // Three drags and the paste make four steps.
    EXPECT_EQ (a.editor->getHistory().getUndoSteps().size(), 4u);
}
} // namespace
