#pragma once

#include "core/BrackenmoorCore.h"
#include "support/NoOpProcessor.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedShellFolder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <cerrno>
#include <direct.h>
#include <filesystem>
#else
#include <stdlib.h>
#endif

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

    // Not assigned: the framework's copy of an empty block hands null pointers to memcpy, which
    // the undefined-behaviour sanitizer rightly reports.
    void getStateInformation (juce::MemoryBlock& block) override
    {
        block.reset();
        block.append (stateBlock.getData(), stateBlock.getSize());
    }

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

/** A fresh empty folder, removed with everything in it at the end of the test. Made atomically
    under a unique name, since the test runner runs tests in parallel processes. */
struct TemporaryFolder
{
    TemporaryFolder() : folder (makeUniqueFolder()) {}

#if defined(_WIN32)
    // No mkdtemp here; creating a folder fails when the name is taken, so a taken name is
    // retried with another.
    static juce::File makeUniqueFolder()
    {
        const auto base = juce::File::getSpecialLocation (juce::File::tempDirectory);
        auto& random = juce::Random::getSystemRandom();
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const auto candidate = base.getChildFile ("brackenmoor-presets-test-" + juce::String::toHexString (random.nextInt64()));
            if (::_wmkdir (candidate.getFullPathName().toWideCharPointer()) == 0)
                return candidate;
            if (errno != EEXIST)
                break;
        }
        return {};
    }
#else
    static juce::File makeUniqueFolder()
    {
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("brackenmoor-presets-test-XXXXXX")
                           .getFullPathName()
                           .toStdString();
        return juce::File (::mkdtemp (pattern.data()) != nullptr ? juce::String (pattern) : juce::String());
    }
#endif

    ~TemporaryFolder()
    {
        folder.deleteRecursively();
    }

    juce::File folder;
};

using harrowvane::testing::ScopedEnvironment;

#if defined(_WIN32)
/** A second name for an existing file. Links to the file itself, the Linux tests' other way to
    reach one file by two paths, cannot be made here: Wine's CreateSymbolicLinkW does nothing, and
    Windows allows it only with a privilege or in developer mode. */
inline bool makeHardLink (const juce::File& existing, const juce::File& link)
{
    std::error_code error;
    std::filesystem::create_hard_link (existing.getFullPathName().toWideCharPointer(), link.getFullPathName().toWideCharPointer(), error);
    return ! error;
}

/** A stream on the given file whose every write fails, as on a full disk. Windows has no device
    that reports a full disk (Linux's /dev/full), so the failure is made here. */
class FullDiskStream : public juce::FileOutputStream
{
public:
    using juce::FileOutputStream::FileOutputStream;

    bool write (const void*, size_t) override { return false; }
    bool writeRepeatedByte (juce::uint8, size_t) override { return false; }
};
#endif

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
/** The names of the files and folders directly in folder, sorted. */
inline std::vector<std::string> fileNamesIn (const juce::File& folder)
{
    std::vector<std::string> names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.push_back (f.getFileName().toStdString());
    std::sort (names.begin(), names.end());
    return names;
}

/** Runs action on a thread of its own and returns its result when it finishes within the time.
    An action that hangs cannot be stopped, so the whole test process then ends with a failure
    at once instead of waiting for the test runner's timeout. */
template <typename Action>
auto finishesWithin (std::chrono::seconds limit, const char* what, Action&& action)
{
    std::packaged_task<decltype (action())()> task (std::forward<Action> (action));
    auto result = task.get_future();
    std::thread (std::move (task)).detach();

    if (result.wait_for (limit) != std::future_status::ready)
    {
        std::fprintf (stderr, "FAILED: %s did not finish within %d s\n", what, (int) limit.count());
        std::fflush (stderr);
        std::_Exit (1);
    }

    return result.get();
}
} // namespace preset_test
