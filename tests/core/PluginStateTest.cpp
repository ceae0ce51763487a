/*
 * Tests saving and loading the processor's state. The fixture takes a stored state tree from one
 * instance with every parameter at an extreme, and loads it into a second instance that holds
 * other non-default values. Because of that, each of the three outcomes can be told apart by the
 * values alone: nothing changed, all defaults, or the stored values with some entries repaired.
 * Each case edits a copy of the stored tree, serialises it with bytesOf and loads it through
 * restore. Other tests check raw bad input, the undo history, and what parameter listeners hear
 * during a load.
 */
#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/StateFixtures.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace
{
using namespace harrowvane::brackenmoor;
using namespace brackenmoor_test;

constexpr auto inf = std::numeric_limits<double>::infinity();

// Returns the first child whose id matches, or an invalid tree when none does. The "first"
// matters: in the duplicate-entry case, setValue edits the entry that appears first.
juce::ValueTree childWithId (const juce::ValueTree& params, const juce::String& id)
{
    for (const auto& child : params)
        if (child.getProperty ("id").toString() == id)
            return child;
    return {};
}

class PluginState : public ::testing::Test
{
protected:
    // Both instances are set before any test runs. storedValues records what a full load must
    // give, and currentValues records what an ignored load must leave.
    PluginState()
    {
        // What a host would have stored: every parameter at an extreme away from its default.
        BrackenmoorProcessor saved;
        setAwayFromDefaults (saved, 0.0f, 1.0f);
        storedValues = valuesOf (saved);
        // Tests never edit this tree directly. They load createCopy() copies of it, so every case
        // starts from the same saved state.
        stored = saved.getCore().getState();

        // The instance the state is loaded into holds other non-default values.
        setAwayFromDefaults (processor);
        currentValues = valuesOf (processor);
    }

    // Members are initialised in declaration order, so owner holds the instance before processor
    // binds to it.
    std::unique_ptr<BrackenmoorProcessor> owner = std::make_unique<BrackenmoorProcessor>();
    BrackenmoorProcessor& processor = *owner;
    const std::vector<float> defaults = defaultValues();
    std::vector<float> storedValues, currentValues;
    juce::ValueTree stored;
};

// The saved layout is a BrackenmoorState root with an int stateVersion of 1. Its one child is
// BrackenmoorParams, holding exactly numParameters entries, and each row of parameterTable can be
// found there by id.
TEST_F (PluginState, SavedTreeHoldsTheVersionAndOneParameterTree)
{
    const auto state = processor.getCore().getState();
    EXPECT_TRUE (state.hasType ("BrackenmoorState"));
    EXPECT_TRUE (state.getProperty ("stateVersion").isInt());
    EXPECT_EQ (static_cast<int> (state.getProperty ("stateVersion")), 1);
    ASSERT_EQ (state.getNumChildren(), 1);

    const auto params = state.getChild (0);
    EXPECT_TRUE (params.hasType ("BrackenmoorParams"));
    EXPECT_EQ (params.getNumChildren(), numParameters);
    for (const auto& row : parameterTable())
        EXPECT_TRUE (childWithId (params, row.id).isValid()) << row.id;
}

TEST_F (PluginState, DefaultAndChangedStatesRoundTripBetweenInstances)
{
    BrackenmoorProcessor fresh;
    juce::MemoryBlock defaultBlock;
    fresh.getStateInformation (defaultBlock);

    // A save from an untouched instance restores every parameter to its default, overwriting the
    // non-default values set by the fixture.
    restore (processor, bytesOf (defaultBlock));
    EXPECT_EQ (valuesOf (processor), defaults);

    // The earlier contents of the block are replaced, not appended to.
    juce::MemoryBlock block (100000, true);
    // These are the same extremes the fixture gave the saved instance, so after the round trip the
    // fresh instance must read storedValues.
    setAwayFromDefaults (processor, 0.0f, 1.0f);
    processor.getStateInformation (block);
    // The block was filled with 100000 zero bytes beforehand. Its size now equals the default
    // save's size, which shows the save replaced the old contents.
    EXPECT_EQ (block.getSize(), defaultBlock.getSize());

    restore (fresh, bytesOf (block));
    EXPECT_EQ (valuesOf (fresh), storedValues);
}

TEST_F (PluginState, StoredTreesRestoreAsExpected)
{
    // Each case's expected baseline: currentValues, defaults or storedValues, before the
    // per-parameter overrides are applied.
    enum class Outcome
    {
        unchanged,
        toDefaults,
        toStored
    };

    // An override is a normalised value, or nullopt for the parameter's default.
    using Overrides = std::map<juce::String, std::optional<float>>;

    // edit receives a copy of the stored tree and returns the tree to load. overrides changes
    // single parameters in the expected baseline.
    struct Case
    {
        const char* name;
        std::function<juce::ValueTree (juce::ValueTree)> edit;
        Outcome outcome;
        Overrides overrides;
    };

    // The edit goes through the child handle and changes the tree it was given. Returning that
    // tree lets case lambdas chain the call.
    auto setValue = [] (juce::ValueTree state, const char* id, const juce::var& value) {
        childWithId (state.getChild (0), id).setProperty ("value", value, nullptr);
        return state;
    };

    // Bad values (non-finite numbers, or text that does not parse as a finite number) fall back to
    // the parameter's default. Finite text is parsed, and out-of-range numbers are clamped, so 7.5
    // becomes 1.0. stateVersion is ignored. A parameter tree that is not the first child, or that
    // has no entry with an id, leads to all defaults. A root whose type differs, even only in
    // letter case, changes nothing.
    const Case cases[] {
        { "as saved", [] (auto s) { return s; }, Outcome::toStored, {} },
        { "+inf value", [&] (auto s) { return setValue (s, "midGainL", inf); }, Outcome::toStored, { { "midGainL", std::nullopt } } },
        { "NaN value", [&] (auto s) { return setValue (s, "loFreqR", std::numeric_limits<double>::quiet_NaN()); }, Outcome::toStored, { { "loFreqR", std::nullopt } } },
        { "value text nan", [&] (auto s) { return setValue (s, "hiGainL", "nan"); }, Outcome::toStored, { { "hiGainL", std::nullopt } } },
        { "value text -inf", [&] (auto s) { return setValue (s, "hiGainL", "-inf"); }, Outcome::toStored, { { "hiGainL", std::nullopt } } },
        { "value text finite", [&] (auto s) { return setValue (s, "hiGainL", "0.625"); }, Outcome::toStored, { { "hiGainL", 0.625f } } },
        { "value out of range", [&] (auto s) { return setValue (s, "character", 7.5); }, Outcome::toStored, { { "character", 1.0f } } },
        { "duplicate entries, first wins",
          [&] (auto s) {
              // The first entry gets 0.2. Its copy carries 0.9 and is appended after it, so the
              // expected 0.2 shows that the earlier entry wins.
              setValue (s, "loGainL", 0.2);
              auto second = childWithId (s.getChild (0), "loGainL").createCopy();
              second.setProperty ("value", 0.9, nullptr);
              s.getChild (0).appendChild (second, nullptr);
              return s;
          },
          Outcome::toStored,
          { { "loGainL", 0.2f } } },
        { "stateVersion 7", [] (auto s) { s.setProperty ("stateVersion", 7, nullptr); return s; }, Outcome::toStored, {} },
        { "no stateVersion", [] (auto s) { s.removeProperty ("stateVersion", nullptr); return s; }, Outcome::toStored, {} },
        { "entry missing",
          [] (auto s) {
              // With the entry gone, only hiGainR returns to its default; every other parameter
              // keeps its stored value.
              s.getChild (0).removeChild (childWithId (s.getChild (0), "hiGainR"), nullptr);
              return s;
          },
          Outcome::toStored,
          { { "hiGainR", std::nullopt } } },
        { "entry without value",
          [] (auto s) {
              // The entry keeps its id but has no value, which counts the same as a missing entry.
              childWithId (s.getChild (0), "bypass").removeProperty ("value", nullptr);
              return s;
          },
          Outcome::toStored,
          { { "bypass", std::nullopt } } },
        { "parameter tree type in other letter case",
          [] (auto s) {
              // The parameter tree's type is matched without regard to case, unlike the root's
              // type in the last case.
              juce::ValueTree renamed ("brackenmoorPARAMS");
              renamed.copyPropertiesAndChildrenFrom (s.getChild (0), nullptr);
              s.removeAllChildren (nullptr);
              s.appendChild (renamed, nullptr);
              return s;
          },
          Outcome::toStored,
          {} },
        { "parameter tree as second child",
          [] (auto s) {
              // Inserting at index 0 pushes the parameter tree to index 1. Only the first child is
              // looked at, so the load resets to defaults.
              s.addChild (juce::ValueTree ("Other"), 0, nullptr);
              return s;
          },
          Outcome::toDefaults,
          {} },
        { "no child", [] (auto s) { s.removeAllChildren (nullptr); return s; }, Outcome::toDefaults, {} },
        { "first child of another type",
          [] (auto s) {
              // The entries are kept but the type is wrong, so they are not read at all.
              juce::ValueTree other ("Params");
              other.copyPropertiesAndChildrenFrom (s.getChild (0), nullptr);
              s.removeAllChildren (nullptr);
              s.appendChild (other, nullptr);
              return s;
          },
          Outcome::toDefaults,
          {} },
        { "no entry carries an id",
          [] (auto s) {
              // child is a handle to the shared node, so removing the property edits the tree that
              // is returned.
              for (auto child : s.getChild (0))
                  child.removeProperty ("id", nullptr);
              return s;
          },
          Outcome::toDefaults,
          {} },
        { "bare parameter tree", [] (auto s) { return s.getChild (0).createCopy(); }, Outcome::unchanged, {} },
        { "root of another type",
          [] (auto s) {
              // Every property and child is kept. Only the root type differs, and that alone makes
              // the load change nothing.
              juce::ValueTree other ("SomethingElse");
              other.copyPropertiesAndChildrenFrom (s, nullptr);
              return other;
          },
          Outcome::unchanged,
          {} },
        { "root type in other letter case",
          [] (auto s) {
              // The root type is compared with exact case, so this lower-case form is refused.
              juce::ValueTree other ("brackenmoorstate");
              other.copyPropertiesAndChildrenFrom (s, nullptr);
              return other;
          },
          Outcome::unchanged,
          {} },
    };

    for (const auto& c : cases)
    {
        // Reset before each case and confirm currentValues holds. An unchanged outcome must then
        // read exactly those values, not values left over by the previous case.
        setAwayFromDefaults (processor);
        ASSERT_EQ (valuesOf (processor), currentValues);

        // A deep copy is needed: without it, the edits would change stored for the cases that
        // follow.
        restore (processor, bytesOf (c.edit (stored.createCopy())));

        auto expected = c.outcome == Outcome::unchanged ? currentValues : c.outcome == Outcome::toDefaults ? defaults
                                                                                                           : storedValues;
        // nullopt means the parameter's default. For example, "+inf value" expects midGainL at its
        // default and every other parameter at its stored value.
        for (const auto& [id, value] : c.overrides)
        {
            // A negative index means the id in a case does not name a parameter, and the check
            // stops the case there.
            const auto index = parameterIndex (processor, id);
            ASSERT_GE (index, 0) << id;
            expected[(size_t) index] = value.has_value() ? *value : defaults[(size_t) index];
        }

        const auto actual = valuesOf (processor);
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_FLOAT_EQ (actual[i], expected[i]) << c.name << ": " << parameterTable()[i].id;
    }
}

TEST_F (PluginState, UnusableBytesChangeNothing)
{
    const auto valid = bytesOf (stored);
    const std::vector<std::uint8_t> garbage { 0xde, 0xad, 0xbe, 0xef, 0x00, 0x13, 0x37 };
    // Half of a valid blob: its beginning reads like a real state, but the data stops partway.
    const std::vector<std::uint8_t> cutShort (valid.begin(), valid.begin() + (long) valid.size() / 2);

    // A null pointer with a size, a zero size, a negative size, random bytes, a cut blob and a
    // single zero byte must all leave the values as they were.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (valid.data(), 0);
    processor.setStateInformation (valid.data(), -1);
    restore (processor, garbage);
    restore (processor, cutShort);
    restore (processor, { 0 });

    EXPECT_EQ (valuesOf (processor), currentValues);
}

// A valid load clears both undo and redo. Bytes that cannot be read leave the history as it was.
TEST_F (PluginState, RestoringEmptiesTheUndoHistoryAndUnreadableDataKeepsIt)
{
    auto& undo = processor.getUndoManager();
    auto* parameter = processor.getParameters()[ParameterIndex::midGainR];

    // A full gesture inside a new transaction, so that the change can become an undoable step.
    undo.beginNewTransaction();
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (0.9f);
    parameter->endChangeGesture();
    // The framework writes parameter changes into its tree, and so into the history, on a timer.
    ASSERT_TRUE (harrowvane::testing::pumpUntil ([&] { return undo.canUndo(); }, 2000));

    // Three bytes that cannot be read as a state: the earlier step must still be undoable.
    restore (processor, { 1, 2, 3 });
    EXPECT_TRUE (undo.canUndo());

    // The fixture's stored tree is a valid state, and loading it empties the history.
    restore (processor, bytesOf (stored));
    EXPECT_FALSE (undo.canUndo());
    EXPECT_FALSE (undo.canRedo());
}

TEST_F (PluginState, ParameterListenersHearTheRestoredValues)
{
    // Counts value-change callbacks. Gesture callbacks are required by the interface but are not
    // counted.
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++changes; }
        void parameterGestureChanged (int, bool) override {}
        int changes = 0;
    } counter;

    auto* parameter = processor.getParameters()[ParameterIndex::loGainR];
    parameter->addListener (&counter);
    // The listener is attached only around the load, so it counts only the changes the load makes.
    restore (processor, bytesOf (stored));
    parameter->removeListener (&counter);

    EXPECT_GT (counter.changes, 0);
    // The listener fired, and the parameter ends at its stored value, not just at some changed
    // value.
    EXPECT_FLOAT_EQ (parameter->getValue(), storedValues[ParameterIndex::loGainR]);
}
} // namespace
