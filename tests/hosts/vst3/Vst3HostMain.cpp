#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Loading a VST3 module needs the framework's message thread; the tests run on it.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
