#include "presets/SafeFileWriter.h"

#include <filesystem>

namespace harrowvane::ui::presets
{
namespace
{
// Moving the temporary file over a named pipe or a device node would replace the node itself
// (as root, even under /dev). A link is followed: a link to a regular file may be replaced.
bool isMissingOrRegularFile (const juce::File& target)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const auto status = fs::status (filesystemPath (target), error);

    if (status.type() == fs::file_type::not_found)
        return true;

    return ! error && status.type() == fs::file_type::regular;
}
} // namespace

std::filesystem::path filesystemPath (const juce::File& file)
{
#if defined(_WIN32)
    return std::filesystem::path (file.getFullPathName().toWideCharPointer());
#else
    return std::filesystem::path (file.getFullPathName().toStdString());
#endif
}

bool writeFileSafely (const juce::File& target, const void* data, size_t size, const OutputStreamOpener& open)
{
    // A temporary file beside the empty File would be created at the filesystem root.
    if (target.getFullPathName().isEmpty() || ! isMissingOrRegularFile (target) || ! target.getParentDirectory().isDirectory())
        return false;

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        auto stream = open ? open (temporary.getFile()) : std::make_unique<juce::FileOutputStream> (temporary.getFile());

        if (stream == nullptr || stream->failedToOpen())
            return false;

        const bool written = size == 0 || stream->write (data, size);
        stream->flush();

        // A short write leaves the status clean; the position tells.
        if (! written || stream->getStatus().failed() || stream->getPosition() != (juce::int64) size)
            return false;
    }

    if (temporary.getFile().getSize() != (juce::int64) size)
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

bool writeTextSafely (const juce::File& target, const juce::String& text, const OutputStreamOpener& open)
{
    juce::MemoryOutputStream bytes;
    bytes.writeText (text, false, false, "\r\n");
    return writeFileSafely (target, bytes.getData(), bytes.getDataSize(), open);
}
} // namespace harrowvane::ui::presets
