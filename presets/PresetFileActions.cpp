/*
 * Carries out the preset file operations on top of the name, text and safe-writing helpers. Saving
 * and exporting turn a parameter tree into text with createPresetFileText and write it with
 * writeTextSafely through writePresetTo. The variants that take a state first take a snapshot with
 * copyState. Renaming parses the file, rewrites it under the new name and only then deletes the
 * old file. Importing checks the source's structure and then copies its bytes unchanged.
 */
#include "presets/PresetFileActions.h"

#include "presets/PresetFileName.h"
#include "presets/PresetFileText.h"
#include "presets/PresetXmlReader.h"

#include <filesystem>

namespace harrowvane::ui::presets
{
namespace
{
// An empty File has an empty full path. Refusing it keeps a child or write target from resolving
// against the filesystem root.
bool hasPath (const juce::File& file)
{
    return file.getFullPathName().isNotEmpty();
}

// Same file by its resolved path, or by identity (hard links, case-insensitive volumes).
bool isSameFile (const juce::File& a, const juce::File& b)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const auto pathA = filesystemPath (a);
    const auto pathB = filesystemPath (b);

    // equivalent sets an error when either path does not exist, for example a target that has not
    // been written yet. In that case the check falls through to comparing canonical paths.
    if (fs::equivalent (pathA, pathB, error) && ! error)
        return true;

    error.clear();
    // weakly_canonical also resolves paths that do not exist yet, so a new target can still be
    // matched against an existing source.
    const auto canonicalA = fs::weakly_canonical (pathA, error);

    if (error)
        return false;

    const auto canonicalB = fs::weakly_canonical (pathB, error);
    return ! error && canonicalA == canonicalB;
}

bool writePresetTo (const juce::File& target,
                    const juce::ValueTree& parameterTree,
                    const juce::String& name,
                    const juce::String& description,
                    const OutputStreamOpener& open)
{
    if (! hasPath (target) || ! parameterTree.isValid())
        return false;

    // The name stored inside the file is cut to limitPresetName. Through savePresetTreeFile, the
    // file name comes from the same cut name.
    const auto text = createPresetFileText (parameterTree, limitPresetName (name), description, juce::Time::getCurrentTime());

    // Empty text means the tree gave no XML, so nothing is written.
    if (text.isEmpty())
        return false;

    return writeTextSafely (target, text, open);
}
} // namespace

bool savePresetFile (const juce::File& folder,
                     juce::AudioProcessorValueTreeState& state,
                     const juce::String& name,
                     const juce::String& description,
                     const OutputStreamOpener& open)
{
    // copyState takes a snapshot, so later parameter changes do not reach the file being written.
    return savePresetTreeFile (folder, state.copyState(), name, description, open);
}

bool exportPresetFile (const juce::File& target,
                       juce::AudioProcessorValueTreeState& state,
                       const juce::String& name,
                       const juce::String& description,
                       const OutputStreamOpener& open)
{
    return writePresetTo (target, state.copyState(), name, description, open);
}

bool savePresetTreeFile (const juce::File& folder,
                         const juce::ValueTree& parameterTree,
                         const juce::String& name,
                         const juce::String& description,
                         const OutputStreamOpener& open)
{
    // The folder must already exist as a directory; it is never created here.
    if (! hasPath (folder) || ! folder.isDirectory())
        return false;

    return writePresetTo (presetFileFor (folder, limitPresetName (name)), parameterTree, name, description, open);
}

bool exportPresetTreeFile (const juce::File& target,
                           const juce::ValueTree& parameterTree,
                           const juce::String& name,
                           const juce::String& description,
                           const OutputStreamOpener& open)
{
    return writePresetTo (target, parameterTree, name, description, open);
}

bool renamePresetFile (const juce::File& folder,
                       const juce::File& presetFile,
                       const juce::String& newName,
                       const OutputStreamOpener& open)
{
    if (! hasPath (folder) || ! folder.isDirectory() || ! hasPath (presetFile) || ! presetFile.existsAsFile())
        return false;

    const auto newFile = presetFileFor (folder, limitPresetName (newName));

    // A new name whose file differs only in letter case, or that resolves to the same file, is
    // refused and returns false without touching anything.
    if (presetFile.getFullPathName().equalsIgnoreCase (newFile.getFullPathName()) || isSameFile (presetFile, newFile))
        return false;

    if (auto root = parsePresetFile (presetFile))
    {
        root->setAttribute ("name", limitPresetName (newName));

        // If the write fails, the old file is still in place.
        if (! writeTextSafely (newFile, root->toString(), open))
            return false;

        // If the delete fails, both files remain and the call returns false.
        return presetFile.deleteFile();
    }

    return presetFile.moveFileTo (newFile);
}

bool deletePresetFile (const juce::File& presetFile)
{
    return hasPath (presetFile) && presetFile.existsAsFile() && presetFile.deleteFile();
}

bool importPresetFile (const juce::File& source, const juce::File& folder, const OutputStreamOpener& open)
{
    if (! hasPath (folder) || ! folder.isDirectory() || ! hasPath (source) || ! source.existsAsFile())
        return false;

    const auto target = folder.getChildFile (source.getFileName());

    // Importing a file that is already in the folder succeeds without writing anything.
    if (isSameFile (source, target))
        return true;

    juce::MemoryBlock bytes;

    // The structure check runs on the raw bytes, and those same bytes are written, so the source's
    // stored name and formatting are kept exactly.
    if (! readPresetFileBytes (source, bytes) || ! hasSafePresetStructure (presetTextFromBytes (bytes)))
        return false;

    return writeFileSafely (target, bytes.getData(), bytes.getSize(), open);
}
} // namespace harrowvane::ui::presets
