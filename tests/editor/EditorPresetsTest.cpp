/*
 * Checks the preset list and loading apart from the file actions: what a fresh editor shows, what
 * each factory preset sets, a user preset's round trip down to the rendered audio, which entry
 * becomes current when names repeat, stepping with wrap-around, reset to init, unreadable user
 * files, undo steps and how the header strip shows names. Tests load through the selector's
 * callbacks (onLoad, onNext, onPrevious, onInit) and read back through the fixture's value,
 * allValues, listed and currentName helpers. The render helper gives a repeatable audio
 * fingerprint because it prepares the processor afresh and reseeds its noise on every call.
 */
#include "EditorPresetsFixture.h"

#include "presets/FactoryPreset.h"
#include "support/ImageProbe.h"

#include <functional>
#include <map>

namespace
{
using namespace editor_presets_test;
namespace presets = harrowvane::ui::presets;

// The first factory entry's name, the one a fresh editor and a reset show.
const juce::String initName ("---- init ----");

/** Normalised defaults of every ranged parameter, by id. */
std::map<juce::String, float> defaults (BrackenmoorProcessor& processor)
{
    // Only ranged parameters have a default value here; the dynamic_cast skips any other kind.
    std::map<juce::String, float> values;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values[ranged->getParameterID()] = ranged->getDefaultValue();
    return values;
}

/** Output of a fixed noise signal through the processor, from a fresh prepare. */
std::vector<float> render (BrackenmoorProcessor& processor)
{
    // 32 blocks of 256 on two channels give 32 x 2 x 256 = 16384 output samples, each block's left
    // then right appended in turn.
    constexpr int blockSize = 256;
    processor.prepareToPlay (48000.0, blockSize);
    juce::Random random (7);
    juce::MidiBuffer midi;
    std::vector<float> out;

    for (int block = 0; block < 32; ++block)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, random.nextFloat() * 0.5f - 0.25f);
        processor.processBlock (buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            out.insert (out.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);
    }

    processor.releaseResources();
    return out;
}

// The host restores a state with loGainL at 0.9 and a new editor opens: init is shown as current,
// but nothing is loaded.
TEST_F (EditorPresetsTest, AFreshEditorShowsInitWhateverTheHostRestored)
{
    setValue ("loGainL", 0.9f);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    openEditor();

    EXPECT_EQ (editor->getPresets().getCurrentIndex(), 0);
    EXPECT_EQ (currentName(), initName);
    EXPECT_EQ (selector().displayText(), "01  " + initName);
    // Only the factory entries are listed, in table order, each with source 1.
    EXPECT_EQ (selector().getPresetCount(), (int) presets::getFactoryPresets().size());
    for (size_t i = 0; i < presets::getFactoryPresets().size(); ++i)
        EXPECT_EQ (listed()[i], std::make_pair (presets::getFactoryPresets()[i].name, 1));
    EXPECT_FLOAT_EQ (value ("loGainL"), 0.9f) << "opening the editor loads nothing";
}

// Every parameter goes to 0.37 first, so a value the preset leaves unset must come back as its
// default; link and msMode are then set so the load can be seen keeping them.
TEST_F (EditorPresetsTest, EveryFactoryPresetSetsDefaultsThenItsValuesAndKeepsLinkAndMode)
{
    const auto& table = presets::getFactoryPresets();

    for (size_t i = 0; i < table.size(); ++i)
    {
        SCOPED_TRACE (table[i].name);
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (0.37f); // every parameter away from its default
        setValue ("link", 0.0f);
        setValue ("msMode", 1.0f);

        // Factory entries come first in the list, so list position i is table entry i.
        selector().onLoad ((int) i);

        auto expected = defaults (processor);
        for (const auto& v : table[i].values)
            expected[v.parameterId] = v.normalizedValue;
        // These two override the table and the defaults: the load keeps them as they were set.
        expected["link"] = 0.0f;
        expected["msMode"] = 1.0f;

        for (const auto& [id, normalised] : expected)
            EXPECT_NEAR (value (id.toRawUTF8()), normalised, 1.0e-6f) << id;
        EXPECT_EQ (editor->getPresets().getCurrentIndex(), (int) i);
        EXPECT_EQ (currentName(), table[i].name);
    }
}

