#include "WindowManagerAtoms.h"
#include "WindowTestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Before the framework opens its own connection and looks the atoms up.
    harrowvane::testing::hasDisplay = harrowvane::testing::internWindowManagerAtoms();

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
