#include <gtest/gtest.h>

#include "core/BoundedTreeReader.h"
#include "support/StateFixtures.h"

#include <cstdint>
#include <vector>

namespace
{
using namespace harrowvane::brackenmoor;

std::vector<std::uint8_t> streamOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    const auto* bytes = static_cast<const std::uint8_t*> (out.getData());
    return { bytes, bytes + out.getDataSize() };
}

juce::ValueTree read (const std::vector<std::uint8_t>& bytes)
{
    return readBoundedValueTree (bytes.data(), bytes.size());
}

juce::ValueTree sampleState()
{
    juce::ValueTree params ("BrackenmoorParams");
    for (const auto* id : { "loGainL", "midFreqR", "bypass" })
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", 0.25, nullptr);
        params.appendChild (child, nullptr);
    }

    juce::ValueTree state ("BrackenmoorState");
    state.setProperty ("stateVersion", 1, nullptr);
    state.setProperty ("text", "h\xc3\xa9llo", nullptr);
    state.setProperty ("big", (juce::int64) 1 << 40, nullptr);
    state.setProperty ("flag", true, nullptr);
    state.setProperty ("list", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0 } }, nullptr);
    state.setProperty ("blob", juce::MemoryBlock ("abc", 3), nullptr);
    state.appendChild (params, nullptr);
    return state;
}

// A stream of `depth` trees each holding the next as its only child.
std::vector<std::uint8_t> nestedStream (int depth)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < depth; ++i)
        bytes.insert (bytes.end(), { 'N', 0, 0, 1, 1 }); // type "N", no properties, one child
    bytes.insert (bytes.end(), { 'N', 0, 0, 0 });
    return bytes;
}

TEST (BoundedTreeReader, ReadsWhatTheFrameworkWritesWithEveryValueType)
{
    const auto state = sampleState();
    auto bytes = streamOf (state);
    EXPECT_TRUE (read (bytes).isEquivalentTo (state));

    // A trailer after the tree (the way a plug-in client may append its own data) is ignored.
    bytes.insert (bytes.end(), { 1, 2, 3, 0xff });
    EXPECT_TRUE (read (bytes).isEquivalentTo (state));
}

TEST (BoundedTreeReader, RefusesDataTheFrameworkReaderWouldTrust)
{
    // Type "T", one property "p" whose value is declared as a 2 GB binary block.
    const std::vector<std::uint8_t> hugeBinary { 'T', 0, 1, 1, 'p', 0, 4, 0xff, 0xff, 0xff, 0x7f, 8, 0 };
    // Type "T", no properties, 0x7fffffff children declared (the reader would reserve them all).
    const std::vector<std::uint8_t> hugeChildCount { 'T', 0, 0, 4, 0xff, 0xff, 0xff, 0x7f };
    // A property count of the most negative int (its negation overflows).
    const std::vector<std::uint8_t> minimumInt { 'T', 0, 0x84, 0, 0, 0, 0x80, 0 };
    // A string value without its terminator.
    const std::vector<std::uint8_t> unterminated { 'T', 0, 1, 1, 'p', 0, 3, 5, 0xf0, 0x9f, 0 };
    // An array value declaring a million elements in a few bytes.
    const std::vector<std::uint8_t> hugeArray { 'T', 0, 1, 1, 'p', 0, 5, 7, 3, 0x40, 0x42, 0x0f, 0 };

    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };

    const Case cases[] {
        { "empty type", { 0, 0, 0 } },
        { "type without terminator", { 'B', 'r', 'k' } },
        { "cut after type", { 'T', 0 } },
        { "property count beyond the data", { 'T', 0, 1, 9, 'p', 0, 0, 0 } },
        { "empty property name", { 'T', 0, 1, 1, 0, 0, 0 } },
        { "negative child count", { 'T', 0, 0, 0x81, 1 } },
        { "compressed int wider than four bytes", { 'T', 0, 5, 1, 1, 1, 1, 1, 0 } },
        { "huge binary", hugeBinary },
        { "huge child count", hugeChildCount },
        { "most negative int", minimumInt },
        { "string without terminator", unterminated },
        { "huge array", hugeArray },
        { "nested too deeply", nestedStream (BoundedTreeLimits::maxDepth + 1) },
        { "nested far too deeply", nestedStream (1000000) },
    };

    for (const auto& c : cases)
        EXPECT_FALSE (read (c.bytes).isValid()) << c.name;

    EXPECT_FALSE (readBoundedValueTree (nullptr, 10).isValid());
    EXPECT_FALSE (readBoundedValueTree (hugeBinary.data(), 0).isValid());
}

TEST (BoundedTreeReader, AcceptsNestingAndCountsUpToTheLimits)
{
    EXPECT_TRUE (read (nestedStream (BoundedTreeLimits::maxDepth)).isValid());

    juce::ValueTree wide ("W");
    for (int i = 0; i < BoundedTreeLimits::maxNodes - 1; ++i)
        wide.appendChild (juce::ValueTree ("C"), nullptr);
    EXPECT_TRUE (read (streamOf (wide)).isEquivalentTo (wide));

    wide.appendChild (juce::ValueTree ("C"), nullptr);
    EXPECT_FALSE (read (streamOf (wide)).isValid());

    juce::ValueTree manyProperties ("P");
    for (int i = 0; i < BoundedTreeLimits::maxPropertiesPerNode; ++i)
        manyProperties.setProperty ("p" + juce::String (i), i, nullptr);
    EXPECT_TRUE (read (streamOf (manyProperties)).isEquivalentTo (manyProperties));

    manyProperties.setProperty ("oneMore", 0, nullptr);
    EXPECT_FALSE (read (streamOf (manyProperties)).isValid());
}