TEST_F (EditorPresetsTest, UserPresetRoundTripGivesTheSameParametersAndTheSameSound)
{
    setValue ("loGainL", 0.8f);
    setValue ("hiFreqR", 0.3f);
    setValue ("character", 0.65f);
    setValue ("bbMidL", 1.0f);
    setValue ("outGain2", 0.4f);
    const auto saved = allValues();
    // The sound is captured before saving, with the same parameters the preset stores.
    const auto sound = render (processor);
    saveAs ("Round Trip");

    editor->onInitPreset();
    ASSERT_NE (allValues(), saved);
    // Reopening rebuilds the list from the file on disk, not from what the previous editor held.
    openEditor(); // the list read back from the file on disk

    const auto position = indexOf ("Round Trip", 2);
    ASSERT_GE (position, 0);
    selector().onLoad (position);

    EXPECT_EQ (allValues(), saved);
    EXPECT_EQ (render (processor), sound);
    EXPECT_EQ (editor->getPresets().getCurrentIndex(), position);
    EXPECT_EQ (currentName(), "Round Trip");
    // The load leaves no undo step behind.
    EXPECT_FALSE (processor.getUndoManager().canUndo()) << "a user preset replaces the state and its history";
}

TEST_F (EditorPresetsTest, TheLoadedEntryBecomesCurrentEvenWhenAnotherHasItsName)
{
    setValue ("loGainL", 0.7f);
    // A user Flat and the factory Flat share one name but differ in loGainL, 0.7 against 0.5.
    saveAs ("Flat"); // a user preset under a factory name
    setValue ("loGainL", 0.6f);
    // Twin and Twin 2 are two files whose name attributes are both Twin and which differ only in
    // description, so two user entries share the name Twin.
    editor->savePresetFile ("Twin", "first");
    setValue ("loGainL", 0.2f);
    const juce::String twin (preset_test::readBytes (presetFile ("Twin")));
    preset_test::writeBytes (presetFile ("Twin 2"), twin.replace ("first", "second").toStdString());
    editor->setupPresets();

    struct Case
    {
        juce::String name;
        int source, occurrence;
        float loGainL;
    };
    for (const auto& c : { Case { "Flat", 2, 0, 0.7f }, Case { "Flat", 1, 0, 0.5f }, Case { "Twin", 2, 1, 0.6f }, Case { "Twin", 2, 0, 0.6f } })
    {
        SCOPED_TRACE (c.name + " " + juce::String (c.source) + " " + juce::String (c.occurrence));
        int position = -1;
        // Finds the occurrence-th entry with this name and source; seen counts matches, so
        // occurrence 1 of Twin is the second listed Twin.
        for (int i = 0, seen = 0; i < (int) listed().size(); ++i)
            if (listed()[(size_t) i] == std::make_pair (c.name, c.source) && seen++ == c.occurrence)
                position = i;
        ASSERT_GE (position, 0);

        selector().onLoad (position);
        EXPECT_EQ (editor->getPresets().getCurrentIndex(), position);
        EXPECT_NEAR (value ("loGainL"), c.loGainL, 1.0e-6f);
        // The current mark follows the position loaded, not the first entry with that name.
        EXPECT_TRUE (selector().getEntries()[(size_t) position].isCurrent);
    }
}

TEST_F (EditorPresetsTest, StepsWrapAtBothEndsAndStartAtTheFirstWithoutACurrentPreset)
{
    saveAs ("User One");
    const auto count = (int) listed().size();
    // Eight entries: seven factory presets plus the one user preset.
    ASSERT_EQ (count, 8);

    struct Case
    {
        int from, delta, expected;
    };
    // From 0 back wraps to 7, from 7 forward wraps to 0, and with no current preset (-1) either
    // direction lands on 0.
    for (const auto& c : { Case { 0, -1, count - 1 }, Case { count - 1, +1, 0 }, Case { 3, +1, 4 }, Case { 3, -1, 2 }, Case { -1, -1, 0 }, Case { -1, +1, 0 } })
    {
        SCOPED_TRACE (juce::String (c.from) + " " + juce::String (c.delta));
        editor->getPresets().setCurrentIndex (c.from);
        (c.delta < 0 ? selector().onPrevious : selector().onNext)();
        EXPECT_EQ (editor->getPresets().getCurrentIndex(), c.expected);
        EXPECT_EQ (currentName(), listed()[(size_t) c.expected].first);
    }
}

TEST_F (EditorPresetsTest, ResetToInitReturnsEveryParameterIncludingLinkModeAndBypass)
{
    // A factory entry is loaded first, so the reset is a real change.
    selector().onLoad (3);
    // link goes to 0 and the others to 1.
    for (const auto* id : { "link", "msMode", "bypass", "loGainL", "character" })
        setValue (id, juce::String (id) == "link" ? 0.0f : 1.0f);

    selector().onInit();

    for (const auto& [id, normalised] : defaults (processor))
        EXPECT_FLOAT_EQ (value (id.toRawUTF8()), normalised) << id;
    EXPECT_EQ (editor->getPresets().getCurrentIndex(), 0);
    EXPECT_EQ (currentName(), initName);
}

