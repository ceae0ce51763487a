#pragma once

#include "core/BrackenmoorCore.h"
#include "support/NoOpProcessor.h"
#include "support/ScopedEnvironment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

namespace preset_test
{
/** A processor carrying the plug-in's 59 parameters in a "BrackenmoorParams" state. It also
    records what the library hands to setStateInformation. */
class ParameterProcessor : public harrowvane::testing::NoOpProcessor
{
public:
    ParameterProcessor()
        : state (*this, nullptr, "BrackenmoorParams", harrowvane::brackenmoor::BrackenmoorCore::createParameterLayout())
    {
    }

    void setValue (const char* id, float normalised)
    {
        state.getParameter (id)->setValueNotifyingHost (normalised);
    }

    float getValue (const char* id) const
    {
        return state.getParameter (id)->getValue();
    }

    void getStateInformation (juce::MemoryBlock& block) override { block = stateBlock; }

    void setStateInformation (const void* data, int size) override
    {
        receivedState = juce::MemoryBlock (data, (size_t) size);
        ++stateCalls;
    }

    juce::AudioProcessorValueTreeState state;
    juce::MemoryBlock stateBlock;
    juce::MemoryBlock receivedState;
    int stateCalls = 0;
};

/** A fresh empty folder, removed with everything in it at the end of the test. Named uniquely:
    tests run in parallel processes, and a name merely free when chosen can be taken by two. */
struct TemporaryFolder
{
    TemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("brackenmoor-presets-test-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    juce::File folder;
};

using harrowvane::testing::ScopedEnvironment;

/** The file's bytes as a std::string. */
inline std::string readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.isEmpty() ? std::string() : std::string (static_cast<const char*> (block.getData()), block.getSize());
}

/** Writes bytes as they are (no line-ending conversion). */
inline void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.data(), bytes.size());
}
} // namespace preset_test
