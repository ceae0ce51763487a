#pragma once

#include "presets/SafeFileWriter.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace harrowvane::ui::presets
{
// The file-level preset operations. Each returns true when the folder (or the export target)
// changed as asked; a failure leaves every existing preset file as it was. Nothing is reported
// to the user. An empty folder (no configuration base) is never written to. Every name written is
// cut to limitPresetName first, and so is the name its file name comes from. Only regular files
// are read, and only regular files (or nothing) are replaced.

/** Writes the current parameters as a preset named name into folder, replacing the file of the
    same file name. */
bool savePresetFile (const juce::File& folder,
                     juce::AudioProcessorValueTreeState& state,
                     const juce::String& name,
                     const juce::String& description,
                     const OutputStreamOpener& open = {});

/** Writes the current parameters as a preset file to target, anywhere. */
bool exportPresetFile (const juce::File& target,
                       juce::AudioProcessorValueTreeState& state,
                       const juce::String& name,
                       const juce::String& description,
                       const OutputStreamOpener& open = {});

/** Writes parameterTree (a parameter state's tree, as the state's copyState gives it) as a
    preset named name into folder, replacing the file of the same file name. */
bool savePresetTreeFile (const juce::File& folder,
                         const juce::ValueTree& parameterTree,
                         const juce::String& name,
                         const juce::String& description,
                         const OutputStreamOpener& open = {});

/** Writes parameterTree as a preset file to target, anywhere. */
bool exportPresetTreeFile (const juce::File& target,
                           const juce::ValueTree& parameterTree,
                           const juce::String& name,
                           const juce::String& description,
                           const OutputStreamOpener& open = {});

/** Gives the preset in presetFile a new name: the file is rewritten with the new "name" under the
    new name's file name in folder, and presetFile is deleted only once the new file is written.
    A file that no longer parses is moved instead. Nothing happens when presetFile is missing or
    the new file name is presetFile's own, letter case aside. */
bool renamePresetFile (const juce::File& folder,
                       const juce::File& presetFile,
                       const juce::String& newName,
                       const OutputStreamOpener& open = {});

/** Deletes the preset file itself (not the file its name would give). */
bool deletePresetFile (const juce::File& presetFile);

/** Copies source into folder under its own file name through a temporary file, replacing a file
    of that name only once the copy is complete. A source that is already that file is left
    alone (true); a source over the size or nesting limits is refused. */
bool importPresetFile (const juce::File& source, const juce::File& folder, const OutputStreamOpener& open = {});
} // namespace harrowvane::ui::presets
