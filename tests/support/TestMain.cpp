#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#if BRACKENMOOR_TEST_KIT_TYPEFACES
#include "ui_kit/style/DefaultTypefaces.h"
#endif

// JUCE needs its message manager to exist for parameters, timers and components;
// one initialiser lives for the whole test run. In the suites that draw, text renders with the
// typefaces the plug-in ships, as in the plug-in's own windows, whatever fonts the machine has.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
#if BRACKENMOOR_TEST_KIT_TYPEFACES
    harrowvane::ui_velmar::style::installDefaultTypefaces();
#endif
    return RUN_ALL_TESTS();
}