TEST_F (EditorPresetsTest, AUserPresetThatCannotBeReadChangesNothing)
{
    // Two roots that parse, one with no BrackenmoorParams and one with another child; loading
    // either must change nothing and keep entry 3 current.
    const std::string root = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BrackenmoorPreset name=\"";
    preset_test::writeBytes (presetFile ("No Params"), root + "No Params\"/>");
    preset_test::writeBytes (presetFile ("Foreign Params"), root + "Foreign Params\"><OtherTree/></BrackenmoorPreset>");
    editor->setupPresets();
    selector().onLoad (3);
    setValue ("loGainL", 0.9f);
    const auto before = allValues();

    for (const auto* name : { "No Params", "Foreign Params" })
    {
        SCOPED_TRACE (name);
        selector().onLoad (indexOf (name, 2));
        EXPECT_EQ (allValues(), before);
        EXPECT_EQ (editor->getPresets().getCurrentIndex(), 3);
    }
}

TEST_F (EditorPresetsTest, EachLoadAndResetIsOneUndoStep)
{
    // A gesture of its own, so the history holds one step before the presets are saved and loaded.
    editor->beginHistoryGesture();
    setValue ("loGainL", 0.9f);
    editor->endHistoryGesture();
    ASSERT_TRUE (editor->canUndo());

    saveAs ("Undo Me");
    setValue ("loGainL", 0.1f);

    // Each step must change something: next from the last user preset would wrap round to init
    // itself, and next from init reaches the flat factory preset.
    int step = 0;
    // Four changes: factory entry 4, next (to 5), the user preset and init. Each must add exactly
    // one undo step that restores the values, and redo puts the change back for the next case.
    for (const auto& load : std::vector<std::function<void()>> { [this] { selector().onLoad (4); },
                                                                 [this] { selector().onNext(); },
                                                                 [this] { selector().onLoad (indexOf ("Undo Me", 2)); },
                                                                 [this] { selector().onInit(); } })
    {
        SCOPED_TRACE (step++);
        const auto before = allValues();
        const auto steps = editor->getHistory().getUndoSteps().size();
        load();
        ASSERT_NE (allValues(), before);
        EXPECT_EQ (editor->getHistory().getUndoSteps().size(), steps + 1);
        editor->onUndo();
        EXPECT_EQ (allValues(), before);
        editor->onRedo();
    }
}
} // namespace

namespace
{
TEST_F (EditorPresetsTest, TheHeaderShowsTheLoadedPresetsNumberAndName)
{
    setValue ("loGainL", 0.8f);
    saveAs ("Late Night Master");
    selector().onLoad (indexOf ("Late Night Master", 2));
    // A fixed size, so the probe image and the name area come out the same on every run.
    editor->setSize (1672, 951);

    const auto image = harrowvane::testing::renderComponent (*editor, juce::Colours::black);
    auto& header = editor->getScaffold()->getHeaderBar();
    harrowvane::testing::saveProbeImage (image.getClippedImage (editor->getLocalArea (&header, header.getLocalBounds())),
                                         "editor_header_user_preset_loaded.png");

    // The strip numbers from 1: seven factory entries come first, so this user preset at position
    // 7 shows as 08.
    EXPECT_EQ (selector().displayText(), "08  Late Night Master");
    const auto nameArea = editor->getLocalArea (&selector(), selector().getNameArea());
    // Pixels inside the name area, inset by 4, must differ from the given colour, so the name was
    // drawn at all.
    EXPECT_TRUE (harrowvane::testing::areaHasPixelsOtherThan (image, nameArea.reduced (4), juce::Colour (0xFF07090B), 40));
}
} // namespace

namespace
{
// The strip sets a long name smaller before it cuts it: every factory name, with its number,
// is shown whole, at no less than the floor size.
TEST_F (EditorPresetsTest, EveryFactoryPresetsNameIsShownWhole)
{
    const auto& factory = harrowvane::ui::presets::getFactoryPresets();
    // Text is measured against the name area's width less 12.
    const auto width = (float) selector().getNameArea().getWidth() - 12.0f;

    for (const auto& preset : factory)
    {
        selector().onLoad (indexOf (preset.name, 1));
        const auto text = selector().displayText();
        ASSERT_TRUE (text.endsWith (preset.name)) << text;
        // fittedNameFont chooses the size; the whole text must fit the width and its height must
        // not fall below minimumNameTextSize.
        const auto font = selector().fittedNameFont (text, width);
        EXPECT_LE (font.getStringWidthFloat (text), width) << text;
        EXPECT_GE (font.getHeight(), selector().minimumNameTextSize) << text;
    }

    // A name too long for any size is set at the floor size and cut.
    const juce::String longName ("01  A preset name far too long for the header strip");
    // Too long even at the floor size, so the font stays at that floor.
    EXPECT_FLOAT_EQ (selector().fittedNameFont (longName, width).getHeight(), selector().minimumNameTextSize);
}
} // namespace
