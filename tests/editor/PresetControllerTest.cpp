/*
 * Drives the preset controller on a real processor with hooks that record their calls in place of
 * a window. Each load, step or reset must be exactly one begin/refresh/end bracket, and
 * out-of-range loads do nothing. Once a selector is handed over, it and the header mirror the list
 * and the current entry. Only the newest save-as prompt may act while the controller lives. The
 * scripted services record each prompt so a test can answer one by index.
 */
#include "EditorPresetsFixture.h"

#include "editor/PresetController.h"
#include "presets/FactoryPreset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using harrowvane::brackenmoor::BrackenmoorProcessor;
using harrowvane::brackenmoor::PresetController;
using harrowvane::brackenmoor::ScriptedPresetServices;
using harrowvane::ui_velmar::controls::PresetSelector;

// A controller on a processor with no window around it: the hooks write down what they are
// asked, and a selector stands alone once the test gives it one.
class PresetControllerTest : public ::testing::Test
{
protected:
    // Each hook writes into the fixture. The edit brackets and the post-load refresh append to log
    // in call order, the selector hook returns whatever shownIn holds when it is called, and the
    // header text is stored for checks.
    PresetController::Hooks hooks()
    {
        PresetController::Hooks h;
        h.beginEdit = [this] { log.push_back ("begin"); };
        h.endEdit = [this] { log.push_back ("end"); };
        h.afterLoad = [this] { log.push_back ("refresh"); };
        h.selector = [this] { return shownIn; };
        h.showCurrentName = [this] (const juce::String& name) { headerName = name; };
        return h;
    }

    float value (const char* id) { return processor.getValueTreeState().getParameter (id)->getValue(); }

    // Members are built in declaration order. The temporary config base therefore exists before
    // the processor and controller and outlives them.
    harrowvane::brackenmoor::TemporaryConfigBase configBase;
    BrackenmoorProcessor processor;
    std::vector<std::string> log;
    PresetSelector* shownIn = nullptr;
    juce::String headerName;
    // Initialised last, so the processor and every field the hooks write to are already
    // constructed when the controller is made from them.
    std::unique_ptr<PresetController> presets { std::make_unique<PresetController> (processor, hooks(), std::make_unique<ScriptedPresetServices>()) };
};

TEST_F (PresetControllerTest, LoadsAndResetsAreEachOneBracketedEditWithoutAWindow)
{
    presets->setup();
    const auto& table = harrowvane::ui::presets::getFactoryPresets();
    const auto count = (int) table.size();
    ASSERT_EQ ((int) presets->getLibrary().getFilteredPresets().size(), count);
    ASSERT_EQ (presets->getCurrentIndex(), 0) << "the initial preset is current";
    EXPECT_TRUE (log.empty()) << "listing loads nothing";

    const struct
    {
        const char* action;
        std::function<void (PresetController&)> run;
        int current;
    } cases[] {
        { "load the third", [] (PresetController& p) { p.loadAt (2); }, 2 },
        { "step forward", [] (PresetController& p) { p.step (1); }, 3 },
        { "step back past the first wraps", [] (PresetController& p) { p.setCurrentIndex (0); p.step (-1); }, count - 1 },
        { "reset to init", [] (PresetController& p) { p.resetToInit(); }, 0 },
    };
    // The cases run in order on one controller, so each starts where the last stopped. Loading 2,
    // then stepping +1, gives 3. Setting 0 and stepping -1 wraps to count - 1, which is 9 for ten
    // presets. Reset returns to 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.action);
        log.clear();
        c.run (*presets);
        EXPECT_EQ (log, std::vector<std::string> ({ "begin", "refresh", "end" }));
        EXPECT_EQ (presets->getCurrentIndex(), c.current);
    }

    // Out of range, nothing is loaded.
    log.clear();
    // count is one past the last index and -1 is before the first. Both are refused without
    // calling any hook, which leaves index 0 from the reset.
    presets->loadAt (count);
    presets->loadAt (-1);
    EXPECT_TRUE (log.empty());
    EXPECT_EQ (presets->getCurrentIndex(), 0);
}

TEST_F (PresetControllerTest, TheSelectorAndHeaderShowTheListAndTheCurrentPreset)
{
    presets->setup();
    EXPECT_TRUE (headerName.isEmpty()) << "nothing is shown while there is no selector";

    PresetSelector selector;
    // Pointing the hook at a selector makes the next load fill it with every preset, mark the
    // loaded one current and send its name to the header.
    shownIn = &selector;
    presets->loadAt (1);
    const auto& table = harrowvane::ui::presets::getFactoryPresets();
    ASSERT_EQ (selector.getEntries().size(), table.size());
    EXPECT_EQ (selector.getEntries()[1].name, table[1].name);
    EXPECT_TRUE (selector.getEntries()[1].isCurrent);
    EXPECT_EQ (selector.getCurrentName(), table[1].name);
    EXPECT_EQ (headerName, table[1].name);

    // With no current preset, the header reads "-" and no selector entry is flagged current.
    presets->setCurrentIndex (-1);
    presets->refreshSelector();
    EXPECT_EQ (headerName, "-");
    for (const auto& entry : selector.getEntries())
        EXPECT_FALSE (entry.isCurrent) << entry.name;
}

TEST_F (PresetControllerTest, SaveAsAnswersOnlyTheNewestPromptAndNothingAfterTheControllerIsGone)
{
    // A reference to the scripted services, which record each name prompt so the test can answer a
    // chosen prompt by index.
    auto& services = harrowvane::brackenmoor::scriptPresetServices (*presets);
    presets->setup();
    processor.getValueTreeState().getParameter ("loGainL")->setValueNotifyingHost (0.8f);

    presets->saveAs();
    presets->saveAs();
    ASSERT_EQ (services.prompts.size(), 2u);
    EXPECT_EQ (services.prompts[1].defaultName, "My Preset");
    EXPECT_EQ (services.prompts[0].window.getComponent(), nullptr) << "the newer prompt replaced the older";
    // Index 0 is the replaced prompt. Its "Stale" answer is never saved, which findIndex returning
    // -1 confirms below.
    services.answerPrompt (0, 1, "Stale");
    EXPECT_NE (presets->getNamePrompt(), nullptr) << "a replaced prompt's answer closes nothing";

    services.answerPrompt (1, 1, "  Kept  ");
    EXPECT_EQ (presets->getNamePrompt(), nullptr);
    const auto& library = presets->getLibrary();
    const auto current = library.getFilteredPresets().at ((size_t) presets->getCurrentIndex());
    EXPECT_EQ (current->name, "Kept") << "the saved preset is current, its name trimmed";
    EXPECT_EQ (presets->findIndex ("Stale"), -1);

    // A prompt left open when the controller goes answers into nothing (the services go with it).
    presets->saveAs();
    // A copy of the open prompt's closed callback that outlives the controller. Calling it
    // afterwards with the old window or with nullptr must not write an "After" preset file.
    auto late = services.prompts.back().closed;
    const auto* window = presets->getNamePrompt();
    presets.reset();
    late (window, 1, "After");
    late (nullptr, 1, "After");
    EXPECT_TRUE (configBase.config.folder.findChildFiles (juce::File::findFiles, true, "After*").isEmpty());
}
} // namespace
