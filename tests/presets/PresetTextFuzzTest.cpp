/*
 * Feeds generated preset texts to hasSafePresetStructure and parsePresetXml, and every fiftieth
 * one as a file to readUserPreset. TextMaker builds nested elements from preset-like tags,
 * attributes, text, comments, CDATA sections and processing instructions, and it marks a text that
 * holds a construct the checks must refuse; a mutated text loses that mark. The loop requires that
 * a marked text is never listed or passed, and that a refused text never parses. It counts each
 * outcome as it goes. It runs under finishesWithin, so a hang ends the process, and it stops at a
 * case limit or a wall-clock deadline.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "presets/PresetXmlReader.h"
#include "presets/UserPresetScan.h"

#include <chrono>
#include <iostream>
#include <random>

using namespace harrowvane::ui::presets;
using namespace std::chrono_literals;

// Generated preset texts, well-formed, broken and hostile, through the checks and the parser,
// and now and then through a file in the scan. Every text must come back (the run as a whole has
// a time limit), and a processing instruction anywhere but the opening declaration, a document
// type or an undeclared entity must never reach the parser.
namespace
{
// The same seed gives the same sequence of texts, so a failing text can be produced again.
class TextMaker
{
public:
    explicit TextMaker (std::uint32_t seed) : rng (seed) {}

    // Both bounds are included.
    int uniform (int low, int high) { return std::uniform_int_distribution<int> (low, high) (rng); }
    bool chance (double p) { return std::bernoulli_distribution (p) (rng); }

    /** A text, and whether it holds a construct the checks must refuse wherever it stands; a
        mutated text may have lost it, so it is never marked. */
    std::string make (bool& mustBeRefused)
    {
        mustBeRefused = false;
        std::string text;

        // The declaration is optional, so texts both with and without one are tried.
        if (chance (0.6))
            text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

        if (chance (0.05))
        {
            // A document type with an entity declaration must be refused wherever it stands, so
            // the text is marked.
            text += "<!DOCTYPE a [<!ENTITY e \"x\">]>";
            mustBeRefused = true;
        }

        text += element (0, mustBeRefused);

        if (chance (0.3))
        {
            text = mutated (text);
            // Mutation can cut off or overwrite the marked part, so the mark is dropped; such a
            // text only has to return and, if refused, not parse.
            mustBeRefused = false;
        }

        return text;
    }

private:
    std::string element (int depth, bool& mustBeRefused)
    {
        // Includes a lower-case spelling of the root tag and a generic tag, so names other than
        // the expected ones are tried too.
        static const char* tags[] { "BrackenmoorPreset", "BrackenmoorParams", "PARAM", "a", "brackenmoorpreset" };
        const std::string tag = tags[uniform (0, 4)];
        std::string text = "<" + tag;

        // The counter suffix differs for each attribute of one element, so names such as c2 and a1
        // never repeat within it.
        for (int n = uniform (0, 3); --n >= 0;)
            text += " " + std::string (1, (char) ('a' + uniform (0, 5))) + std::to_string (n) + "=\"" + content (true, mustBeRefused) + "\"";

        // One element in five is self-closing and gets no content.
        if (chance (0.2))
            return text + "/>";

        text += ">";

        // Below depth 4 an element gets up to four children, and at depth 4 at most one, which
        // bounds both nesting and text size.
        for (int n = uniform (0, depth < 4 ? 4 : 1); --n >= 0;)
        {
            switch (uniform (0, 6))
            {
                case 0:
                // Cases 0 and 1 give a child element twice the weight of the others; at the depth
                // limit, plain content is used instead.
                case 1: text += depth < 4 ? element (depth + 1, mustBeRefused) : content (false, mustBeRefused); break;
                // An instruction inside a comment or CDATA section is not a real one, so neither
                // case marks the text.
                case 2: text += "<!--" + std::string (chance (0.5) ? "<?pi?>" : "c") + "-->"; break;
                case 3: text += "<![CDATA[<x><?y?>]]>"; break;
                case 4:
                    // A processing instruction inside an element, with or without text after it.
                    text += "<?pi" + std::string (chance (0.5) ? " data" : "") + "?>";
                    mustBeRefused = true;
                    break;
                default: text += content (false, mustBeRefused); break;
            }
        }

        return text + "</" + tag + ">";
    }

    std::string content (bool inAttribute, bool& mustBeRefused)
    {
        // The pieces include escapes, character references, raw UTF-8 bytes and a bare ">", all
        // valid in content.
        static const char* pieces[] { "x", "0.25", " ", "\r\n", "&amp;", "&lt;", "&#10;", "&#x2014;", "\xC3\xA9", ">", "hello" };
        std::string text;

        for (int n = uniform (0, 4); --n >= 0;)
            text += pieces[uniform (0, 10)];

        // Undeclared entities go only into element content, about one time in fifty, and mark the
        // text.
        if (! inAttribute && chance (0.02))
        {
            text += "&undeclared;";
            mustBeRefused = true;
        }

        return text;
    }

    std::string mutated (std::string text)
    {
        static const char* inserts[] { "<?pi?>", "<", ">", "</a>", "<a>", "&", "\"", "<!--", "?>", "]]>", "<?xml version=\"1.0\"?>" };

        switch (uniform (0, 3))
        {
            // Three kinds of damage: cut the text to a random length, overwrite bytes with values
            // 1 to 127, or insert markup fragments.
            case 0: text.resize ((size_t) uniform (0, (int) text.size())); break;
            case 1:
                for (int n = uniform (1, 4); --n >= 0;)
                    if (! text.empty())
                        text[(size_t) uniform (0, (int) text.size() - 1)] = (char) uniform (1, 127);
                break;
            default:
                for (int n = uniform (1, 3); --n >= 0;)
                    text.insert ((size_t) uniform (0, (int) text.size()), inserts[uniform (0, 10)]);
                break;
        }

        return text;
    }

    std::mt19937 rng;
};

} // namespace

