#include <gtest/gtest.h>

#include "core/BoundedTreeReader.h"
#include "support/StateFixtures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <cstring>
#include <iostream>
#include <optional>
#include <random>

// Random, cut, bit-flipped and deeply nested state blobs through setStateInformation. Each case
// starts from non-default values and must end in exactly one of three ways: unchanged (unreadable
// data or a tree of another type), all defaults (a state without a usable parameter tree), or the
// values the blob's parameter tree names, repaired; and after every load that is accepted, the
// next save loads in another instance with the same values.
namespace
{
using namespace harrowvane::brackenmoor;
using namespace brackenmoor_test;

using Bytes = std::vector<std::uint8_t>;

class BlobMaker
{
public:
    explicit BlobMaker (std::uint32_t seed) : rng (seed) {}

    int uniform (int low, int high) { return std::uniform_int_distribution<int> (low, high) (rng); }
    bool chance (double p) { return std::bernoulli_distribution (p) (rng); }

    juce::ValueTree randomState()
    {
        static const char* rootTypes[] { "BrackenmoorState", "BrackenmoorState", "BrackenmoorState", "brackenmoorstate", "BrackenmoorParams", "X" };
        juce::ValueTree root (rootTypes[uniform (0, 5)]);

        if (chance (0.8))
            root.setProperty ("stateVersion", uniform (-3, 9), nullptr);

        if (chance (0.1))
            root.appendChild (juce::ValueTree ("Other"), nullptr);

        if (chance (0.9))
            root.appendChild (randomParameterTree(), nullptr);

        if (chance (0.2))
            root.appendChild (randomParameterTree(), nullptr);

        return root;
    }

    Bytes randomBytes()
    {
        Bytes bytes ((size_t) uniform (0, 600));
        for (auto& b : bytes)
            b = (std::uint8_t) uniform (0, 255);
        if (! bytes.empty() && chance (0.5))
            bytes[0] = 'B'; // now and then start like a real type name
        return bytes;
    }

    Bytes mutated (Bytes bytes)
    {
        if (bytes.empty())
            return bytes;

        switch (uniform (0, 4))
        {
            case 0: // cut short
                bytes.resize ((size_t) uniform (0, (int) bytes.size() - 1));
                break;

            case 1: // flip bits
                for (int n = uniform (1, 16); --n >= 0;)
                    bytes[(size_t) uniform (0, (int) bytes.size() - 1)] ^= (std::uint8_t) (1u << uniform (0, 7));
                break;

            case 2: // overwrite bytes
                for (int n = uniform (1, 8); --n >= 0;)
                    bytes[(size_t) uniform (0, (int) bytes.size() - 1)] = (std::uint8_t) uniform (0, 255);
                break;

            case 3: // a huge compressed int spliced in
            {
                const Bytes huge { 4, 0xff, 0xff, 0xff, (std::uint8_t) (chance (0.5) ? 0x7f : 0xff) };
                bytes.insert (bytes.begin() + uniform (0, (int) bytes.size()), huge.begin(), huge.end());
                break;
            }

            default: // bytes removed
            {
                const auto at = uniform (0, (int) bytes.size() - 1);
                const auto count = std::min (uniform (1, 8), (int) bytes.size() - at);
                bytes.erase (bytes.begin() + at, bytes.begin() + at + count);
                break;
            }
        }

        return bytes;
    }

    /** A state with one byte of a tree type or property name made malformed UTF-8: a stray
        continuation byte, a lead byte without its continuation, an overlong form or a surrogate. */
    Bytes malformedName (Bytes bytes)
    {
        // Where names lie: the root's type first, then every child type and property name.
        const std::string text (bytes.begin(), bytes.end());
        std::vector<std::pair<std::size_t, std::size_t>> places { { 0, text.find ('\0') } };

        for (const std::string name : { "stateVersion", "BrackenmoorParams", "PARAM", "OTHER", "id", "value" })
            for (auto at = text.find (name + '\0', 1); at != std::string::npos; at = text.find (name + '\0', at + 1))
                places.emplace_back (at, name.size());

        const auto& place = places[(std::size_t) uniform (0, (int) places.size() - 1)];
        const auto at = place.first + (std::size_t) uniform (0, (int) place.second - 1);
        static const Bytes forms[] { { 0x80 }, { 0xbf }, { 0xc3 }, { 0xe2, 0x82 }, { 0xc0, 0x80 }, { 0xed, 0xa0, 0x80 }, { 0xff } };
        const auto& form = forms[uniform (0, 6)];

        if (chance (0.5))
            bytes[at] = form[0];
        else
            bytes.insert (bytes.begin() + (std::ptrdiff_t) at, form.begin(), form.end());

        return bytes;
    }

