#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

namespace harrowvane::brackenmoor
{
/** Reads a tree in the framework's streamed value-tree format from bytes that came from outside
    (host state). The framework's reader trusts the counts and the nesting it finds: it reserves
    memory for any child count, follows any depth on the call stack and spends quadratic time on
    masses of properties, and builds one value per array element however little data each takes.
    So the bytes are first checked against the format with limits far above anything this
    plug-in writes; data that fails the check, is cut short or is nested too deeply gives an
    invalid tree, and so does a tree type or property name that is not well-formed UTF-8 (the
    framework would keep it and write it back unreadable). Bytes after the root tree are ignored,
    as the framework's reader does. */
juce::ValueTree readBoundedValueTree (const void* data, std::size_t numBytes);

/** The limits of the check, public so that tests can build data just inside and outside them. */
struct BoundedTreeLimits
{
    static constexpr int maxDepth = 32;   // tree levels plus nested arrays in values
    static constexpr int maxNodes = 4096; // trees in the whole stream
    static constexpr int maxPropertiesPerNode = 256;
    static constexpr int maxProperties = 8192;    // properties in the whole stream
    static constexpr int maxArrayElements = 4096; // elements of one array value
    static constexpr int maxValues = 16384;       // property values plus array elements in the whole stream
};

/** Strict UTF-8 check of exactly these bytes: no stray continuation bytes, no cut-off or
    overlong sequences, no surrogates, nothing past U+10FFFF. The framework's decoder trusts what
    a lead byte announces and reads some malformed sequences as a zero, which ends the text early:
    a tree type or property name kept like that is written back cut short without its terminator,
    and every later save of the tree is unreadable. */
bool isWellFormedUtf8 (const char* bytes, std::size_t length) noexcept;

/** True when the bytes hold a root tree that passes the check. */
bool isBoundedTreeStream (const void* data, std::size_t numBytes);
} // namespace harrowvane::brackenmoor
