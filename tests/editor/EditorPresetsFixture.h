#pragma once

#include "core/BrackenmoorProcessor.h"
#include "EditorTestSupport.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/PresetActionServices.h"
#include "presets/PresetTestSupport.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace harrowvane::brackenmoor
{
/** Answers the editor's name prompts and file dialogs from the test, whenever the test says. */
class ScriptedPresetServices : public PresetActionServices
{
public:
    struct Prompt
    {
        juce::String title, defaultName;
        PromptClosed closed;
        juce::Component::SafePointer<juce::Component> window;
    };

    struct Chooser
    {
        juce::String title;
        juce::File initialFile;
        bool saving = false;
        FileChosen chosen;
        juce::FileChooser* chooser = nullptr; // for identity only; may be gone
    };

    std::unique_ptr<juce::Component> showNamePrompt (const juce::String& title, const juce::String& defaultName, PromptClosed closed) override
    {
        auto window = std::make_unique<juce::Component>();
        prompts.push_back ({ title, defaultName, std::move (closed), window.get() });
        return window;
    }

    std::unique_ptr<juce::FileChooser> launchFileChooser (const juce::String& title, const juce::File& initialFile, bool saving, FileChosen chosen) override
    {
        // Never launched: constructing one opens nothing.
        auto chooser = std::make_unique<juce::FileChooser> (title, initialFile, "*.brackpreset", false);
        choosers.push_back ({ title, initialFile, saving, std::move (chosen), chooser.get() });
        return chooser;
    }

    ui::presets::OutputStreamOpener fileOpener() override { return opener; }

    /** Closes prompt i as the desktop would: a window already destroyed reports itself as null. */
    void answerPrompt (size_t i, int result, const juce::String& text)
    {
        auto closed = prompts.at (i).closed;
        closed (prompts[i].window.getComponent(), result, text);
    }

    void typeName (const juce::String& text) { answerPrompt (prompts.size() - 1, 1, text); }

    void chooseFile (const juce::File& file)
    {
        auto chosen = choosers.back().chosen;
        chosen (choosers.back().chooser, file);
    }

    std::vector<Prompt> prompts;
    std::vector<Chooser> choosers;
    ui::presets::OutputStreamOpener opener;
};

/** A temporary configuration base for the test's lifetime, so the user preset folder lies in it. */
struct TemporaryConfigBase
{
    preset_test::TemporaryFolder config;
#if defined(_WIN32)
    harrowvane::testing::ScopedShellFolder appData { harrowvane::testing::ScopedShellFolder::applicationData, config.folder };
#else
    preset_test::ScopedEnvironment xdg { "XDG_CONFIG_HOME", config.folder.getFullPathName().toStdString() };
#endif
};

/** Scripted services in place of the desktop's, for the controller's actions from now on. */
inline ScriptedPresetServices& scriptPresetServices (PresetController& presets)
{
    auto services = std::make_unique<ScriptedPresetServices>();
    auto& scripted = *services;
    presets.setServices (std::move (services));
    return scripted;
}
} // namespace harrowvane::brackenmoor

namespace editor_presets_test
{
using harrowvane::brackenmoor::BrackenmoorEditor;
using harrowvane::brackenmoor::BrackenmoorProcessor;
using harrowvane::brackenmoor::ScriptedPresetServices;

/** An editor on a fresh processor, its preset folder in a temporary configuration base, its
    prompts and dialogs scripted. */
class EditorPresetsTest : public ::testing::Test
{
protected:
    void SetUp() override { openEditor(); }

    void TearDown() override
    {
        editor.reset();
        harrowvane::testing::pumpMessages (0);
    }

    void openEditor()
    {
        editor.reset();
        editor = harrowvane::testing::openEditor (processor);
        ASSERT_NE (editor, nullptr);
        services = &harrowvane::brackenmoor::scriptPresetServices (editor->getPresets());
    }

    juce::File folder() const
    {
        return config.folder.getChildFile ("Harrowvane").getChildFile ("BrackenmoorEQ").getChildFile ("presets");
    }

    juce::File presetFile (const juce::String& stem) const { return folder().getChildFile (stem + ".brackpreset"); }

    float value (const char* id) { return processor.getValueTreeState().getParameter (id)->getValue(); }

    void setValue (const char* id, float normalised)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (normalised);
        parameter->endChangeGesture();
    }

    /** Every parameter's normalised value, in the processor's order. */
    std::vector<float> allValues()
    {
        std::vector<float> values;
        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    harrowvane::ui_velmar::controls::PresetSelector& selector() { return editor->getScaffold()->getPresetSelector(); }

    /** The name the header and the selector show for the current preset ("-" when none). */
    juce::String currentName()
    {
        const auto shown = editor->getScaffold()->getHeaderBar().getPresetName();
        EXPECT_EQ (selector().getCurrentName(), shown);
        return shown;
    }

    /** The selector's entries in list order: name and source. */
    std::vector<std::pair<juce::String, int>> listed()
    {
        std::vector<std::pair<juce::String, int>> entries;
        for (const auto& entry : selector().getEntries())
            entries.emplace_back (entry.name, entry.source);
        return entries;
    }

    /** The user entries the selector lists, and the "name" of every preset file in the folder:
        the list shows what is on disk. */
    void expectListMatchesDisk()
    {
        juce::StringArray listedUser, onDisk;
        for (const auto& [name, source] : listed())
            if (source == 2)
                listedUser.add (name);
        for (const auto& file : folder().findChildFiles (juce::File::findFiles, false, "*.brackpreset"))
            if (auto xml = juce::parseXML (file))
                onDisk.add (xml->getStringAttribute ("name"));
        listedUser.sort (false);
        onDisk.sort (false);
        EXPECT_EQ (listedUser, onDisk);
        EXPECT_EQ (selector().getPresetCount(), (int) listed().size());
    }

    int indexOf (const juce::String& name, int source)
    {
        const auto entries = listed();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == name && entries[i].second == source)
                return (int) i;
        return -1;
    }

    /** Saves the current parameters as a user preset through the editor's save-as action. */
    void saveAs (const juce::String& name)
    {
        editor->onSavePresetAs();
        services->typeName (name);
    }

    harrowvane::brackenmoor::TemporaryConfigBase configBase;
    preset_test::TemporaryFolder& config = configBase.config;
    BrackenmoorProcessor processor;
    std::unique_ptr<BrackenmoorEditor> editor;
    ScriptedPresetServices* services = nullptr;
};
} // namespace editor_presets_test