TEST (BoundedTreeReader, BoundsArrayElementsAndValuesInTheWholeStream)
{
    using brackenmoor_test::arrayAmplifiedState;
    constexpr auto perArray = (std::uint32_t) BoundedTreeLimits::maxArrayElements;

    const auto atLimit = read (arrayAmplifiedState ({ perArray }));
    ASSERT_TRUE (atLimit.isValid());
    EXPECT_EQ ((std::uint32_t) atLimit.getProperty ("a0").getArray()->size(), perArray);
    EXPECT_FALSE (read (arrayAmplifiedState ({ perArray + 1 })).isValid());

    // Arrays each within their limit, but too many values in all.
    const auto arraysWithinTotal = (size_t) BoundedTreeLimits::maxValues / (perArray + 1);
    EXPECT_TRUE (read (arrayAmplifiedState (std::vector<std::uint32_t> (arraysWithinTotal, perArray))).isValid());
    EXPECT_FALSE (read (arrayAmplifiedState (std::vector<std::uint32_t> (arraysWithinTotal + 1, perArray))).isValid());

    // The amplified state: 15 MiB of one-byte elements, which the framework would turn into
    // hundreds of MiB of values, is refused by the check alone.
    const auto amplified = arrayAmplifiedState ({ 15u << 20 });
    EXPECT_FALSE (isBoundedTreeStream (amplified.data(), amplified.size()));
}

TEST (BoundedTreeReader, TypesAndPropertyNamesMustBeWellFormedUtf8)
{
    // A tree "T" with a child whose type, or whose one property's name, is the given text.
    const auto withChildType = [] (const std::string& type) {
        std::vector<std::uint8_t> bytes { 'T', 0, 0, 1, 1 };
        bytes.insert (bytes.end(), type.begin(), type.end());
        bytes.insert (bytes.end(), { 0, 0, 0 });
        return bytes;
    };
    const auto withPropertyName = [] (const std::string& name) {
        std::vector<std::uint8_t> bytes { 'T', 0, 1, 1 };
        bytes.insert (bytes.end(), name.begin(), name.end());
        bytes.insert (bytes.end(), { 0, 1, 1, 2, 0 }); // the value: 1 byte, true; no children
        return bytes;
    };

    struct Case
    {
        const char* what;
        std::string text;
        bool wellFormed;
    };

    const Case cases[] {
        { "ASCII", "PARAM", true },
        { "two-byte letter", "P\xc3\xa9RAM", true },
        { "three-byte sign", "P\xe2\x82\xac", true },
        { "four-byte symbol", "P\xf0\x9d\x84\x9e", true },
        { "highest code point", "P\xf4\x8f\xbf\xbf", true },
        { "stray continuation byte", "P\x80RAM", false },
        { "lead byte at the end", "PARA\xc3", false },
        { "lead byte before ASCII", "P\xc3RAM", false },
        { "three-byte form cut short", "P\xe2\x82", false },
        { "overlong zero", "P\xc0\x80", false },
        { "overlong two-byte form", "P\xc1\xbf", false },
        { "overlong three-byte form", "P\xe0\x80\xaf", false },
        { "overlong four-byte form", "P\xf0\x8f\xbf\xbf", false },
        { "surrogate", "P\xed\xa0\x80", false },
        { "above U+10FFFF", "P\xf4\x90\x80\x80", false },
        { "five-byte lead", "P\xf8\x88\x80\x80\x80", false },
        { "byte 0xff", "\xff", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto asType = read (withChildType (c.text));
        const auto asName = read (withPropertyName (c.text));
        EXPECT_EQ (asType.isValid(), c.wellFormed);
        EXPECT_EQ (asName.isValid(), c.wellFormed);

        // What is accepted is written back as it was read.
        if (c.wellFormed)
        {
            EXPECT_EQ (streamOf (asType), withChildType (c.text));
            EXPECT_EQ (streamOf (asName), withPropertyName (c.text));
        }
    }

    // A string value with such a byte is written back cut at it but with a length that matches,
    // so it cannot spoil a later save: values are left to the framework.
    const std::vector<std::uint8_t> oddValue { 'T', 0, 1, 1, 'p', 0, 1, 4, 5, 'a', 0x80, 0, 0 };
    EXPECT_TRUE (read (oddValue).isValid());
}

TEST (BoundedTreeReader, EveryTruncationOfAValidStreamIsRefused)
{
    const auto bytes = streamOf (sampleState());
    for (std::size_t size = 1; size < bytes.size(); ++size)
        EXPECT_FALSE (readBoundedValueTree (bytes.data(), size).isValid()) << size;
}
} // namespace