    /** A state whose trees, or whose "p" property's arrays, nest `depth` levels. */
    Bytes deeplyNested (int depth)
    {
        Bytes bytes;
        auto append = [&bytes] (std::initializer_list<std::uint8_t> b) { bytes.insert (bytes.end(), b); };
        auto appendText = [&bytes] (const char* text) { bytes.insert (bytes.end(), text, text + std::strlen (text) + 1); };

        appendText ("BrackenmoorState");

        if (chance (0.5))
        {
            append ({ 1, 1 });
            appendText ("p");
            for (int i = 0; i < depth; ++i)
                append ({ 1, 5, 7, 1, 1 }); // an array value holding one element
            append ({ 0 });                 // the innermost element: void
            append ({ 0 });                 // no children
        }
        else
        {
            append ({ 0, 1, 1 }); // no properties, one child
            for (int i = 0; i < depth; ++i)
            {
                appendText (i == 0 ? "BrackenmoorParams" : "N");
                append ({ 0, 1, 1 });
            }
            appendText ("N");
            append ({ 0, 0 });
        }

        return bytes;
    }

    /** A state with a property holding an array of void elements, now and then nested, within
        or past the element limit; sets tooMany when the array holds more than the limit. */
    Bytes arrayAmplified (bool& tooMany)
    {
        const auto limit = BoundedTreeLimits::maxArrayElements;
        const int sizes[] { uniform (0, limit), limit, limit + 1, uniform (limit + 1, 4 * limit), uniform (1 << 16, 1 << 22) };
        const auto numElements = sizes[uniform (0, 4)];
        tooMany = numElements > limit;

        auto state = randomState();
        if (! state.hasType ("BrackenmoorState"))
            state = juce::ValueTree ("BrackenmoorState");

        auto bytes = bytesOf (juce::ValueTree (state.getType()));
        bytes.resize (bytes.size() - 2); // drop the empty property and child counts

        const auto appendCompressed = [&bytes] (std::uint32_t value) {
            bytes.push_back (4);
            for (int i = 0; i < 4; ++i)
                bytes.push_back ((std::uint8_t) (value >> (8 * i)));
        };

        const auto nesting = uniform (0, 3);
        appendCompressed (1); // one property
        bytes.insert (bytes.end(), { 'a', 0 });
        appendCompressed ((std::uint32_t) (6 * (nesting + 1) + numElements));
        for (int level = 0; level < nesting; ++level)
        {
            bytes.push_back (7);
            appendCompressed (1);
            appendCompressed ((std::uint32_t) (6 * (nesting - level) + numElements));
        }
        bytes.push_back (7);
        appendCompressed ((std::uint32_t) numElements);
        bytes.insert (bytes.end(), (size_t) numElements, 0);

        // The children of the random state, so that a usable parameter tree may follow.
        appendCompressed ((std::uint32_t) state.getNumChildren());
        for (const auto& child : state)
        {
            const auto childBytes = bytesOf (child);
            bytes.insert (bytes.end(), childBytes.begin(), childBytes.end());
        }

        return bytes;
    }

private:
    juce::var randomValue()
    {
        switch (uniform (0, 11))
        {
            case 0: return std::numeric_limits<double>::infinity();
            case 1: return -std::numeric_limits<double>::infinity();
            case 2: return std::numeric_limits<double>::quiet_NaN();
            case 3: return juce::var (chance (0.5) ? "nan" : "inf");
            case 4: return juce::var (juce::String (std::uniform_real_distribution<double> (-0.5, 1.5) (rng)));
            case 5: return juce::var ("abc");
            case 6: return uniform (-3, 3);
            case 7: return chance (0.5);
            case 8: return 1.0e300;
            default: return std::uniform_real_distribution<double> (-0.5, 1.5) (rng);
        }
    }

    juce::ValueTree randomParameterTree()
    {
        static const char* types[] { "BrackenmoorParams", "BrackenmoorParams", "BrackenmoorParams", "BRACKENMOORPARAMS", "Params" };
        juce::ValueTree params (types[uniform (0, 4)]);
        const auto& table = parameterTable();

        for (int n = uniform (0, 80); --n >= 0;)
        {
            juce::ValueTree child (chance (0.9) ? "PARAM" : "OTHER");

            if (chance (0.95))
                child.setProperty ("id", chance (0.85) ? juce::String (table[(size_t) uniform (0, numParameters - 1)].id) : juce::String ("junk"), nullptr);

            if (chance (0.9))
                child.setProperty ("value", randomValue(), nullptr);

            params.appendChild (child, nullptr);
        }

        return params;
    }

    std::mt19937 rng;
};

/** What a restored parameter tree gives one parameter: nullopt for its default. */
std::optional<float> storedValueFor (const juce::ValueTree& params, const char* id)
{
    for (const auto& child : params)
    {
        if (! child.hasProperty ("id") || child.getProperty ("id").toString() != id)
            continue;

        if (! child.hasProperty ("value"))
            return std::nullopt;

        const auto& value = child.getProperty ("value");
        if ((value.isDouble() && ! std::isfinite (static_cast<double> (value)))
            || (value.isString() && ! std::isfinite (value.toString().getDoubleValue())))
            return std::nullopt;

        return std::clamp (static_cast<float> (value), 0.0f, 1.0f);
    }

    return std::nullopt;
}

bool isUsableParameterTree (const juce::ValueTree& tree)
{
    if (! tree.isValid() || ! tree.getType().toString().equalsIgnoreCase ("BrackenmoorParams"))
        return false;

    for (const auto& child : tree)
        if (child.hasProperty ("id"))
            return true;

    return false;
}

TEST (PluginStateFuzz, EveryBlobEndsInOneOfTheThreeOutcomes)
{
    // Seeded, and bounded by a case count and a time budget, whichever ends first.
    constexpr int maxCases = 6000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);

