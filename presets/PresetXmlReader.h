#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace harrowvane::ui::presets
{
// Preset files and settings text from the clipboard are outside input. JUCE's XML parser recurses
// once per element level, given a document type declaration expands entities into further
// elements, and loops forever on text after a processing instruction inside an element, so a
// hostile text can exhaust the stack or hang the caller. Text goes to the parser only after these
// checks; every reader of outside XML text (preset scan, load, rename and import, and a paste of
// settings) goes through parsePresetXml or at least hasSafePresetStructure.

/** Largest preset file or preset text accepted, in bytes. */
inline constexpr juce::int64 maxPresetBytes = 1 << 20;

/** Deepest element nesting a preset has: preset root, parameter tree, parameter. */
inline constexpr int maxPresetNestingDepth = 3;

/** Reads a file's bytes when it is a regular file (a link to one counts) of at most
    maxPresetBytes; false otherwise, at once, for a named pipe, a device or a socket. */
bool readPresetFileBytes (const juce::File& file, juce::MemoryBlock& bytes);

/** The text of a preset file's bytes, decoded as the framework decodes XML files. */
juce::String presetTextFromBytes (const juce::MemoryBlock& bytes);

/** True when the text is plain XML whose elements nest at most maxDepth deep: an XML declaration
    opening the text (after white space at most), elements, quoted attributes, text, the
    predefined and numeric character references, comments and CDATA. Anything else (another
    processing instruction, a document type declaration, another entity, a malformed tag) is
    refused, since the parser's reading of it could not be bounded here. Stops where the parser
    stops, at the end of the document element. */
bool hasSafePresetStructure (const juce::String& text, int maxDepth = maxPresetNestingDepth);

/** Parses preset or settings text that passes the size and structure checks; null otherwise. */
std::unique_ptr<juce::XmlElement> parsePresetXml (const juce::String& text);

/** Reads and parses a preset file that passes the size and structure checks; null otherwise. */
std::unique_ptr<juce::XmlElement> parsePresetFile (const juce::File& file);
} // namespace harrowvane::ui::presets
