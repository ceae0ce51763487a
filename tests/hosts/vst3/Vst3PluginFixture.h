#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>

namespace brackenmoor_test
{
/** The built VST3 bundle: the folder ending in .vst3 around the module's shared object. */
inline juce::File vst3BundleUnderTest()
{
    return juce::File (BRACKENMOOR_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
}

/** Unloads every module the framework's hosting has loaded, which it otherwise keeps until the
    process ends: releases each one's factory, calls its ModuleExit and closes the library. No
    instance of any of them may be left; a later load opens the module again. */
void unloadVst3Modules();

/** Loads the plug-in through the framework's VST3 hosting, as a host would: one fresh instance
    per test, created on the message thread, prepared for 48 kHz stereo blocks of 512. */
class Vst3PluginFixture : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void SetUp() override
    {
        const auto bundle = vst3BundleUnderTest();
        ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();

        juce::OwnedArray<juce::PluginDescription> descriptions;
        format.findAllTypesForFile (descriptions, bundle.getFullPathName());
        ASSERT_EQ (descriptions.size(), 1) << bundle.getFullPathName();
        description = *descriptions[0];

        juce::String error;
        plugin = format.createInstanceFromDescription (description, sampleRate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    void prepare()
    {
        plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin->prepareToPlay (sampleRate, blockSize);
    }

    /** The hosted parameter whose name is name, or null. */
    juce::AudioProcessorParameter* parameterNamed (const juce::String& name) const
    {
        for (auto* parameter : plugin->getParameters())
            if (parameter->getName (1024) == name)
                return parameter;
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
} // namespace brackenmoor_test