TEST (PresetTextFuzz, EveryTextReturnsAndNothingUnboundedReachesTheParser)
{
    // The outer 120 s limit catches a hang; the inner 10 s deadline normally ends the loop well
    // before it.
    preset_test::finishesWithin (120s, "the preset text fuzz loop", [] {
        constexpr int maxCases = 200000;
        const auto deadline = std::chrono::steady_clock::now() + 10s;

        TextMaker maker (0x9e3779b9u);
        preset_test::TemporaryFolder temp;
        const auto file = temp.folder.getChildFile ("fuzz.brackpreset");

        int cases = 0, refused = 0, refusedInstructions = 0, parsed = 0, unparsable = 0, scanned = 0;

        for (; cases < maxCases && std::chrono::steady_clock::now() < deadline; ++cases)
        {
            bool mustBeRefused = false;
            const auto text = maker.make (mustBeRefused);
            // The explicit size lets the check and the parser see every byte of the text.
            const auto asText = juce::String::fromUTF8 (text.data(), (int) text.size());

            // Every 50th case (0, 50, 100, …) also goes through a file, and readUserPreset must
            // not list a marked text.
            if (cases % 50 == 0)
            {
                preset_test::writeBytes (file, text);
                Preset preset;
                const auto listed = readUserPreset (file, preset);
                EXPECT_FALSE (listed && mustBeRefused) << text;
                ++scanned;
            }

            // A refused text must also be rejected by parsePresetXml itself, so calling the parser
            // directly cannot get past the check.
            if (! hasSafePresetStructure (asText))
            {
                ++refused;
                refusedInstructions += mustBeRefused ? 1 : 0;
                EXPECT_EQ (parsePresetXml (asText), nullptr);
                continue;
            }

            // A marked text that passes the check is a failure, and ASSERT stops the loop at the
            // first one.
            ASSERT_FALSE (mustBeRefused) << text;
            // Counts whether the parser accepted the text, without requiring either outcome.
            ++(parsePresetXml (asText) != nullptr ? parsed : unparsable);
        }

        // Checks the generator itself: more than one case in twenty must be a refused marked text
        // and more than one in twenty must parse, so neither kind goes untested.
        EXPECT_GT (refusedInstructions, cases / 20);
        EXPECT_GT (parsed, cases / 20);
        std::cout << "preset texts: " << cases << " cases, " << refused << " refused by the checks (" << refusedInstructions
                  << " holding a processing instruction, document type or undeclared entity), " << parsed << " parsed, "
                  << unparsable << " not parsed, " << scanned << " also read as files\n";
    });
}