    BlobMaker maker (0x5eedu);
    auto processor = std::make_unique<BrackenmoorProcessor>();

    // Whatever a load accepts, the next save must load elsewhere with the same values: the
    // state a host keeps in its project after such a load is that save.
    auto fresh = std::make_unique<BrackenmoorProcessor>();
    int roundTrips = 0, malformedNames = 0;
    const auto expectSaveLoadsElsewhere = [&] {
        juce::MemoryBlock saved;
        processor->getStateInformation (saved);
        const auto savedBytes = bytesOf (saved);
        ASSERT_TRUE (readBoundedValueTree (savedBytes.data(), savedBytes.size()).hasType ("BrackenmoorState"));

        setAwayFromDefaults (*fresh, 0.125f, 0.875f);
        restore (*fresh, savedBytes);
        ASSERT_EQ (valuesOf (*fresh), valuesOf (*processor));
        ++roundTrips;
    };
    const auto defaults = defaultValues();
    setAwayFromDefaults (*processor);
    const auto startValues = valuesOf (*processor);

    std::vector<float> halfSteps;
    std::vector<bool> isSwitch;
    for (auto* parameter : processor->getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto interval = ranged != nullptr ? ranged->getNormalisableRange().interval : 0.0f;
        isSwitch.push_back (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr);
        halfSteps.push_back (interval > 0.0f ? interval * 0.5f : 0.0f);
    }

    int unchanged = 0, reset = 0, applied = 0, tooManyElements = 0;
    int numCases = 0;

    for (int n = 0; n < maxCases && std::chrono::steady_clock::now() < deadline; ++n, ++numCases)
    {
        Bytes blob;
        bool overArrayLimit = false;
        bool malformed = false;
        switch (n % 7)
        {
            case 6:
                blob = maker.malformedName (bytesOf (maker.randomState()));
                malformed = true;
                break;
            case 5: blob = maker.arrayAmplified (overArrayLimit); break;
            case 0: blob = bytesOf (maker.randomState()); break;
            case 1: blob = maker.randomBytes(); break;
            case 2: blob = maker.mutated (bytesOf (maker.randomState())); break;
            case 3: blob = maker.mutated (maker.mutated (bytesOf (maker.randomState()))); break;
            default: blob = maker.deeplyNested (maker.chance (0.5) ? maker.uniform (1, 40) : maker.uniform (1000, 200000)); break;
        }

        if (valuesOf (*processor) != startValues)
            setAwayFromDefaults (*processor);

        restore (*processor, blob);
        const auto values = valuesOf (*processor);

        const auto tree = readBoundedValueTree (blob.data(), blob.size());
        SCOPED_TRACE ("case " + std::to_string (n) + ", " + std::to_string (blob.size()) + " bytes");

        if (overArrayLimit)
        {
            ASSERT_FALSE (tree.isValid()) << "an array over the element limit is refused";
            ++tooManyElements;
        }

        if (malformed)
        {
            ASSERT_FALSE (tree.isValid()) << "a malformed name is refused";
            ++malformedNames;
        }

        if (! tree.hasType ("BrackenmoorState"))
        {
            ASSERT_EQ (values, startValues);
            ++unchanged;
            continue;
        }

        const auto params = tree.getNumChildren() > 0 ? tree.getChild (0) : juce::ValueTree();
        expectSaveLoadsElsewhere();
        if (HasFatalFailure())
            return;

        if (! isUsableParameterTree (params))
        {
            ASSERT_EQ (values, defaults);
            ++reset;
            continue;
        }

        ++applied;
        for (size_t i = 0; i < values.size(); ++i)
        {
            const auto* id = parameterTable()[i].id;
            const auto stored = storedValueFor (params, id);
            ASSERT_TRUE (std::isfinite (values[i])) << id;

            if (! stored.has_value())
                ASSERT_EQ (values[i], defaults[i]) << id;
            else if (isSwitch[i])
                ASSERT_EQ (values[i], *stored >= 0.5f ? 1.0f : 0.0f) << id << " " << *stored;
            else
                ASSERT_NEAR (values[i], *stored, halfSteps[i] + 1.0e-6f) << id;
        }
    }

    // Each outcome must have been reached often enough for the loop to mean something.
    EXPECT_GT (unchanged, numCases / 10);
    EXPECT_GT (reset, numCases / 100);
    EXPECT_GT (applied, numCases / 20);
    EXPECT_GT (tooManyElements, numCases / 20);
    EXPECT_GT (malformedNames, numCases / 20);
    EXPECT_EQ (roundTrips, reset + applied);
    std::cout << "state blobs: " << numCases << " cases, " << unchanged << " unchanged (" << tooManyElements
              << " with too many array elements, " << malformedNames << " with a malformed name), " << reset
              << " reset to defaults, " << applied << " applied, " << roundTrips << " saved and loaded elsewhere\n";
}
} // namespace
