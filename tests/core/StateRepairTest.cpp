/*
 * Tests two in-place repairs on a parameter ValueTree. repairNonFiniteValues turns infinite or NaN
 * values of known parameters, including number texts, into the parameter's default.
 * removeDuplicateParameters keeps only the first PARAM entry for each known id. Each test builds a
 * tree with the param and paramsWith helpers, runs one repair and reads the children back. Both
 * repairs also reach nested nodes.
 */
#include <gtest/gtest.h>

#include "core/StateRepair.h"

#include <limits>

namespace state_repair_test
{
namespace
{
using namespace harrowvane::brackenmoor;

// Builds one PARAM node with an id and a value, the shape both repairs look for; the value keeps
// its type, so a string stays a string.
juce::ValueTree param (const juce::String& id, const juce::var& value)
{
    juce::ValueTree child ("PARAM");
    child.setProperty ("id", id, nullptr);
    child.setProperty ("value", value, nullptr);
    return child;
}

// Appends the children in list order, which the duplicate test relies on when it checks which
// entry survives.
juce::ValueTree paramsWith (std::initializer_list<juce::ValueTree> children)
{
    juce::ValueTree tree ("BrackenmoorParams");
    for (auto child : children)
        tree.appendChild (child, nullptr);
    return tree;
}

constexpr auto inf = std::numeric_limits<double>::infinity();
constexpr auto nan = std::numeric_limits<double>::quiet_NaN();

TEST (RepairNonFiniteValues, NonFiniteNumbersAndNumberTextsBecomeTheParameterDefault)
{
    struct Case
    {
        const char* id;
        juce::var stored;
        double expected;
    };

    // Each case pairs a stored value with the default expected after repair. For example, midGainL
    // holding +inf or -inf both come back as 0.5, and texts such as "1e999" count as non-finite
    // numbers.
    const Case cases[] {
        { "midGainL", inf, 0.5 },
        { "midGainL", -inf, 0.5 },
        { "enableL", nan, 1.0 },
        { "loFreqL", juce::var ("nan"), 0.4783 }, // as a tree read from XML holds it
        { "loFreqL", juce::var ("inf"), 0.4783 },
        { "loFreqL", juce::var ("-inf"), 0.4783 },
        { "loFreqL", juce::var ("1e999"), 0.4783 },
    };

    for (const auto& c : cases)
    {
        auto tree = paramsWith ({ param (c.id, c.stored) });
        repairNonFiniteValues (tree);
        const auto repaired = tree.getChild (0).getProperty ("value");
        // The result must be a double, so a text like "nan" is replaced by a number rather than by
        // another text.
        EXPECT_TRUE (repaired.isDouble()) << c.id << " " << c.stored.toString();
        EXPECT_NEAR (static_cast<double> (repaired), c.expected, 1.0e-6) << c.id << " " << c.stored.toString();
    }
}

TEST (RepairNonFiniteValues, LeavesFiniteValuesOtherTypesAndUnknownIdsAlone)
{
    // Finite doubles, a finite number text, non-numeric text, an int and a bool must keep both
    // value and type; equalsWithSameType would catch "0.75" turned into 0.75.
    const juce::var kept[] { 0.25, juce::var ("0.75"), juce::var ("abc"), juce::var (1), juce::var (true) };

    for (const auto& value : kept)
    {
        auto tree = paramsWith ({ param ("loGainL", value) });
        repairNonFiniteValues (tree);
        EXPECT_TRUE (tree.getChild (0).getProperty ("value").equalsWithSameType (value)) << value.toString();
    }

    // An id that is no parameter, and a PARAM with no id, have no default to fall back on, so
    // their infinite values stay as they are.
    auto unknown = paramsWith ({ param ("notAParameter", inf) });
    juce::ValueTree noId ("PARAM");
    noId.setProperty ("value", inf, nullptr);
    unknown.appendChild (noId, nullptr);
    repairNonFiniteValues (unknown);
    EXPECT_EQ (static_cast<double> (unknown.getChild (0).getProperty ("value")), inf);
    EXPECT_EQ (static_cast<double> (unknown.getChild (1).getProperty ("value")), inf);
}

TEST (RepairNonFiniteValues, ReachesNestedNodesAndTheRootItself)
{
    // The root is itself a PARAM, so the repair must check the node passed in as well as its
    // descendants one level down.
    auto root = param ("hiGainR", nan);
    auto inner = paramsWith ({ param ("character", inf) });
    root.appendChild (inner, nullptr);

    repairNonFiniteValues (root);

    EXPECT_DOUBLE_EQ (static_cast<double> (root.getProperty ("value")), 0.5);
    EXPECT_DOUBLE_EQ (static_cast<double> (inner.getChild (0).getProperty ("value")), 0.5);
}

TEST (RemoveDuplicateParameters, FirstEntryOfEachParameterWinsAndOtherRepeatsStay)
{
    // Only the known parameter is deduplicated: of three loGainL entries the first, 0.2, stays,
    // while both "other" entries survive because "other" is no parameter.
    auto tree = paramsWith ({ param ("loGainL", 0.2), param ("other", 1), param ("loGainL", 0.9),
                              param ("other", 2), param ("midGainR", 0.3), param ("loGainL", 0.7) });
    // Two id-less nodes must both remain; a missing id is not treated as a repeated id.
    juce::ValueTree noId ("PARAM");
    tree.appendChild (noId, nullptr);
    tree.appendChild (noId.createCopy(), nullptr);

    removeDuplicateParameters (tree);

    juce::StringArray seen;
    for (const auto& child : tree)
        seen.add (child.getProperty ("id").toString() + "=" + child.getProperty ("value").toString());

    EXPECT_EQ (seen.joinIntoString (","), "loGainL=0.2,other=1,other=2,midGainR=0.3,=,=");
}

TEST (RemoveDuplicateParameters, WorksInNestedTrees)
{
    // The duplicates sit one level below the root, so the removal has to descend into children.
    auto inner = paramsWith ({ param ("bypass", 1.0), param ("bypass", 0.0) });
    juce::ValueTree root ("BrackenmoorState");
    root.appendChild (inner, nullptr);

    removeDuplicateParameters (root);

    ASSERT_EQ (inner.getNumChildren(), 1);
    EXPECT_DOUBLE_EQ (static_cast<double> (inner.getChild (0).getProperty ("value")), 1.0);
}
} // namespace
} // namespace state_repair_test
