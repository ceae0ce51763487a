#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace harrowvane::ui::presets
{
/** Opens the stream that a file's new contents go to. The default opens a juce::FileOutputStream
    on the file; tests put a failing one in its place to stand for a full disk. */
using OutputStreamOpener = std::function<std::unique_ptr<juce::FileOutputStream> (const juce::File&)>;

/** Replaces target with the given bytes so that a failure never costs the old contents: the bytes
    go to a hidden temporary file beside target, which is flushed, checked (stream status and
    size on disk) and only then moved over target. The temporary file is removed in any case.
    A target that exists and is not a regular file (a folder, a named pipe, a device) is refused.
    Returns true when target now holds the bytes. */
bool writeFileSafely (const juce::File& target, const void* data, size_t size, const OutputStreamOpener& open = {});

/** The file's path for std::filesystem. A narrow string would be read in the ANSI code page on
    Windows, which garbles every name that is not ASCII; there the path goes over as UTF-16. */
std::filesystem::path filesystemPath (const juce::File& file);

/** writeFileSafely with text as UTF-8 without byte-order mark, every line ending in CR LF. */
bool writeTextSafely (const juce::File& target, const juce::String& text, const OutputStreamOpener& open = {});
} // namespace harrowvane::ui::presets
